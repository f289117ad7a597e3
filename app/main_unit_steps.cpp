#include "app/main_unit.h"
#include "app/removal_guard.h"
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

void MainUnit::RelocateIfInsideInstallFolder() {
  const std::wstring own_folder = FolderKey(platform::ExtractFilePath(host_.ProgramPath()));
  if (own_folder != FolderKey(state_.Options.InstallPath))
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
    if (host_.DirectoryExists(state_.Options.InstallPath) && !state_.RestartRequired)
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
    host_.WaitForRelocatingParent(state_.Options.InstallPath);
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
  return RefuseRegistryRecordRemoval(options.RegistryHIVE, options.RegistryRecord, options.AppName,
                                     host_.InspectRegistryKey(options.RegistryHIVE, options.RegistryRecord));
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
    // The folder's own report goes last: a run that fails part-way leaves it, and with it what shows the
    // next run that the folder is this application's.
    const std::wstring own_report = OwnReportPath();
    std::vector<std::wstring> kept = {own_report};
    if (HandsVerdictBack())
      kept.push_back(original_file_);
    // What stays only in use may wait for the restart (app/main_unit_in_use.cpp); the report goes all the same.
    const bool whole = DeleteTargetTree(options.InstallPath, kept);
    if (whole && !HandsVerdictBack()) {
      DeleteTargetTree(options.InstallPath);
    } else if (host_.FileExists(own_report)) {
      host_.DeleteOneFile(own_report);
    }
    Log(L"step 2: deleted the install folder \"" + options.InstallPath + L"\"" +
        (HandsVerdictBack() ? L" but the original's file, left for the end" : L"") +
        (whole ? L"" : L" but what is in use"));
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

void MainUnit::FinishIfAutoClose() {
  if (state_.AutoClose == 1)
    FinishUninstall();
}

}  // namespace app
