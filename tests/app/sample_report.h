/*
 * Describes one installed application as plain values and lays it out on a FakeHost. InstallInto
 * adds the program, data and shortcut files and writes the text from ReportText to two places, so
 * a test changes the fields first: a report already written keeps the old values. The registry
 * record is merely named in the report and not created here.
 */
#pragma once
// A sample application as an installer of the family leaves it, in the fake machine.

#include <string>

#include "fake_host.h"
#include "platform/file_paths.h"

namespace app::testing {

struct SampleApp {
  std::wstring name = L"My App";
  std::wstring install = L"C:\\Apps\\My App";
  std::wstring data = L"C:\\Users\\u\\AppData\\Roaming\\My App";
  std::string version = "1.0.0";
  std::string user_install = "1";
  std::string menu = "1";
  std::string desktop = "1";
  std::string record = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\My App";
  std::string hive = "HKCU";

  // Joins the fields unchecked, so a test can put a malformed version or hive into the report by
  // setting the field.
  std::string ReportText() const {
    const std::string n = platform::WideToUtf8(name);
    return "[Report]\r\nReport Version=" + version + "\r\n[Application]\r\nName=" + n +
           "\r\nInstall Path=" + platform::WideToUtf8(install) + "\r\nData Path=" + platform::WideToUtf8(data) +
           "\r\nExecutable=" + platform::WideToUtf8(install) + "\\app.exe\r\n[Configuration]\r\nShortcut-Menu=" + menu +
           "\r\nShortcut-Desktop=" + desktop + "\r\n[Installation]\r\nUser Install=" + user_install +
           "\r\nRegistry Record=" + record + "\r\nRegistry HIVE=" + hive + "\r\n";
  }

  // Installs the files, shortcuts and report; the report beside the program unless told otherwise.
  void InstallInto(FakeHost& host) const {
    host.AddFile(install + L"\\app.exe");
    host.AddFile(install + L"\\uninstaller.exe");
    host.AddFile(install + L"\\InstallReport.ini", ReportText());
    host.AddFile(data + L"\\settings.ini");
    host.AddFile(host.programs_folder + L"\\" + name + L".lnk");
    host.AddFile(host.desktop_folder + L"\\" + name + L".lnk");
    host.AddFile(platform::ExtractFilePath(host.program_path) + L"InstallReport.ini", ReportText());
  }
};

}  // namespace app::testing
