#pragma once
// The run's log, recorded line by line.

#include <stdexcept>
#include <string>
#include <vector>

#include "app/host_log.h"
#include "fake_files.h"
#include "platform/strings.h"

namespace app::testing {

class FakeLog : public virtual HostLog, public virtual OnFakeDisk {
 public:
  std::wstring OpenLog(const std::wstring& path) override {
    log_path = path;
    return log_refusal;
  }
  void AppendLog(const std::wstring& line) override {
    if (log_closed)
      throw std::logic_error("a log line after the log was closed");
    log_lines.push_back(line);
  }
  // By what names lead to (aliases), as the real one judges by identity.
  bool LogLiesIn(const std::wstring& folder) override {
    const std::wstring log_folder = FakeFiles::Key(Disk().Resolved(FakeFiles::Parent(log_path)));
    const std::wstring outer = FakeFiles::Key(Disk().Resolved(folder));
    return !log_closed && log_refusal.empty() && !folder.empty() &&
           (log_folder == outer || platform::StartsWith(log_folder, outer + L"\\"));
  }
  void CloseLog() override { log_closed = true; }
  LocalTime Now() override { return {2026, 12, 21, 7, 5, 9, 42}; }
  unsigned long ProcessId() override { return 4321; }

  std::wstring log_path;
  std::wstring log_refusal;  // why the log cannot be opened, or "" when it can
  std::vector<std::wstring> log_lines;
  bool log_closed = false;
};

}  // namespace app::testing
