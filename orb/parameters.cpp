/*
 * Splits a command line into tokens and looks them up by index or switch name. ParameterList
 * stores the tokens unchanged; Get turns a leading slash into a dash on each read, and Joined and
 * Find read through Get, so they see the dash form too. Slot 0 is the program, which Count, Joined
 * and Find leave out.
 */
#include "orb/parameters.h"

#include <algorithm>

#include "platform/strings.h"

namespace orb {

std::vector<std::wstring> SplitCommandLine(std::wstring_view command_line) {
  std::vector<std::wstring> tokens;
  size_t i = 0;
  const size_t n = command_line.size();
  // Reading past the end gives a null character, so looking one ahead needs no bounds check.
  auto at = [&](size_t k) { return k < n ? command_line[k] : L'\0'; };
  for (;;) {
    // Blanks and empty quote pairs between parameters are skipped, as the platform does.
    for (;;) {
      while (i < n && at(i) <= L' ')
        ++i;
      if (at(i) == L'"' && at(i + 1) == L'"') {
        i += 2;
      } else {
        break;
      }
    }
    if (i >= n)
      return tokens;
    std::wstring token;
    // Quotes may open and close inside a token: `a"b c"d` becomes `ab cd`. An unclosed quote runs
    // to the end of the line.
    while (i < n && at(i) > L' ') {
      if (at(i) == L'"') {
        ++i;
        while (i < n && at(i) != L'"')
          token.push_back(command_line[i++]);
        if (i < n)
          ++i;
      } else {
        token.push_back(command_line[i++]);
      }
    }
    tokens.push_back(std::move(token));
  }
}

ParameterList::ParameterList(std::vector<std::wstring> parameters) : parameters_(std::move(parameters)) {
  // Slot 0 must exist, or Count would return -1.
  if (parameters_.empty())
    parameters_.emplace_back();
}

int ParameterList::Count() const {
  return static_cast<int>(parameters_.size()) - 1;
}

std::wstring ParameterList::Get(int index) const {
  if (index < 0 || index > Count())
    return {};
  std::wstring parameter = parameters_[static_cast<size_t>(index)];
  if (!parameter.empty() && parameter[0] == L'/')
    parameter[0] = L'-';
  return parameter;
}

std::wstring ParameterList::Joined() const {
  std::wstring joined;
  for (int i = 1; i <= Count(); ++i) {
    std::wstring parameter = Get(i);
    // Any character the splitter takes as a blank must be quoted, or the parameter falls apart again.
    const bool has_blank = std::any_of(parameter.begin(), parameter.end(), [](wchar_t c) { return c <= L' '; });
    if (has_blank)
      parameter = L"\"" + parameter + L"\"";
    if (i > 1)
      joined.push_back(L' ');
    joined += parameter;
  }
  return joined;
}

int ParameterList::Find(std::wstring_view name) const {
  for (int i = 1; i <= Count(); ++i) {
    const std::wstring parameter = Get(i);
    // Only the parameter is lowered, so `name` is to be given in lower case and without the dash:
    // `/Silent` is found as `silent`.
    if (parameter.size() >= 2 && parameter[0] == L'-' &&
        platform::LowerAscii(std::wstring_view(parameter).substr(1)) == name) {
      return i;
    }
  }
  return -1;
}

bool ParameterList::Has(std::wstring_view name) const {
  return Find(name) != -1;
}

}  // namespace orb
