#pragma once
// This process as the tests set it up, and what it starts and ends, recorded.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/host_process.h"

namespace app::testing {

struct Launch {
  std::wstring file;
  bool show;
  std::wstring parameters;
  std::wstring folder;
  bool elevated;
};

class FakeProcess : public virtual HostProcess {
 public:
  FakeProcess() { SetCommandLine(L""); }

  // The parameters after the program path, as they would be typed.
  void SetCommandLine(const std::wstring& line) {
    auto tokens = orb::SplitCommandLine(L"\"" + program_path + L"\" " + line);
    parameters = orb::ParameterList(std::move(tokens));
  }

  const orb::ParameterList& Parameters() override { return parameters; }
  std::wstring ProgramPath() override { return program_path; }
  bool IsAdministrator() override { return administrator; }
  void ShellRun(const std::wstring& file,
                bool show,
                const std::wstring& params,
                const std::wstring& folder,
                bool elevated) override {
    launches.push_back({file, show, params, folder, elevated});
  }
  std::wstring StartHidden(const std::wstring& file,
                           const std::wstring& params,
                           const std::wstring& folder,
                           const std::wstring& variable,
                           const std::wstring& value) override {
    launches.push_back({file, false, params, folder, false});
    launch_variables.push_back({variable, value});
    return start_refusal;
  }
  void Sleep(int milliseconds) override { sleeps.push_back(milliseconds); }
  std::vector<orb::TProcess> RunningProcesses() override {
    ++process_lists;
    return processes;
  }
  std::wstring ProcessImage(uint32_t pid) override {
    if (const auto found = process_images.find(pid); found != process_images.end())
      return found->second;
    for (const orb::TProcess& process : processes) {
      if (process.PID == pid)
        return process.FileName;
    }
    return L"";
  }
  bool KillProcess(const orb::TProcess& process,
                   const std::function<bool(const std::wstring& image)>& still_ours) override {
    if (!still_ours(ProcessImage(process.PID))) {
      spared.push_back(process.PID);
      return false;
    }
    killed.push_back(process.PID);
    return true;
  }

  std::wstring program_path = L"C:\\Users\\u\\Downloads\\uninstaller.exe";
  orb::ParameterList parameters{{}};
  bool administrator = true;
  std::vector<Launch> launches;
  std::vector<std::pair<std::wstring, std::wstring>> launch_variables;  // StartHidden's, in launch order
  std::wstring start_refusal;  // why StartHidden does not start, or "" when it does
  std::vector<int> sleeps;
  std::vector<orb::TProcess> processes;  // what RunningProcesses answers
  int process_lists = 0;                 // how often RunningProcesses was asked
  std::vector<uint32_t> killed;          // the ids KillProcess was given
  // What an id runs now, where not its entry's FileName; the ids KillProcess found running another image.
  std::map<uint32_t, std::wstring> process_images;
  std::vector<uint32_t> spared;
};

}  // namespace app::testing
