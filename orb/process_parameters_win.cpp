/*
 * Keeps one ParameterList for the process, built from the system's command line on first use; the
 * other functions forward to it.
 */
#include "orb/process_parameters_win.h"

#include <windows.h>

#include "platform/files_win.h"

namespace orb {

const ParameterList& ProcessParameters() {
  static const ParameterList parameters = [] {
    std::vector<std::wstring> tokens = SplitCommandLine(GetCommandLineW());
    if (tokens.empty())
      tokens.emplace_back();
    // The first token is only what the launcher wrote, perhaps a bare name, so the module's path
    // replaces it.
    tokens[0] = platform::ModuleFileName();
    return ParameterList(std::move(tokens));
  }();
  return parameters;
}

std::wstring GetParameter(int index) {
  return ProcessParameters().Get(index);
}

std::wstring GetParameters() {
  return ProcessParameters().Joined();
}

int FindParameter(const std::wstring& name) {
  return ProcessParameters().Find(name);
}

bool HasParameter(const std::wstring& name) {
  return ProcessParameters().Has(name);
}

}  // namespace orb
