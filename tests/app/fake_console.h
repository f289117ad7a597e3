#pragma once
// The console and the dialogs, recorded.

#include <string>
#include <utility>
#include <vector>

#include "app/host_console.h"

namespace app::testing {

class FakeConsole : public virtual HostConsole {
 public:
  bool ConsoleCalled() override { return console; }
  void ConsoleOutput(const std::wstring& line) override { console_lines.push_back(line); }
  void ConsoleDisconnect() override { console_disconnected = true; }
  void ShowDialog(const std::wstring& title, const std::wstring& text) override { dialogs.push_back({title, text}); }
  void SetWindowless(bool value) override { windowless = value; }

  bool console = true;
  bool windowless = false;
  bool console_disconnected = false;
  std::vector<std::wstring> console_lines;
  std::vector<std::pair<std::wstring, std::wstring>> dialogs;
};

}  // namespace app::testing
