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

// The parameters as ParameterList::Joined gives them, without the first "-log" and the parameter after it.
std::wstring JoinedWithoutLog(const orb::ParameterList& parameters);

// `text` on one line: each control character (U+0000 to U+001F, U+007F to U+009F, so U+0085 too) and the
// line and paragraph separators U+2028 and U+2029 are written out visibly, as "\x0A" or "\u2028".
std::wstring OneLineText(const std::wstring& text);

// "2026-12-21 07:05:09.042 [1234] text", the text on one line.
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
  // Ends the log when it lies inside `folder`, which the run removes (`what` names it: "the install
  // folder"): a log deleted under its own writes would fail the removal. Its last line says why; the answer
  // is the console line that does, or "" while the log stays open.
  std::wstring CloseIfInside(const std::wstring& folder, const std::wstring& what);

 private:
  Host& host_;
  bool open_ = false;
  std::wstring path_;
};

}  // namespace app
