#pragma once
// The log a deployment tool can keep ("-log <path>"): one line per event with a local timestamp and the
// process id, appended as UTF-8. A log that cannot be opened costs the run nothing.

#include <string>

#include "app/host.h"
#include "orb/parameters.h"

namespace app {

// The parameter after the first "-log" (matched exactly, a leading "/" counts as "-"), or "" when there
// is none; `given` tells whether the switch is there at all.
std::wstring LogPathParameter(const orb::ParameterList& parameters, bool& given);

// "2026-12-21 07:05:09.042 [1234] text"
std::wstring FormatLogLine(const LocalTime& time, unsigned long process_id, const std::wstring& text);

class RunLog {
 public:
  explicit RunLog(Host& host) : host_(host) {}

  // Opens the log that "-log" names. Answers the console line that says why it cannot be, or "".
  std::wstring Open(const orb::ParameterList& parameters);
  bool IsOpen() const { return open_; }
  // The full path of the open log, for a relocated copy that runs in another working folder.
  const std::wstring& Path() const { return path_; }
  void Write(const std::wstring& text);

 private:
  Host& host_;
  bool open_ = false;
  std::wstring path_;
};

}  // namespace app
