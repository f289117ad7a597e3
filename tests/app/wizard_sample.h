#pragma once
// An application installed on the in-memory machine for the wizard's window tests: its install and data
// folders exist, the report lies in the install folder, and it names an executable that is gone, so the
// process check is skipped.

#include <string>

#include "app/uninstaller_state.h"
#include "fake_host.h"

namespace app::testing {

struct WizardSample {
  std::wstring install;
  std::wstring data;
};

inline WizardSample InstallWizardSample(FakeHost& host, UninstallerState& state, const std::wstring& name) {
  WizardSample sample{L"C:\\Programs\\" + name, L"C:\\Data\\" + name};
  host.AddFolder(sample.install);
  host.AddFile(sample.install + L"\\InstallReport.ini");
  host.AddFolder(sample.data);
  state.ReportFile = sample.install + L"\\InstallReport.ini";
  state.Options.AppName = name;
  state.Options.InstallPath = sample.install;
  state.Options.AppDataPath = sample.data;
  state.Options.ExeLocation = sample.install + L"\\Gone.exe";
  state.Options.RemoveProgramData = true;
  state.Options.UserInstall = true;
  return sample;
}

}  // namespace app::testing
