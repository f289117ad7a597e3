#pragma once
// Finding the install report and reading it into AppOptions.

#include <functional>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "orb/parameters.h"
#include "platform/ini_file.h"

namespace app {

inline constexpr wchar_t kReportVersion[] = L"1.0.0";
inline constexpr wchar_t kReportFileName[] = L"InstallReport.ini";
inline constexpr wchar_t kNoReportMessage[] =
    L"The uninstaller cannot start as there is no install report file avalabile";
inline constexpr wchar_t kVersionMismatchMessage[] =
    L"The installer report version is mismatched. Installation cannot continue";
inline constexpr int kReportExitCode = 10;

// A report that is there but cannot be read: its path and the system's reason.
std::wstring UnreadableReportMessage(const std::wstring& path, const std::wstring& reason);

struct ReportSearch {
  std::function<bool(const std::wstring&)> file_exists;
  std::function<std::vector<std::wstring>()> list_working_folder;  // paths as the listing gives them
};

// The report path: "-r <path>" (and then only that, even when it is missing or empty), else
// InstallReport.ini beside the program, else the first file of the working folder whose name contains
// "InstallReport". Empty or missing when none is found; the caller tests that the file exists.
std::wstring LocateInstallReport(const orb::ParameterList& parameters,
                                 const std::wstring& program_path,
                                 const ReportSearch& search);

// False when the report's version is not exactly the one this uninstaller reads.
bool ReportVersionMatches(const platform::IniFile& report);

// Reads every key of the report into `options`; keys that are missing keep their defaults.
void ReadInstallReport(const platform::IniFile& report, AppOptions& options);

}  // namespace app
