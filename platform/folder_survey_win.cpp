#include <windows.h>

#include "platform/extended_path.h"
#include "platform/files_win.h"
#include "platform/folder_survey_win.h"

namespace platform {

FolderContents SurveyFolder(const std::wstring& folder, const std::wstring& name, size_t limit) {
  FolderContents contents;
  if (limit == 0)
    return contents;
  std::wstring top = ExtendedLengthPath(FullPathName(folder));
  while (top.size() > 1 && top.back() == L'\\')
    top.pop_back();
  std::vector<std::wstring> pending{top};
  while (!pending.empty()) {
    const std::wstring here = std::move(pending.back());
    pending.pop_back();
    const bool below = here.size() > top.size();
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileExW((here + L"\\*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) {
      // What cannot be read is not known to be empty.
      const DWORD error = GetLastError();
      if (below || (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND))
        contents.holds_files = true;
      continue;
    }
    do {
      const wchar_t* entry = data.cFileName;
      if (entry[0] == L'.' && (entry[1] == 0 || (entry[1] == L'.' && entry[2] == 0)))
        continue;
      const bool is_folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      if (!is_folder || (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        contents.holds_files = true;
        if (!is_folder && below && CompareStringOrdinal(entry, -1, name.c_str(), -1, TRUE) == CSTR_EQUAL) {
          contents.named.push_back(WithoutExtendedPrefix(here + L"\\" + entry));
          if (contents.named.size() >= limit)
            break;
        }
      } else {
        pending.push_back(here + L"\\" + entry);
      }
    } while (FindNextFileW(find, &data));
    FindClose(find);
    if (contents.named.size() >= limit)
      break;
  }
  return contents;
}

}  // namespace platform
