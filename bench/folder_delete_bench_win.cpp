// Makes the benchmark's folder tree and deletes one with platform::DeleteTree.
//   folder_delete_bench_win generate <folder> <files> <folders>   a tree of that many files and folders
//   folder_delete_bench_win delete <folder>                       DeleteTree, printing the milliseconds
//   folder_delete_bench_win delete-minimal <folder>               the least a Win32 program does (FindFirstFileW,
//                                                                 DeleteFileW, RemoveDirectoryW), no checks
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/folder_delete_win.h"
#include "platform/os_error.h"

namespace {

// Folders spread over two levels (a few top folders with many below), files spread evenly over all of
// them, with sizes from 0 to 4 KiB: a shape like an installed application's, only larger.
int Generate(const std::wstring& root, int files, int folders) {
  if (!CreateDirectoryW(root.c_str(), nullptr)) {
    std::fwprintf(stderr, L"cannot create %ls (%lu)\n", root.c_str(), GetLastError());
    return 1;
  }
  const int top = folders >= 20 ? 20 : (folders > 0 ? folders : 1);
  std::vector<std::wstring> made;
  for (int i = 0; i < folders; ++i) {
    const std::wstring path = i < top ? root + L"\\top" + std::to_wstring(i)
                                      : made[static_cast<size_t>(i % top)] + L"\\folder" + std::to_wstring(i);
    if (!CreateDirectoryW(path.c_str(), nullptr)) {
      std::fwprintf(stderr, L"cannot create %ls (%lu)\n", path.c_str(), GetLastError());
      return 1;
    }
    made.push_back(path);
  }
  if (made.empty())
    made.push_back(root);
  std::string content(4096, 'x');
  for (int i = 0; i < files; ++i) {
    const std::wstring path = made[static_cast<size_t>(i) % made.size()] + L"\\file" + std::to_wstring(i) + L".dat";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      std::fwprintf(stderr, L"cannot create %ls (%lu)\n", path.c_str(), GetLastError());
      return 1;
    }
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>((i * 977) % 4097), &written, nullptr);
    CloseHandle(file);
  }
  return 0;
}

// The baseline of the per-file cost: one thread, delete by name, no identity or link checks at all.
bool DeleteMinimal(const std::wstring& folder) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE)
    return false;
  bool ok = true;
  do {
    const wchar_t* name = data.cFileName;
    if (name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0)))
      continue;
    const std::wstring path = folder + L"\\" + name;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      ok = DeleteMinimal(path) && ok;
    } else {
      ok = DeleteFileW(path.c_str()) && ok;
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return RemoveDirectoryW(folder.c_str()) && ok;
}

int Delete(const std::wstring& root, bool minimal) {
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  if (minimal) {
    if (!DeleteMinimal(root)) {
      std::fwprintf(stderr, L"%ls: not everything was deleted\n", root.c_str());
      return 1;
    }
  } else {
    try {
      platform::DeleteTree(root);
    } catch (const platform::OsError& error) {
      std::fwprintf(stderr, L"%ls\n", error.Message().c_str());
      return 1;
    }
  }
  QueryPerformanceCounter(&end);
  std::printf("%.1f\n",
              1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
  return 0;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv)
    return 2;
  if (argc == 5 && std::wcscmp(argv[1], L"generate") == 0) {
    return Generate(argv[2], _wtoi(argv[3]), _wtoi(argv[4]));
  }
  if (argc == 3 && std::wcscmp(argv[1], L"delete") == 0)
    return Delete(argv[2], false);
  if (argc == 3 && std::wcscmp(argv[1], L"delete-minimal") == 0)
    return Delete(argv[2], true);
  std::fwprintf(stderr,
                L"usage: folder_delete_bench_win generate <folder> <files> <folders> | delete <folder> | "
                L"delete-minimal <folder>\n");
  return 2;
}
