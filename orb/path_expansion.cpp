/*
 * Replaces references in a path by values from a source object that the caller passes in:
 * variables between percent signs, and folder names after a prefix. Both expansions substitute
 * through ReplaceIgnoringCase, which searches lowered copies but cuts from the original text; the
 * source object also supplies the lowering.
 */
#include "orb/path_expansion.h"

#include "platform/strings.h"

namespace orb {

std::wstring TextLowering::Lower(std::wstring_view text) const {
  return platform::LowerAscii(text);
}

std::wstring ReplaceIgnoringCase(std::wstring_view text, std::wstring_view pattern, std::wstring_view replacement,
                                 bool every, const TextLowering& lowering) {
  // An empty pattern matches everywhere without advancing, so replacing every occurrence would
  // never end.
  if (pattern.empty()) return std::wstring(text);
  const std::wstring lower_text = lowering.Lower(text);
  const std::wstring lower_pattern = lowering.Lower(pattern);
  // A lowering that changes lengths cannot map positions back; compare the texts as they are then.
  const bool same_lengths = lower_text.size() == text.size() && lower_pattern.size() == pattern.size();
  const std::wstring_view haystack = same_lengths ? std::wstring_view(lower_text) : text;
  const std::wstring_view needle = same_lengths ? std::wstring_view(lower_pattern) : pattern;

  std::wstring result;
  size_t from = 0;
  while (true) {
    const size_t at = haystack.find(needle, from);
    if (at == std::wstring_view::npos) break;
    result.append(text.substr(from, at - from));
    result.append(replacement);
    // The search goes on behind the match in the original text, so a replacement that contains the
    // pattern is not replaced again.
    from = at + needle.size();
    if (!every) break;
  }
  result.append(text.substr(from));
  return result;
}

std::wstring ExpandEnvironmentNames(std::wstring_view text, const EnvironmentSource& environment) {
  std::wstring result(text);
  size_t search = 0;
  while (true) {
    // Candidates come from the original text, so percent signs brought in by a value open no new
    // ones.
    const size_t open = text.find(L'%', search);
    if (open == std::wstring_view::npos) break;
    const size_t close = text.find(L'%', open + 1);
    if (close == std::wstring_view::npos) break;
    const std::wstring_view candidate = text.substr(open, close - open + 1);
    const std::wstring name(text.substr(open + 1, close - open - 1));
    const std::wstring value = name.empty() ? std::wstring() : environment.Variable(name);
    if (!value.empty()) result = ReplaceIgnoringCase(result, candidate, value, false, environment);
    // In `100%a%TEMP%` the first candidate is `%a%`; if it is undefined, the sign at position 5
    // opens `%TEMP%`.
    search = close;  // the closing sign may open the next candidate
  }
  return result;
}

std::wstring ExpandShellFolders(std::wstring_view text, const ShellFolderSource& folders) {
  static constexpr std::wstring_view kPrefix = L"shell:";
  std::wstring current(text);
  if (current.find(kPrefix) == std::wstring::npos) return current;
  // The machine's folders come first: once one has replaced a reference, a user folder of the same
  // name no longer finds it.
  for (HiveValue hive : {kHiveLocalMachine, kHiveCurrentUser}) {
    for (const std::wstring& name : folders.FolderNames(hive)) {
      if (name.empty()) continue;  // a key's unnamed value names no folder
      const std::wstring reference = std::wstring(kPrefix) + name;
      // Checked before FolderPath, so paths are read only for names that occur in the text.
      if (folders.Lower(current).find(folders.Lower(reference)) == std::wstring::npos) continue;
      const std::optional<std::wstring> path = folders.FolderPath(hive, name);
      if (path) current = ReplaceIgnoringCase(current, reference, *path, true, folders);
    }
  }
  return current;
}

}  // namespace orb
