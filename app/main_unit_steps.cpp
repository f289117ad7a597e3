#include <algorithm>

#include "app/main_unit.h"
#include "app/removal_guard.h"
#include "app/retry_state.h"
#include "app/self_delete_command.h"
#include "platform/file_paths.h"
#include "platform/os_error.h"
#include "platform/strings.h"

namespace app {

namespace {

std::wstring FolderKey(const std::wstring& path) {
  return platform::LowerAscii(platform::IncludeTrailingBackslash(path));
}

// A shortcut is named after the application; a name that could reach another folder names no shortcut.
bool IsPlainFileName(const std::wstring& name) {
  return !name.empty() && name.find_first_of(L"\\/:") == std::wstring::npos && name != L"." && name != L"..";
}

}  // namespace

bool MainUnit::IsInstallFolder(const std::wstring& folder) {
  const std::wstring& install = state_.Options.InstallPath;
  // Another name of the install folder (another drive letter, a link) is the same folder.
  return FolderKey(folder) == FolderKey(install) ||
         (!platform::Trim(install).empty() && host_.IdentityOf(folder) == host_.IdentityOf(install));
}

void MainUnit::RelocateIfInsideInstallFolder() {
  if (!IsInstallFolder(platform::ExtractFilePath(host_.ProgramPath())))
    return;

  const std::wstring temp_folder = host_.ExpandPath(L"%TEMP%\\");
  const std::wstring target = temp_folder + kTempCopyName;
  try {
    if (host_.FileExists(target))
      host_.DeleteOneFile(target);
    host_.CopyOneFile(host_.ProgramPath(), target);
  } catch (const platform::OsError& failure) {
    FatalError(L"The uninstaller cannot copy itself to the temporary folder: " + failure.Message(), 1);
  }
  // The copy runs with the temporary folder as its working folder, so the report path must not be relative;
  // nor the log's, which goes in front of the switches so that the copy finds it first. A log this run does not
  // keep is not the copy's either: its console line has been written here once.
  const std::wstring log = log_.IsOpen() ? L"-log \"" + log_.Path() + L"\" " : L"";
  const std::wstring own = log_.IsOpen() ? host_.Parameters().Joined() : JoinedWithoutLog(host_.Parameters());
  const std::wstring parameters = L"-auto-delete -r \"" + host_.FullPath(state_.ReportFile) + L"\" " + log + own;
  Log(L"relocation: copied \"" + host_.ProgramPath() + L"\" to \"" + target + L"\", starting it with " + parameters);
  if (windowless_)
    RunRelocatedCopy(target, parameters, temp_folder);
  host_.ShellRun(target, true, parameters, temp_folder, false);
  host_.Sleep(500);
  EndProcess(0);
}

void MainUnit::RunRelocatedCopy(const std::wstring& target,
                                const std::wstring& parameters,
                                const std::wstring& folder) {
  // A silent run answers for the work itself: the copy's lines and its verdict come back here.
  const CopyOutcome outcome = host_.RunRelocatedCopy(target, parameters, folder, kRelocatedCopyLimitMs,
                                                     [this](const std::wstring& line) { ConsoleEcho(line); });
  switch (outcome.end) {
    case CopyOutcome::End::Verdict:
      Log(L"relocation: the copy handed back " + std::to_wstring(outcome.verdict));
      EndProcess(outcome.verdict);
    case CopyOutcome::End::EndedWithoutVerdict:
      FatalError(L"<!> Error: the relocated uninstaller ended without a result", 1);
    case CopyOutcome::End::NoVerdictInTime:
      FatalError(L"<!> Error: the relocated uninstaller gave no result within " +
                     std::to_wstring(kRelocatedCopyLimitMs / 1000) + L" seconds and was ended",
                 1);
    case CopyOutcome::End::NotStarted:
      break;
  }
  FatalError(L"<!> Error: the relocated uninstaller could not be started: " + outcome.reason, 1);
}

void MainUnit::HandVerdict(int code) {
  if (!HandsVerdictBack() || verdict_handed_)
    return;
  verdict_handed_ = true;
  host_.HandoverVerdict(code);
  Log(L"verdict handed back to the original: " + std::to_wstring(code));
}

void MainUnit::RemoveWhatTheOriginalHeld() {
  // The original ends once it has the verdict; its file and the install folder were all it still held.
  if (!host_.WaitForOriginal()) {
    Log(L"failure: the original did not end; its file \"" + original_file_ + L"\" stays");
    state_.ExitCode = 1;
    return;
  }
  // Only the file the original ran goes: another one put in its place stays, and the folder with it.
  if (host_.FileExists(original_file_) && !(host_.IdentityOf(original_file_) == original_identity_)) {
    Log(L"failure: \"" + original_file_ + L"\" is no longer the original's file; it and the install folder stay");
    state_.ExitCode = 1;
    return;
  }
  try {
    if (host_.FileExists(original_file_))
      host_.DeleteOneFile(original_file_);
    // A folder that waits for the restart goes then, with what is in use in it.
    if (host_.DirectoryExists(state_.Options.InstallPath) && !InstallFolderWaitsForRestart())
      host_.DeleteTree(state_.Options.InstallPath);
    Log(L"the original has ended: deleted its file \"" + original_file_ + L"\" and the install folder");
  } catch (const std::exception& failure) {
    Log(L"failure after the original ended: " + FailureText(failure));
    state_.ExitCode = 1;
  }
}

void MainUnit::BeforeFirstStep() {
  // A relocated copy deletes nothing while the program it was copied from is still running, unless that
  // program waits for its verdict: then its own file is left for the end.
  if (!HandsVerdictBack())
    relocating_parent_file_ = host_.WaitForRelocatingParent(state_.Options.InstallPath).file;
}

void MainUnit::DeleteShortcuts() {
  if (!state_.Options.CreateStartMenu)
    Log(L"step 1: skipped the Start-menu shortcut: the report names none");
  if (!state_.Options.CreateDesktop)
    Log(L"step 1: skipped the desktop shortcut: the report names none");
  for (const std::wstring& shortcut : shortcuts_) {
    host_.DeleteOneFile(shortcut);
    Log(L"step 1: deleted \"" + shortcut + L"\"");
  }
}

std::wstring MainUnit::TargetRefusal() {
  const AppOptions& options = state_.Options;
  // First of all: a name with a NUL would reach the system cut short, whatever the other checks judged.
  std::wstring refusal = RefuseReportValues(options);
  if (refusal.empty() && (options.CreateStartMenu || options.CreateDesktop) && !IsPlainFileName(options.AppName)) {
    refusal =
        L"refusing to delete the shortcuts of \"" + options.AppName + L"\": the application name is not a file name";
  }
  if (refusal.empty() && options.CreateStartMenu)
    refusal = CheckShortcut(host_.ProgramsFolder());
  if (refusal.empty() && options.CreateDesktop)
    refusal = CheckShortcut(host_.DesktopFolder());
  if (refusal.empty())
    refusal = FolderRefusal();
  if (refusal.empty() && !platform::Trim(options.RegistryRecord).empty())
    refusal = RecordRefusal();
  if (!refusal.empty())
    shortcuts_.clear();
  return refusal;
}

std::wstring MainUnit::CheckShortcut(const std::wstring& folder) {
  const std::wstring name = state_.Options.AppName + L".lnk";
  const std::wstring shortcut = platform::IncludeTrailingBackslash(folder) + name;
  if (!host_.FileExists(shortcut)) {
    Log(L"step 1: skipped \"" + shortcut + L"\": it does not exist");
    return L"";
  }
  const std::wstring found = host_.FinalPath(shortcut);
  // A shortcut that is a link leads elsewhere, and deleting it could delete what it leads to.
  const std::wstring final_folder = host_.FinalPath(folder);
  if (final_folder.empty() ||
      !SameFileName(platform::ExtractFilePath(found), platform::IncludeTrailingBackslash(final_folder))) {
    return L"refusing to delete the shortcut " + shortcut + L": it leads to " + found;
  }
  // A short (8.3) name reaches a file of another name: another application's shortcut, never ours.
  if (!SameFileName(platform::ExtractFileName(found), name)) {
    return L"refusing to delete the shortcut " + shortcut + L": that name is another file's, " + found;
  }
  shortcuts_.push_back(shortcut);
  return L"";
}

std::wstring MainUnit::FolderRefusal() {
  const AppOptions& options = state_.Options;
  // One look at the machine for the whole check; the next check looks again.
  struct FolderCheck {
    explicit FolderCheck(Host& host) : host(host) { host.BeginFolderCheck(); }
    ~FolderCheck() { host.EndFolderCheck(); }
    FolderCheck(const FolderCheck&) = delete;
    FolderCheck& operator=(const FolderCheck&) = delete;
    Host& host;
  } check(host_);
  std::wstring refusal = host_.RefuseFolderRemoval(options.InstallPath);
  if (refusal.empty() && RemovesDataFolder())
    refusal = host_.RefuseFolderRemoval(options.AppDataPath);
  if (refusal.empty())
    refusal = ApplicationFoldersRefusal();
  return refusal;
}

std::wstring MainUnit::RecordRefusal() {
  const AppOptions& options = state_.Options;
  // The machine is asked only about a key whose name the rules take.
  const std::wstring refusal = RefuseRegistryRecordRemoval(options.RegistryHIVE, options.RegistryRecord);
  if (!refusal.empty())
    return refusal;
  const RegistryKeyFacts found = host_.InspectRegistryKey(options.RegistryHIVE, options.RegistryRecord);
  // Read before anything is deleted: the uninstaller it names stays with the record until the end.
  if (record_uninstaller_.empty())
    record_uninstaller_ = CommandProgram(found.uninstall_string);
  return RefuseRegistryRecordRemoval(options.RegistryHIVE, options.RegistryRecord, options.AppName, found);
}

bool MainUnit::RemovesDataFolder() const {
  // A report without a data folder names nothing to remove there; only the install folder must be named.
  const AppOptions& options = state_.Options;
  return options.RemoveProgramData && !platform::Trim(options.AppDataPath).empty();
}

void MainUnit::RemoveFolders() {
  const AppOptions& options = state_.Options;
  const bool remove_data = RemovesDataFolder();
  // Checked again right before the folders go.
  const std::wstring refusal = FolderRefusal();
  if (!refusal.empty())
    throw platform::OsError(refusal);

  if (host_.DirectoryExists(options.InstallPath)) {
    // What a retry needs stays until everything else is gone: the folder's own report, which shows the next
    // run that the folder is this application's, and the uninstaller that the record starts. What stays only
    // in use may wait for the restart (app/main_unit_in_use.cpp); the kept files never do.
    const std::vector<std::wstring> kept = KeptForLast();
    std::wstring named;
    for (const std::wstring& file : kept)
      named += (named.empty() ? L"" : L", ") + (L"\"" + platform::ExtractFileName(file) + L"\"");
    const bool whole = DeleteTargetTree(options.InstallPath, kept);
    Log(L"step 2: deleted the install folder \"" + options.InstallPath + L"\" but " + named + L", left for the end" +
        (whole ? L"" : L", and what is in use"));
  } else {
    Log(L"step 2: skipped the install folder \"" + options.InstallPath + L"\": it does not exist");
  }
  if (remove_data && host_.DirectoryExists(options.AppDataPath)) {
    const bool whole = DeleteTargetTree(options.AppDataPath);
    Log(L"step 2: deleted the data folder \"" + options.AppDataPath + L"\"" + (whole ? L"" : L" but what is in use"));
  } else {
    Log(L"step 2: skipped the data folder" + DataFolderSkipped());
  }
  LeaveInUseForRestart();
}

std::vector<std::wstring> MainUnit::KeptForLast() {
  const std::wstring folder = platform::IncludeTrailingBackslash(state_.Options.InstallPath);
  std::vector<std::wstring> kept = {OwnReportPath()};
  std::vector<std::wstring> programs = {host_.ExpandPath(record_uninstaller_), host_.ProgramPath(),
                                        relocating_parent_file_};
  if (HandsVerdictBack())
    programs.push_back(original_file_);
  for (const std::wstring& program : programs) {
    const std::wstring name = platform::ExtractFileName(program);
    if (name.empty() || !host_.FileExists(program))
      continue;
    if (!IsInstallFolder(platform::ExtractFilePath(program)))
      continue;
    const std::wstring file = folder + name;
    if (std::find_if(kept.begin(), kept.end(), [&](const std::wstring& k) { return SameFileName(k, file); }) ==
        kept.end()) {
      kept.push_back(file);
    }
  }
  return kept;
}

void MainUnit::RemoveKeptForLast() {
  const AppOptions& options = state_.Options;
  if (!host_.DirectoryExists(options.InstallPath))
    return;
  // Checked again: in the window a tick or more has passed since step 2.
  const std::wstring refusal = FolderRefusal();
  if (!refusal.empty())
    throw platform::OsError(refusal);
  // The original that waits for the verdict still runs its file: that file and the folder go once it ends.
  // A folder that waits for the restart goes then, with what is in use in it; what was kept goes now, so
  // that nothing stands in the folder's way then.
  const bool waits = InstallFolderWaitsForRestart();
  if (HandsVerdictBack() || waits) {
    for (const std::wstring& file : KeptForLast()) {
      if (!(HandsVerdictBack() && SameFileName(file, original_file_)) && host_.FileExists(file))
        host_.DeleteOneFile(file);
    }
    Log(std::wstring(L"step 3: deleted the install folder's report and uninstaller, but ") +
        (HandsVerdictBack() ? L"the original's file, left for the end" : L"the folder, which goes at the restart"));
    return;
  }
  host_.DeleteTree(options.InstallPath);
  Log(L"step 3: deleted the install folder \"" + options.InstallPath + L"\" with its report and uninstaller");
}

std::wstring MainUnit::DataFolderSkipped() const {
  const AppOptions& options = state_.Options;
  if (platform::Trim(options.AppDataPath).empty())
    return L": the report names none";
  const std::wstring folder = L" \"" + options.AppDataPath + L"\"";
  return folder + (options.RemoveProgramData ? L": it does not exist" : L": it is kept, as asked");
}

void MainUnit::DeleteRegistryRecord() {
  const AppOptions& options = state_.Options;
  // Without a record there is nothing of ours in the registry; never the hive itself.
  if (platform::Trim(options.RegistryRecord).empty()) {
    Log(L"step 3: skipped the registry record: the report names none");
    return;
  }
  // Checked again right before the key goes.
  const std::wstring refusal = RecordRefusal();
  if (!refusal.empty())
    throw platform::OsError(refusal);
  const bool existed = host_.RegistryKeyExists(options.RegistryHIVE, options.RegistryRecord);
  host_.DeleteRegistryTree(options.RegistryHIVE, options.RegistryRecord);
  Log(L"step 3: " + std::wstring(existed ? L"deleted" : L"skipped") + L" the registry key \"" + options.RegistryHIVE +
      L"\\" + options.RegistryRecord + L"\"" + (existed ? L"" : L": it does not exist"));
}

int MainUnit::FinishUninstall() {
  state_.Finishing = true;
  state_.ExitCode = runner_.ExitCode();
  Log(state_.UninstallSuccess ? L"finish: uninstalled" : L"finish: not successful");
  // A silent run has said it before its last line.
  if (!windowless_)
    SayWhatRemains();
  if (HandsVerdictBack()) {
    HandVerdict(*state_.ExitCode);
    if (state_.UninstallSuccess)
      RemoveWhatTheOriginalHeld();
  }
  if (state_.AutoDelete) {
    // cmd gets the path quoted where it takes it literally; else it starts in the file's folder and gets only
    // the file's name, through its environment where even that would be expanded.
    const std::wstring own_file = host_.ProgramPath();
    const SelfDeleteCommand command = SelfDeleteCommandFor(own_file, host_.LiteralCommandPath(own_file));
    const std::wstring folder = command.folder.empty() ? host_.ExpandPath(L"%SYSTEMROOT%") : command.folder;
    const std::wstring failure =
        host_.StartHidden(platform::IncludeTrailingBackslash(host_.SystemFolder()) + L"cmd.exe", command.parameters,
                          folder, command.variable, command.value);
    if (failure.empty()) {
      Log(L"the uninstaller's file \"" + own_file + L"\" is deleted three seconds after the end");
    } else {
      Log(L"failure: the uninstaller's file \"" + own_file + L"\" stays, its deletion cannot be started: " + failure);
    }
  }
  if (wizard_ != nullptr)
    wizard_->Close();
  return *state_.ExitCode;
}

void MainUnit::SayWhatRemains() {
  // Before the last step, without a failure, the run was ended early: the window was closed.
  const bool closed_early = !runner_.Failed() && !state_.UninstallSuccess;
  const std::wstring summary = RunSummary(runner_, closed_early);
  if (summary.empty())
    return;
  Log(L"finish: " + summary);
  // A window closed before the steps removed nothing and ends as it always did, without a console line.
  if (runner_.OutcomeOf(1) != nullptr)
    EchoFailure(summary);
}

void MainUnit::RecordSkip(const std::wstring& event) {
  Log(event);
}

void MainUnit::FinishIfAutoClose() {
  if (state_.AutoClose == 1)
    FinishUninstall();
}

}  // namespace app
