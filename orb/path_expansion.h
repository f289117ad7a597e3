#pragma once
// Expansion of environment references ("%TEMP%") and shell folder names ("shell:Desktop") in paths, with
// the environment and the registry behind small interfaces.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orb/hive_names.h"

namespace orb {

class TextLowering {
 public:
  virtual ~TextLowering() = default;
  // Lower case with the same length as `text` (ASCII letters only by default; the user's locale on Windows).
  virtual std::wstring Lower(std::wstring_view text) const;
};

class EnvironmentSource : public TextLowering {
 public:
  // The variable's value, "" when it is undefined.
  virtual std::wstring Variable(const std::wstring& name) const = 0;
};

class ShellFolderSource : public TextLowering {
 public:
  // Value names of the shell-folder key of `hive`, in listing order (none when it cannot be opened).
  virtual std::vector<std::wstring> FolderNames(HiveValue hive) const = 0;
  // The folder's path; nullopt when it cannot be read (the reference then stays as written).
  virtual std::optional<std::wstring> FolderPath(HiveValue hive, const std::wstring& name) const = 0;
};

inline constexpr wchar_t kShellFoldersKeyMachine[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders\\";
inline constexpr wchar_t kShellFoldersKeyUser[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders\\";

// Every text between two "%" signs is tried as a variable name; the first occurrence of the reference in
// the result (ignoring case) is replaced by a defined, non-empty value. Undefined references stay.
std::wstring ExpandEnvironmentNames(std::wstring_view text, const EnvironmentSource& environment);

// "shell:" (case-sensitive) plus a folder name of the machine's, then the user's, shell folders becomes
// that folder's path; every occurrence is replaced, ignoring case.
std::wstring ExpandShellFolders(std::wstring_view text, const ShellFolderSource& folders);

// Replaces the first (or every) occurrence of `pattern` in `text`, comparing through `lowering`.
std::wstring ReplaceIgnoringCase(std::wstring_view text, std::wstring_view pattern, std::wstring_view replacement,
                                 bool every, const TextLowering& lowering);

}  // namespace orb
