/*
 * Splits left to right, resuming after each separator, and keeps empty parts: "a,,b," at "," gives
 * "a", "", "b" and "".
 */
#include "orb/string_utils.h"

namespace orb {

std::vector<std::wstring> SplitString(const std::wstring& text, const std::wstring& separator) {
  if (text.empty())
    return {};
  if (separator.empty())
    return {text};
  std::vector<std::wstring> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::wstring::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace orb
