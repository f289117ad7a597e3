#pragma once
// Installs a sample application the way an installer of the family does: an install folder with the
// program, a copy of the uninstaller and the install report, a data folder, Start-menu and desktop
// shortcuts, and a record under the uninstall list. Used by the demo and by the end-to-end tests.

#include <windows.h>
// After windows.h, which they need.
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>
#include <vector>

namespace sample {

struct Options {
  std::wstring name = L"Sample App";
  std::wstring install_folder;  // e.g. C:\users\me\AppData\Local\Programs\Sample App
  std::wstring data_folder;     // e.g. C:\users\me\AppData\Roaming\Sample App
  std::wstring uninstaller;     // the uninstaller.exe to copy into the install folder
  bool user_install = true;
  bool menu_shortcut = true;
  bool desktop_shortcut = true;
  std::wstring hive = L"HKCU";  // as written into the report
  std::wstring record;          // below the hive; default: the uninstall list entry of `name`
  int files = 3;                // program files besides the uninstaller
};

inline std::wstring KnownFolder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
  return path;
}

inline std::wstring UninstallRecord(const std::wstring& name) {
  return L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + name;
}

inline HKEY HiveOf(const std::wstring& text) {
  return (text == L"HKLM" || text == L"HKEY_LOCAL_MACHINE") ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

inline void MakeFolders(const std::wstring& path) {
  SHCreateDirectoryExW(nullptr, path.c_str(), nullptr);
}

inline bool WriteText(const std::wstring& path, const std::string& text) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != FALSE;
  CloseHandle(file);
  return ok;
}

inline std::string Utf8(const std::wstring& text) {
  if (text.empty())
    return {};
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

inline bool MakeShortcut(const std::wstring& link, const std::wstring& target) {
  IShellLinkW* shell_link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&shell_link)))) {
    // Without the shell's link object a plain file stands in: the uninstaller only deletes it by name.
    return WriteText(link, "shortcut");
  }
  shell_link->SetPath(target.c_str());
  IPersistFile* file = nullptr;
  bool ok = false;
  if (SUCCEEDED(shell_link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    ok = SUCCEEDED(file->Save(link.c_str(), TRUE));
    file->Release();
  }
  shell_link->Release();
  return ok || WriteText(link, "shortcut");
}

inline std::wstring ProgramsShortcut(const std::wstring& name) {
  return KnownFolder(CSIDL_PROGRAMS) + L"\\" + name + L".lnk";
}

inline std::wstring DesktopShortcut(const std::wstring& name) {
  return KnownFolder(CSIDL_DESKTOPDIRECTORY) + L"\\" + name + L".lnk";
}

inline std::string ReportText(const Options& o, const std::wstring& record) {
  return "[Report]\r\nReport Version=1.0.0\r\n\r\n[Application]\r\nName=" + Utf8(o.name) +
         "\r\nInstall Path=" + Utf8(o.install_folder) + "\r\nData Path=" + Utf8(o.data_folder) +
         "\r\nExecutable=" + Utf8(o.install_folder) + "\\" + Utf8(o.name) + ".exe\r\n\r\n[Configuration]\r\n" +
         "Shortcut-Menu=" + (o.menu_shortcut ? "1" : "0") + "\r\nShortcut-Desktop=" + (o.desktop_shortcut ? "1" : "0") +
         "\r\n\r\n[Installation]\r\nUser Install=" + (o.user_install ? "1" : "0") +
         "\r\nRegistry Record=" + Utf8(record) + "\r\nRegistry HIVE=" + Utf8(o.hive) + "\r\n";
}

// Answers false when any part could not be made.
inline bool Install(const Options& o) {
  const std::wstring record = o.record.empty() ? UninstallRecord(o.name) : o.record;
  bool ok = true;
  MakeFolders(o.install_folder + L"\\bin");
  MakeFolders(o.data_folder);
  const std::wstring exe = o.install_folder + L"\\" + o.name + L".exe";
  ok &= CopyFileW(o.uninstaller.c_str(), exe.c_str(), FALSE) != FALSE;  // any program will do as the app
  for (int i = 0; i < o.files; ++i) {
    ok &= WriteText(o.install_folder + L"\\bin\\part" + std::to_wstring(i) + L".dat", "data");
  }
  ok &= CopyFileW(o.uninstaller.c_str(), (o.install_folder + L"\\uninstaller.exe").c_str(), FALSE) != FALSE;
  ok &= WriteText(o.install_folder + L"\\InstallReport.ini", ReportText(o, record));
  ok &= WriteText(o.data_folder + L"\\settings.ini", "[Settings]\r\nTheme=dark\r\n");

  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // Both shortcuts are made whatever the report says, so that tests see which ones the uninstaller takes.
  ok &= MakeShortcut(ProgramsShortcut(o.name), exe);
  ok &= MakeShortcut(DesktopShortcut(o.name), exe);
  if (SUCCEEDED(com))
    CoUninitialize();

  HKEY key = nullptr;
  if (RegCreateKeyExW(HiveOf(o.hive), record.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) ==
      ERROR_SUCCESS) {
    const std::wstring uninstall = L"\"" + o.install_folder + L"\\uninstaller.exe\"";
    RegSetValueExW(key, L"DisplayName", 0, REG_SZ, reinterpret_cast<const BYTE*>(o.name.c_str()),
                   static_cast<DWORD>((o.name.size() + 1) * sizeof(wchar_t)));
    RegSetValueExW(key, L"UninstallString", 0, REG_SZ, reinterpret_cast<const BYTE*>(uninstall.c_str()),
                   static_cast<DWORD>((uninstall.size() + 1) * sizeof(wchar_t)));
    HKEY sub = nullptr;
    if (RegCreateKeyExW(key, L"Details", 0, nullptr, 0, KEY_WRITE, nullptr, &sub, nullptr) == ERROR_SUCCESS) {
      RegCloseKey(sub);
    }
    RegCloseKey(key);
  } else {
    ok = false;
  }
  return ok;
}

// The sample of the given name in the user's usual places, installed by `uninstaller`.
inline Options UserSample(const std::wstring& name, const std::wstring& uninstaller) {
  Options o;
  o.name = name;
  o.install_folder = KnownFolder(CSIDL_LOCAL_APPDATA) + L"\\Programs\\" + name;
  o.data_folder = KnownFolder(CSIDL_APPDATA) + L"\\" + name;
  o.uninstaller = uninstaller;
  return o;
}

// Deletes a folder with everything in it, as the shell does; a missing one is nothing to do.
inline void DeleteFolder(const std::wstring& folder) {
  SHFILEOPSTRUCTW op{};
  const std::wstring from = folder + L'\0';
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_NO_UI;
  SHFileOperationW(&op);
}

// Removes whatever of the sample is left: folders, shortcuts and the record in either hive.
inline void RemoveLeftovers(const Options& o) {
  for (const auto& folder : {o.install_folder, o.data_folder})
    DeleteFolder(folder);
  DeleteFileW(ProgramsShortcut(o.name).c_str());
  DeleteFileW(DesktopShortcut(o.name).c_str());
  const std::wstring record = o.record.empty() ? UninstallRecord(o.name) : o.record;
  RegDeleteTreeW(HKEY_CURRENT_USER, record.c_str());
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, record.c_str());
}

}  // namespace sample
