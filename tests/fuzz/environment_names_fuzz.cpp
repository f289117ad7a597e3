// Expansion of environment references must never crash, must leave a text without two "%" signs alone,
// and can grow a text only by the values of the references it holds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "orb/path_expansion.h"
#include "platform/strings.h"

namespace {

class FixedEnvironment : public orb::EnvironmentSource {
 public:
  std::wstring Variable(const std::wstring& name) const override {
    static const std::map<std::wstring, std::wstring> variables{
        {L"TEMP", L"C:\\Temp"}, {L"A", L"%A%"}, {L"B", L"%"}, {L"EMPTY", L""}, {L"\\", L"x"}, {L"LONG", L"0123456789"},
    };
    const auto found = variables.find(name);
    return found == variables.end() ? std::wstring() : found->second;
  }
};

void Check(bool condition) {
  if (!condition)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring text = platform::Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
  const std::wstring result = orb::ExpandEnvironmentNames(text, FixedEnvironment());
  const size_t signs = static_cast<size_t>(std::count(text.begin(), text.end(), L'%'));
  if (signs < 2)
    Check(result == text);
  // Each candidate replaces at most one reference of at least three characters by at most ten.
  Check(result.size() <= text.size() + signs * 10);
  return 0;
}
