#pragma once
// Splitting at a separator, as the command-line help output uses it. Platform-independent.

#include <string>
#include <vector>

namespace orb {

// The parts between successive occurrences of `separator`, and the rest. "" gives no parts; an empty
// separator gives the whole text as one part.
std::vector<std::wstring> SplitString(const std::wstring& text, const std::wstring& separator);

}  // namespace orb
