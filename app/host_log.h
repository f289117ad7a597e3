#pragma once
// The machine as the uninstaller sees it: the run's log, and the time and process id its lines carry.

#include <string>

namespace app {

struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

class HostLog {
 public:
  virtual ~HostLog() = default;

  // OpenLog opens `path` for appending and answers "", or the system's reason why not. AppendLog writes one
  // line, as UTF-8 with a line end, in one write.
  virtual std::wstring OpenLog(const std::wstring& path) = 0;
  virtual void AppendLog(const std::wstring& line) = 0;
  // Whether the open log lies in `folder` or below it, by what the folders are on disk, whatever names
  // reach them; false without a log or without such a folder. CloseLog ends the log.
  virtual bool LogLiesIn(const std::wstring& folder) = 0;
  virtual void CloseLog() = 0;
  virtual LocalTime Now() = 0;
  virtual unsigned long ProcessId() = 0;
};

}  // namespace app
