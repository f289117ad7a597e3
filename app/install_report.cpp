#include "app/install_report.h"

#include "platform/file_paths.h"

namespace app {

std::wstring LocateInstallReport(const orb::ParameterList& parameters,
                                 const std::wstring& program_path,
                                 const ReportSearch& search) {
  std::wstring path;
  bool from_switch = false;
  for (int i = 1; i <= parameters.Count(); ++i) {
    if (parameters.Get(i) == L"-r") {
      path = parameters.Get(i + 1);
      from_switch = true;
      // The first -r wins. A relocated copy gets the full report path ahead of the original
      // switches, so a relative -r repeated after it is not looked at.
      break;
    }
  }
  // A report named on the command line is the only one considered: another could be any application's.
  if (from_switch)
    return path;
  path = platform::ExtractFilePath(program_path) + kReportFileName;
  if (!search.file_exists(path)) {
    for (const auto& listed : search.list_working_folder()) {
      // The match is case-sensitive and looks at the name alone: "Old-InstallReport.bak" is taken,
      // "installreport.ini" is not.
      if (platform::ExtractFileName(listed).find(L"InstallReport") != std::wstring::npos) {
        return listed;
      }
    }
  }
  return path;
}

std::wstring UnreadableReportMessage(const std::wstring& path, const std::wstring& reason) {
  return L"The install report \"" + path + L"\" cannot be read: " + reason;
}

bool ReportVersionMatches(const platform::IniFile& report) {
  return report.ReadString(L"Report", L"Report Version", L"") == kReportVersion;
}

void ReadInstallReport(const platform::IniFile& report, AppOptions& options) {
  options.AppName = report.ReadString(L"Application", L"Name", L"");
  options.InstallPath = report.ReadString(L"Application", L"Install Path", L"");
  options.AppDataPath = report.ReadString(L"Application", L"Data Path", L"");
  options.ExeLocation = report.ReadString(L"Application", L"Executable", L"");
  options.CreateStartMenu = report.ReadBool(L"Configuration", L"Shortcut-Menu", false);
  options.CreateDesktop = report.ReadBool(L"Configuration", L"Shortcut-Desktop", false);
  // From here on a missing key leaves what options already holds; the keys above reset their field
  // to empty or false.
  options.UserInstall = report.ReadBool(L"Installation", L"User Install", options.UserInstall);
  options.RegistryRecord = report.ReadString(L"Installation", L"Registry Record", options.RegistryRecord);
  options.RegistryHIVE = report.ReadString(L"Installation", L"Registry HIVE", options.RegistryHIVE);
}

}  // namespace app
