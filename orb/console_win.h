#pragma once
// Attachment to the console of the command prompt that started this window program.

#include <string>

namespace orb {

class sysconsole {
 public:
  sysconsole() = delete;

  // True when the parent process's executable is "cmd.exe" or "powershell.exe" (any case, any folder).
  static bool ConsoleCalled();
  // Full path of the parent process's main executable, or "" when it cannot be found or opened.
  static std::wstring GetParentProcessName();
  static bool Connect(bool force);
  static void Disconnect();
  // Writes `text` and a line end as one write, attaching first when needed.
  static void QuickOutput(const std::wstring& text);
};

}  // namespace orb
