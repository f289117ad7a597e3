/*
 * Keeps the run's optional log: Open looks for the switch and opens the file through the host, and
 * Write appends stamped lines once that has succeeded and does nothing before.
 */
#include "app/run_log.h"

#include <cwchar>

namespace app {

std::wstring LogPathParameter(const orb::ParameterList& parameters, bool& given) {
  given = false;
  for (int i = 1; i <= parameters.Count(); ++i) {
    if (parameters.Get(i) == L"-log") {
      // Set apart from the path, so that Open can keep quiet without the switch yet complain about
      // a switch with no file.
      given = true;
      return parameters.Get(i + 1);
    }
  }
  return L"";
}

std::wstring FormatLogLine(const LocalTime& time, unsigned long process_id, const std::wstring& text) {
  wchar_t stamp[64];
  std::swprintf(stamp, sizeof(stamp) / sizeof(stamp[0]), L"%04d-%02d-%02d %02d:%02d:%02d.%03d [%lu] ", time.year,
                time.month, time.day, time.hour, time.minute, time.second, time.millisecond, process_id);
  std::wstring line = stamp + text;
  // One event, one line.
  for (wchar_t& c : line) {
    // Replaced one for one, so a CR LF pair in the text becomes two blanks.
    if (c == L'\r' || c == L'\n')
      c = L' ';
  }
  return line;
}

std::wstring RunLog::Open(const orb::ParameterList& parameters) {
  bool given = false;
  const std::wstring path = LogPathParameter(parameters, given);
  if (!given)
    return L"";
  if (path.empty())
    return L"<!> No log is written: \"-log\" names no file";
  const std::wstring full = host_.FullPath(path);
  const std::wstring failure = host_.OpenLog(full);
  if (!failure.empty())
    return L"<!> The log \"" + full + L"\" cannot be written: " + failure;
  open_ = true;
  path_ = full;
  return L"";
}

void RunLog::Write(const std::wstring& text) {
  if (open_)
    host_.AppendLog(FormatLogLine(host_.Now(), host_.ProcessId(), text));
}

}  // namespace app
