#include "orb/split_string.h"

#include <string_view>

#include "platform/strings.h"

namespace orb {

std::vector<std::wstring> SplitString(const std::wstring& text, const std::wstring& separator) {
  if (text.empty())
    return {};
  const std::wstring_view delimiter(separator);
  return platform::SplitAtAny(text, {&delimiter, 1});
}

}  // namespace orb
