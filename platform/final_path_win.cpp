#include <windows.h>
// After windows.h, which it needs.
#include <winternl.h>

#include <vector>

#include "platform/extended_path.h"
#include "platform/files_win.h"
#include "platform/final_path_win.h"
#include "platform/strings.h"
#include "platform/system_library_win.h"
#include "platform/wine_win.h"

namespace platform {

namespace {

// Enough for any chain of real folders; it also ends a loop of drives that name each other.
constexpr int kLongestChain = 256;

// Wine answers ERROR_MORE_DATA for a final path beyond 260 characters, whatever the buffer; the
// object's own name ("\??\C:\...") is the same path there.
std::wstring ObjectDosName(HANDLE handle) {
  using QueryObject = LONG(NTAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  static const auto query = LoadedSystemEntry<QueryObject>(L"ntdll.dll", "NtQueryObject");
  if (query == nullptr)
    return L"";
  struct Name {
    USHORT length;
    USHORT capacity;
    wchar_t* text;
  };
  constexpr int kObjectNameInformation = 1;
  std::vector<unsigned char> buffer(sizeof(Name) + 65536 * sizeof(wchar_t));
  ULONG got = 0;
  if (query(handle, kObjectNameInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &got) != 0)
    return L"";
  const Name* name = reinterpret_cast<const Name*>(buffer.data());
  const std::wstring text(name->text, name->length / sizeof(wchar_t));
  if (text.size() < 7 || text.compare(0, 4, L"\\??\\") != 0)
    return L"";
  return WithoutExtendedPrefix(L"\\\\?\\" + text.substr(4));
}

}  // namespace

std::wstring FinalPathOfHandle(void* handle) {
  std::wstring result(MAX_PATH, L'\0');
  DWORD n = GetFinalPathNameByHandleW(handle, result.data(), static_cast<DWORD>(result.size()), VOLUME_NAME_DOS);
  if (n >= result.size()) {
    result.resize(n + 1);
    n = GetFinalPathNameByHandleW(handle, result.data(), static_cast<DWORD>(result.size()), VOLUME_NAME_DOS);
  }
  if (n > 0 && n < result.size()) {
    result.resize(n);
    return WithoutExtendedPrefix(result);
  }
  return ObjectDosName(handle);
}

namespace {

// "C:\a\b" -> "C:\a", "C:\a" -> "C:\", a root -> "".
std::wstring ParentFolder(const std::wstring& path) {
  std::wstring trimmed = path;
  while (trimmed.size() > 3 && trimmed.back() == L'\\')
    trimmed.pop_back();
  const size_t at = trimmed.find_last_of(L'\\');
  if (at == std::wstring::npos || at + 1 >= trimmed.size())
    return L"";
  if (trimmed.size() >= 2 && trimmed[1] == L':' && at == 2)
    return trimmed.substr(0, 3);
  const std::wstring parent = trimmed.substr(0, at);
  // A share's root ("\\server\share") has no parent of its own.
  return parent.size() > 2 && parent.find(L'\\', 2) != std::wstring::npos ? parent : L"";
}

bool IsDriveRoot(const std::wstring& path) {
  return path.size() == 3 && path[1] == L':' && path[2] == L'\\';
}

// The folder of another drive that the drive of `root` ("X:\") shows, or "".
std::wstring FolderBehindDrive(const std::wstring& root) {
  const std::wstring drive = root.substr(0, 2);
  wchar_t target[MAX_PATH * 2] = {};
  if (QueryDosDeviceW(drive.c_str(), target, MAX_PATH * 2) != 0) {
    const std::wstring device = target;
    // A subst drive: "\??\C:\folder".
    if (device.size() > 6 && device.compare(0, 4, L"\\??\\") == 0 && device[5] == L':')
      return device.substr(4);
  }
  // Wine shows the Unix tree on a drive of its own; its drives are folders of that tree.
  const std::string unix_path = WineUnixFileName(root);
  if (unix_path.empty() || unix_path == "/")
    return L"";
  // The name of the same folder on the drive that shows the Unix root, where there is one.
  for (wchar_t letter = L'Z'; letter >= L'A'; --letter) {
    const std::wstring candidate_root = std::wstring(1, letter) + L":\\";
    if (candidate_root == root || WineUnixFileName(candidate_root) != "/")
      continue;
    std::wstring folder = candidate_root;
    for (size_t i = 1; i < unix_path.size(); ++i)
      folder.push_back(unix_path[i] == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(unix_path[i])));
    return folder;
  }
  return L"";
}

// The file or folder that `path` leads to, for reading what it is; ResolvePath and ResolvePathIndex open
// it alike, so that both reach the same one.
HANDLE OpenToResolve(const std::wstring& path) {
  if (path.empty())
    return INVALID_HANDLE_VALUE;
  return CreateFileW(ExtendedLengthPath(FullPathName(path)).c_str(), FILE_READ_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

ResolvedPath ResolvePath(const std::wstring& path) {
  ResolvedPath result;
  HANDLE handle = OpenToResolve(path);
  if (handle == INVALID_HANDLE_VALUE)
    return result;
  result.final_path = FinalPathOfHandle(handle);
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(handle, &info)) {
    result.identity.volume = info.dwVolumeSerialNumber;
    result.identity.index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    result.identity.known = true;
  }
  CloseHandle(handle);
  return result;
}

bool IndexOfHandle(void* handle, std::uint64_t& index) {
  using QueryInformationFile = LONG(NTAPI*)(HANDLE, IO_STATUS_BLOCK*, void*, ULONG, int);
  static const auto query = LoadedSystemEntry<QueryInformationFile>(L"ntdll.dll", "NtQueryInformationFile");
  constexpr int kFileInternalInformation = 6;
  LARGE_INTEGER value{};
  IO_STATUS_BLOCK status{};
  if (query == nullptr || query(handle, &status, &value, sizeof value, kFileInternalInformation) != 0)
    return false;
  index = static_cast<std::uint64_t>(value.QuadPart);
  return true;
}

IndexedPath ResolvePathIndex(const std::wstring& path) {
  IndexedPath result;
  HANDLE handle = OpenToResolve(path);
  if (handle == INVALID_HANDLE_VALUE)
    return result;
  result.opened = true;
  result.final_path = FinalPathOfHandle(handle);
  result.index_known = IndexOfHandle(handle, result.index);
  CloseHandle(handle);
  return result;
}

std::wstring FolderChains::FolderAbove(const std::wstring& final_path) {
  std::wstring parent = ParentFolder(final_path);
  if (!parent.empty() || !IsDriveRoot(final_path))
    return parent;
  const std::wstring key = LowerAscii(final_path);
  auto found = behind_drive_.find(key);
  if (found == behind_drive_.end())
    found = behind_drive_.emplace(key, FolderBehindDrive(final_path)).first;
  return found->second.empty() ? L"" : ParentFolder(found->second);
}

template <class Entry, class Look>
std::vector<Entry> FolderChains::Walk(const std::wstring& final_path,
                                      std::map<std::wstring, std::vector<Entry>>& known,
                                      Look look) {
  // Walks up to the first folder already known (or the top), then fills in the chains on the way back.
  std::vector<std::pair<std::wstring, Entry>> walked;
  std::vector<Entry> tail;
  std::wstring folder = final_path;
  for (int step = 0; step < kLongestChain && !folder.empty(); ++step) {
    const std::wstring key = LowerAscii(folder);
    const auto found = known.find(key);
    if (found != known.end()) {
      tail = found->second;
      break;
    }
    Entry entry{};
    std::wstring here_final;
    if (!look(folder, entry, here_final))
      break;
    walked.emplace_back(key, std::move(entry));
    folder = FolderAbove(here_final.empty() ? folder : here_final);
  }
  for (auto it = walked.rbegin(); it != walked.rend(); ++it) {
    tail.insert(tail.begin(), it->second);
    known[it->first] = tail;
  }
  return tail;
}

std::vector<FileIdentity> FolderChains::Of(const std::wstring& final_path) {
  return Walk(final_path, known_, [](const std::wstring& folder, FileIdentity& entry, std::wstring& here_final) {
    const ResolvedPath here = ResolvePath(folder);
    entry = here.identity;
    here_final = here.final_path;
    return here.identity.known;
  });
}

std::vector<IndexedPath> FolderChains::IndexesOf(const std::wstring& final_path) {
  // The same walk: a folder that can be opened may still not tell its identity, so this goes on where Of
  // may stop, never the other way.
  return Walk(final_path, known_indexes_, [](const std::wstring& folder, IndexedPath& entry, std::wstring& here_final) {
    entry = ResolvePathIndex(folder);
    here_final = entry.final_path;
    return entry.opened;
  });
}

}  // namespace platform
