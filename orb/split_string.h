#pragma once
// The utility pack's splitting at one separator. Platform-independent.

#include <string>
#include <vector>

namespace orb {

// The parts between successive occurrences of `separator`, and the rest (platform::SplitAtAny), except that
// "" gives no parts; an empty separator gives the whole text as one part.
std::vector<std::wstring> SplitString(const std::wstring& text, const std::wstring& separator);

}  // namespace orb
