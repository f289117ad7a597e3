#pragma once
// This process's command line as the utility pack's parameter list.

#include <string>

#include "orb/parameters.h"

namespace orb {

// This process's parameters; parameter 0 is the program's full path.
const ParameterList& ProcessParameters();
std::wstring GetParameter(int index);
std::wstring GetParameters();
int FindParameter(const std::wstring& name);
bool HasParameter(const std::wstring& name);

}  // namespace orb
