#include "app/run_log.h"

#include <cwchar>
#include <vector>

#include "platform/strings.h"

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

std::wstring JoinedWithoutLog(const orb::ParameterList& parameters) {
  std::vector<std::wstring> kept{parameters.Get(0)};
  bool skipped = false;
  for (int i = 1; i <= parameters.Count(); ++i) {
    if (!skipped && parameters.Get(i) == L"-log") {
      skipped = true;
      ++i;
      continue;
    }
    kept.push_back(parameters.Get(i));
  }
  return orb::ParameterList(std::move(kept)).Joined();
}

std::wstring OneLineText(const std::wstring& text) {
  std::wstring line;
  line.reserve(text.size());
  for (const wchar_t c : text) {
    const auto code = static_cast<unsigned long>(c);
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    if (!control && code != 0x2028 && code != 0x2029) {
      line.push_back(c);
      continue;
    }
    const bool byte = code <= 0xFF;
    line += byte ? L"\\x" : L"\\u";
    for (int shift = byte ? 4 : 12; shift >= 0; shift -= 4)
      line.push_back(L"0123456789ABCDEF"[(code >> shift) & 0xF]);
  }
  return line;
}

std::wstring FormatLogLine(const LocalTime& time, unsigned long process_id, const std::wstring& text) {
  wchar_t stamp[64];
  std::swprintf(stamp, sizeof(stamp) / sizeof(stamp[0]), L"%04d-%02d-%02d %02d:%02d:%02d.%03d [%lu] ", time.year,
                time.month, time.day, time.hour, time.minute, time.second, time.millisecond, process_id);
  // One event, one line.
  return stamp + OneLineText(text);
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

std::wstring RunLog::CloseIfInside(const std::wstring& folder, const std::wstring& what) {
  if (!open_ || platform::Trim(folder).empty() || !host_.LogLiesIn(folder))
    return L"";
  Write(L"the log ends here: it lies inside " + what + L" \"" + folder + L"\", which the uninstall removes");
  host_.CloseLog();
  open_ = false;
  return L"<!> No log is written: \"" + path_ + L"\" lies inside " + what + L", which the uninstall removes";
}

}  // namespace app
