#pragma once
// The process's command-line parameters with the platform's rules: blanks separate, double quotes group
// words and are removed, and a leading "/" reads as "-".

#include <string>
#include <string_view>
#include <vector>

namespace orb {

// Every token of a command line, the program's own first. Blanks are any character up to U+0020.
std::vector<std::wstring> SplitCommandLine(std::wstring_view command_line);

class ParameterList {
 public:
  // `parameters[0]` is the program path, the rest are parameters 1 to N.
  explicit ParameterList(std::vector<std::wstring> parameters);

  int Count() const;                       // N
  std::wstring Get(int index) const;       // "" past the last; a leading "/" becomes "-"
  std::wstring Joined() const;             // parameters 1 to N, quoted when they hold a blank
  int Find(std::wstring_view name) const;  // index of switch "-name" (any case), or -1
  bool Has(std::wstring_view name) const;

 private:
  std::vector<std::wstring> parameters_;
};

}  // namespace orb
