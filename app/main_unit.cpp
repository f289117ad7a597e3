#include "app/main_unit.h"

#include "app/install_report.h"
#include "orb/paths.h"
#include "platform/os_error.h"
#include "platform/strings.h"

namespace app {

// Lines end in a bare "\r" because ProcessParameters splits the text there for the console; the
// dialog gets it whole.
const wchar_t kHelpText[] =
    L"Avalabile Parameters:\r"
    L"\r"
    L"------------------------\r"
    L"-help -> Shows this information\r"
    L"-silent -> Installs the program in the background with no GUI\r"
    L"-start -> Starts the instalation process after opening the program\r"
    L"-auto-close -> Close the uninstaller after the operation completed\r"
    L"-keep-app-data -> Set the install path\r"
    L"-auto-delete -> Auto-delete installer when closed\r"
    L"-r <filename> -> Load installer report\r";

MainUnit::MainUnit(Host& host) : host_(host) {
  state_.HelpText = kHelpText;
}

int MainUnit::Run(const std::function<bool(MainUnit&)>& run_wizard) {
  int code = 0;
  try {
    code = RunStartUp(run_wizard);
  } catch (const ProcessEnd& end) {
    code = end.code;
  }
  HandVerdict(code);
  Log(L"exit code " + std::to_wstring(code));
  return code;
}

int MainUnit::RunStartUp(const std::function<bool(MainUnit&)>& run_wizard) {
  try {
    // A silent run promises no window at all, so the decision is taken before anything can fail.
    windowless_ = host_.Parameters().Has(L"silent");
    host_.SetWindowless(windowless_);
    TakeHandover();
    const std::wstring log_problem = log_.Open(host_.Parameters());
    Log(L"start: \"" + host_.ProgramPath() + L"\" " + host_.Parameters().Joined());
    if (HandsVerdictBack())
      Log(L"relocated copy of \"" + original_file_ + L"\": its lines and its verdict go back there");
    if (!handover_refusal_.empty())
      Log(L"hand-over ignored: " + handover_refusal_);
    if (!log_problem.empty())
      ConsoleEcho(log_problem);
    state_.IsAdmin = host_.IsAdministrator();
    LoadInstallReport();
    ConfirmHandover();
    KeepLogOutOfTargets();
    RelocateIfInsideInstallFolder();
    if (const std::optional<int> silent_end = ProcessParameters())
      return *silent_end;
    if (!run_wizard(*this))
      return 1;
    return state_.ExitCode.value_or(0);
  } catch (const std::exception& failure) {
    // Whatever else goes wrong still ends with a message and a failure code, never a crash.
    FatalError(L"<!> Error: " + FailureText(failure), 1);
  }
}

void MainUnit::EndProcess(int code) {
  throw ProcessEnd{code};
}

bool MainUnit::StartedFromConsole() {
  // A relocated copy's lines go to the original, which writes them where it was started from.
  if (HandsVerdictBack())
    return true;
  if (console_called_ < 0)
    console_called_ = host_.ConsoleCalled() ? 1 : 0;
  return console_called_ == 1;
}

void MainUnit::WriteConsoleLine(const std::wstring& text) {
  // One line stays one line, on the console and on its way back from a relocated copy.
  const std::wstring line = OneLineText(text);
  if (HandsVerdictBack()) {
    host_.HandoverLine(line);
  } else {
    host_.ConsoleOutput(line);
  }
}

void MainUnit::ConsoleEcho(const std::wstring& text) {
  if (StartedFromConsole())
    WriteConsoleLine(text);
}

// A silent run without a console shows nothing, so the log line and the exit code are then the
// only traces.
void MainUnit::FatalError(const std::wstring& message, int code) {
  Log(L"error: " + message);
  if (StartedFromConsole()) {
    WriteConsoleLine(message);
  } else if (!windowless_) {
    host_.ShowDialog(L"Error", message);
  }
  EndProcess(code);
}

void MainUnit::LoadInstallReport() {
  const ReportSearch search{[this](const std::wstring& path) { return host_.FileExists(path); },
                            [this] { return host_.ListWorkingFolder(); }};
  state_.ReportFile = LocateInstallReport(host_.Parameters(), host_.ProgramPath(), search);
  // A folder by the report's name is there but is no report: the reader says so.
  if (!host_.FileExists(state_.ReportFile) && !host_.DirectoryExists(state_.ReportFile))
    FatalError(kNoReportMessage, kReportExitCode);

  // A report that cannot be read is not one of another version: the person needs the system's reason.
  const ReportBytes read = host_.ReadReportBytes(state_.ReportFile);
  if (!read.bytes)
    FatalError(UnreadableReportMessage(host_.FullPath(state_.ReportFile), read.failure), kReportExitCode);
  const platform::IniFile report =
      platform::IniFile::FromBytes(*read.bytes, [this](std::string_view ansi) { return host_.DecodeAnsi(ansi); });
  if (!ReportVersionMatches(report))
    FatalError(kVersionMismatchMessage, kReportExitCode);
  ReadInstallReport(report, state_.Options);
  const AppOptions& options = state_.Options;
  Log(L"report \"" + host_.FullPath(state_.ReportFile) + L"\": application \"" + options.AppName +
      L"\", install folder \"" + options.InstallPath + L"\", data folder \"" + options.AppDataPath +
      L"\", registry record \"" + options.RegistryHIVE + L"\\" + options.RegistryRecord + L"\"");
  state_.Options.RemoveProgramData = true;
}

void MainUnit::KeepLogOutOfTargets() {
  // The help removes nothing.
  if (host_.Parameters().Has(L"help"))
    return;
  const AppOptions& options = state_.Options;
  std::wstring problem = log_.CloseIfInside(options.InstallPath, L"the install folder");
  // The data folder goes unless the run is asked to keep it (the wizard may keep it later: in doubt, no log).
  if (problem.empty() && !host_.Parameters().Has(L"keep-app-data"))
    problem = log_.CloseIfInside(options.AppDataPath, L"the data folder");
  if (!problem.empty())
    ConsoleEcho(problem);
}

// Answers false or does not return: the restart ends this process by throwing, so no caller ever
// sees true.
bool MainUnit::NeedsElevation() {
  if (state_.Options.UserInstall || state_.IsAdmin)
    return false;
  RestartElevated(L"-alluser");
}

// With the marker "-alluser" and the switch -start, the new process gets "-alluser -force -start".
// This process does not wait for its result, so code 3 says only that the work was passed on.
void MainUnit::RestartElevated(std::wstring marker) {
  if (!marker.empty())
    marker += L" ";
  const std::wstring parameters = marker + L"-force " + host_.Parameters().Joined();
  host_.ShellRun(host_.ProgramPath(), true, parameters, L"", true);
  host_.Sleep(500);
  EndProcess(3);
}

std::optional<int> MainUnit::ProcessParameters() {
  const orb::ParameterList& parameters = host_.Parameters();
  const bool console = StartedFromConsole();

  if (parameters.Has(L"help")) {
    if (console) {
      for (const auto& line : platform::Split(state_.HelpText, L'\r'))
        WriteConsoleLine(line);
      if (!HandsVerdictBack())
        host_.ConsoleDisconnect();
    } else if (!windowless_) {
      host_.ShowDialog(L"Help", state_.HelpText);
    }
    EndProcess(0);
  }

  ConsoleEcho(L"");

  int run_mode = 0;
  if (parameters.Has(L"auto-delete") || parameters.Has(L"ad"))
    state_.AutoDelete = true;
  if (parameters.Has(L"auto-close") || parameters.Has(L"closeafterfinish"))
    state_.AutoClose = 1;
  if (parameters.Has(L"start"))
    run_mode = 1;
  if (parameters.Has(L"silent"))
    run_mode = 2;
  state_.Options.RemoveProgramData = !parameters.Has(L"keep-app-data");

  if (!state_.Options.UserInstall && !state_.IsAdmin)
    ConsoleEcho(L"(!) Restarting as administrator");
  // A machine-wide install without the rights restarts elevated here and does not come back.
  NeedsElevation();
  TakeRunLock();

  if (run_mode == 0)
    return std::nullopt;
  if (state_.Options.UserInstall && !state_.IsAdmin) {
    ConsoleEcho(L"(!) User Install Type: " + orb::BooleanToText(state_.IsAdmin));
  }
  if (run_mode == 1) {
    ConsoleEcho(L"(!) Uninstall type: normal");
    state_.StartPage = 3;
    return std::nullopt;
  }
  ConsoleEcho(L"(!) Uninstall type: silent");
  Log(L"silent run");
  return RunSilently();
}

int MainUnit::RunSilently() {
  runner_.RunAll();
  SayWhatRemains();
  if (state_.UninstallSuccess && state_.RestartRequired) {
    ConsoleEcho(L"(!) Successfully uninstalled! Restart the computer to finish.");
  } else {
    ConsoleEcho(state_.UninstallSuccess ? L"(!) Successfully uninstalled!" : L"<!> Error: an error occured");
  }
  state_.AutoClose = 1;
  return FinishUninstall();
}

// Unlike FatalError this returns to its caller and leaves the exit code alone. It does not test
// windowless_; the SetWindowless call at start-up keeps the dialog away.
void MainUnit::ReportUnexpectedFailure(const std::wstring& message) {
  Log(L"error report: " + message);
  host_.ShowDialog(L"Error", message);
}

void MainUnit::EchoFailure(const std::wstring& text) {
  ConsoleEcho(L"<!> " + text);
}

void MainUnit::RecordFailure(const std::wstring& event, const std::wstring& reason) {
  Log(event + reason);
  EchoFailure(reason);
}

}  // namespace app
