#include <optional>

#include "app/install_report.h"
#include "app/main_unit.h"
#include "app/removal_guard.h"
#include "platform/file_paths.h"
#include "platform/ini_file.h"
#include "platform/strings.h"

namespace app {

namespace {

// At most two of the reports below a folder are the application's own (the report in use and the one its
// install folder holds), so the third found is another application's, wherever the reading got to.
constexpr size_t kReportsWorthReading = 3;

std::wstring FolderOf(const std::wstring& file) {
  std::wstring folder = platform::ExtractFilePath(file);
  if (folder.size() > 3 && folder.back() == L'\\')
    folder.pop_back();
  return folder;
}

}  // namespace

std::wstring MainUnit::OwnReportPath() const {
  return platform::IncludeTrailingBackslash(state_.Options.InstallPath) + kReportFileName;
}

std::wstring MainUnit::ApplicationFoldersRefusal() {
  const AppOptions& options = state_.Options;
  const ResolvedFolder install = host_.Resolve(options.InstallPath);
  const ResolvedFolder report = host_.Resolve(host_.FullPath(state_.ReportFile));
  std::vector<std::wstring> targets = {options.InstallPath};
  if (RemovesDataFolder())
    targets.push_back(options.AppDataPath);
  std::optional<std::vector<ForeignFolder>> recorded;
  for (size_t i = 0; i < targets.size(); ++i) {
    // A folder that is not there holds nothing to lose.
    if (!host_.DirectoryExists(targets[i]))
      continue;
    const FolderSurvey survey = host_.SurveyFolder(targets[i], kReportsWorthReading);
    const bool install_folder = i == 0;
    std::wstring refusal = install_folder ? InstallFolderOwnershipRefusal(install, report, survey) : L"";
    if (!refusal.empty())
      return refusal;
    if (!recorded)
      recorded = RecordedFolders(install);
    std::vector<ForeignFolder> foreign = *recorded;
    for (ForeignFolder& other : ReportedFolders(survey, install, report))
      foreign.push_back(std::move(other));
    const ResolvedFolder target = install_folder ? install : host_.Resolve(targets[i]);
    refusal = RefuseContainingForeignFolder(targets[i], target, foreign);
    // Another application's folder inside it is the plainer reason, so the data folder's place comes second.
    if (refusal.empty() && !install_folder)
      refusal = RefuseDataFolderPlace(targets[i], target, options.InstallPath, install, host_.ApplicationDataRoots());
    if (!refusal.empty())
      return refusal;
  }
  return L"";
}

std::wstring MainUnit::InstallFolderOwnershipRefusal(const ResolvedFolder& install,
                                                     const ResolvedFolder& report,
                                                     const FolderSurvey& survey) {
  const AppOptions& options = state_.Options;
  if (LiesDirectlyIn(host_.FullPath(state_.ReportFile), report, options.InstallPath, install))
    return L"";
  // Run with a copy of the report ("-r"), it finds the report that the installer left in the folder.
  const std::wstring own_report = OwnReportPath();
  if (host_.FileExists(own_report)) {
    const ReportBytes read = host_.ReadReportBytes(own_report);
    const platform::IniFile own = platform::IniFile::FromBytes(
        read.bytes.value_or(std::string()), [this](std::string_view ansi) { return host_.DecodeAnsi(ansi); });
    AppOptions named;
    if (ReportVersionMatches(own))
      ReadInstallReport(own, named);
    const std::wstring named_folder = InstallLocationFolder(named.InstallPath);
    if (!named_folder.empty() &&
        IsSameFileOrFolder(named_folder, host_.Resolve(named_folder), options.InstallPath, install)) {
      return L"";
    }
  }
  // Step 2 deletes that report last, so only a folder emptied of every file can have lost it.
  if (!survey.holds_files)
    return L"";
  return L"refusing to delete " + options.InstallPath +
         L": nothing shows that it is this application's install folder (it holds neither the report in use nor "
         L"an install report of its own that names it)";
}

std::vector<ForeignFolder> MainUnit::RecordedFolders(const ResolvedFolder& install) {
  const AppOptions& options = state_.Options;
  std::vector<ForeignFolder> folders;
  for (const UninstallRecord& record : host_.UninstallRecords()) {
    const std::wstring location = InstallLocationFolder(record.install_location);
    if (location.empty() || IsReportedRecord(record, options.RegistryHIVE, options.RegistryRecord))
      continue;
    if (IsSameFileOrFolder(location, record.resolved, options.InstallPath, install))
      continue;
    folders.push_back(
        {location, L"the install location of the uninstall record " + RecordName(record), record.resolved});
  }
  return folders;
}

std::vector<ForeignFolder> MainUnit::ReportedFolders(const FolderSurvey& survey,
                                                     const ResolvedFolder& install,
                                                     const ResolvedFolder& report) {
  const AppOptions& options = state_.Options;
  const std::wstring report_file = host_.FullPath(state_.ReportFile);
  std::vector<ForeignFolder> folders;
  for (const std::wstring& found : survey.reports) {
    const ResolvedFolder resolved = host_.Resolve(found);
    if (IsSameFileOrFolder(found, resolved, report_file, report) ||
        LiesDirectlyIn(found, resolved, options.InstallPath, install)) {
      continue;
    }
    const std::wstring folder = FolderOf(found);
    folders.push_back({folder, L"it holds an install report of its own, " + found, host_.Resolve(folder)});
  }
  return folders;
}

}  // namespace app
