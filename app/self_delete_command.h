#pragma once
// The command that deletes the uninstaller's own file three seconds after the run has ended.

#include <string>

namespace app {

// The command interpreter's parameters, the folder it starts in, and the variable of its environment that
// carries the file's name when the parameters cannot hold it.
struct SelfDeleteCommand {
  std::wstring parameters;
  std::wstring folder;    // "" for the Windows folder
  std::wstring variable;  // "" when the name stands in the parameters themselves
  std::wstring value;
};

inline constexpr wchar_t kSelfDeleteVariable[] = L"UNINSTALLER_OWN_FILE";

// `literal` is a name of `path` that the interpreter takes as it is, quoted (no "%", "!" or quote), or ""
// when there is none. Then the interpreter starts in the file's folder, which the system hands it without
// reading it, and deletes the file by its name: in the text when that is literal, else through the
// variable, which it expands once (Wine's cmd expands a "%name%" in the value again), with delayed
// expansion off so that a "!" is plain text.
SelfDeleteCommand SelfDeleteCommandFor(const std::wstring& path, const std::wstring& literal);

}  // namespace app
