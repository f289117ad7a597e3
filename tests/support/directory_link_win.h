#pragma once
// Plants directory links for tests. Windows makes a symbolic link (unprivileged where developer mode
// allows it). Wine's CreateSymbolicLinkW reports success but makes nothing, yet Wine shows a Unix symlink
// inside the prefix as a directory reparse point: there the link is made with /bin/ln, started as a Unix
// program, on the Unix path that kernel32's wine_get_unix_file_name gives.

#include <windows.h>

#include <string>

namespace testing_support {

inline bool IsDirectoryLink(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// The Unix path of a Windows path under Wine, or "" elsewhere.
inline std::string WineUnixPath(const std::wstring& path) {
  using UnixFileName = char*(CDECL*)(const wchar_t*);
  const auto get = reinterpret_cast<UnixFileName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!get)
    return "";
  char* unix_path = get(path.c_str());
  if (!unix_path)
    return "";
  std::string result = unix_path;
  HeapFree(GetProcessHeap(), 0, unix_path);
  return result;
}

// Wine's drive of the Unix root ("Z:\\"), or "" elsewhere.
inline std::wstring UnixRootDrive() {
  for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
    const std::wstring root = std::wstring(1, letter) + L":\\";
    if (WineUnixPath(root) == "/")
      return root;
  }
  return L"";
}

// A Unix path as that drive names it ("/usr/lib" -> "Z:\\usr\\lib"), or "" outside Wine.
inline std::wstring ThroughUnixRootDrive(const std::string& unix_path) {
  const std::wstring root = UnixRootDrive();
  if (root.empty() || unix_path.empty() || unix_path[0] != '/')
    return L"";
  std::wstring path = root.substr(0, 2);
  for (char c : unix_path)
    path.push_back(c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c)));
  return path;
}

// A Windows path as Wine's drive of the Unix root shows it ("C:\\" -> "Z:\\home\\u\\.wine\\dosdevices\\c:\\"), or ""
// outside Wine.
inline std::wstring ThroughUnixRootDrive(const std::wstring& path) {
  return ThroughUnixRootDrive(WineUnixPath(path));
}

// Runs a Unix program under Wine and waits until `done` holds (Wine does not report the end of a Unix
// process to its starter), for at most ten seconds.
template <class Done>
bool RunUnixCommand(const std::string& command, Done done) {
  std::wstring line(command.begin(), command.end());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                      &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hProcess);
  for (int i = 0; i < 1000 && !done(); ++i)
    Sleep(10);
  return done();
}

// A Unix symlink from `link` to `target` under Wine; false elsewhere.
template <class Done>
bool MakeUnixLink(const std::wstring& link, const std::wstring& target, Done done) {
  const std::string unix_target = WineUnixPath(target);
  const std::string unix_link = WineUnixPath(link);
  if (unix_target.empty() || unix_link.empty())
    return false;
  return RunUnixCommand("/bin/ln -s \"" + unix_target + "\" \"" + unix_link + "\"", done);
}

inline bool MakeDirectoryLink(const std::wstring& link, const std::wstring& target) {
  if (CreateSymbolicLinkW(link.c_str(), target.c_str(),
                          SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
      IsDirectoryLink(link)) {
    return true;
  }
  return MakeUnixLink(link, target, [&] { return IsDirectoryLink(link); });
}

// A link to a file. Wine shows it as a plain file, and deleting it by name deletes the file it leads to.
inline bool MakeFileLink(const std::wstring& link, const std::wstring& target) {
  if (CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
      GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES) {
    return true;
  }
  return MakeUnixLink(link, target, [&] { return GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES; });
}

// Removes a link to a file without touching what it leads to.
inline bool RemoveFileLink(const std::wstring& link) {
  const std::string unix_link = WineUnixPath(link);
  if (unix_link.empty())
    return DeleteFileW(link.c_str()) != FALSE;
  return RunUnixCommand("/bin/rm -f \"" + unix_link + "\"",
                        [&] { return GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES; });
}

// Removes a link that the system could not remove through the file functions (Wine).
inline bool RemoveDirectoryLink(const std::wstring& link) {
  if (!IsDirectoryLink(link))
    return true;
  const std::string unix_link = WineUnixPath(link);
  // Wine's RemoveDirectoryW would follow the link and remove an empty target instead.
  if (unix_link.empty())
    return RemoveDirectoryW(link.c_str()) != FALSE;
  return RunUnixCommand("/bin/rm -f \"" + unix_link + "\"",
                        [&] { return GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES; });
}

}  // namespace testing_support
