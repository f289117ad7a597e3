#pragma once
// The machine as the uninstaller sees it: the console that started it and the dialogs it shows.

#include <string>

namespace app {

class HostConsole {
 public:
  virtual ~HostConsole() = default;

  virtual bool ConsoleCalled() = 0;
  virtual void ConsoleOutput(const std::wstring& line) = 0;
  virtual void ConsoleDisconnect() = 0;
  virtual void ShowDialog(const std::wstring& title, const std::wstring& text) = 0;
  // No window or dialog may appear from here on (a silent run).
  virtual void SetWindowless(bool windowless) = 0;
};

}  // namespace app
