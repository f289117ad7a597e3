#include "lyra/theme/key_watch_plan.h"

namespace lyra {
namespace {

std::wstring ParentPath(const std::wstring& Normal) {
  const size_t last = Normal.rfind(L'\\');
  return last == std::wstring::npos ? std::wstring() : Normal.substr(0, last);
}

}  // namespace

std::wstring NormalKeyPath(const std::wstring& Key) {
  std::wstring normal;
  size_t start = 0;
  while (start <= Key.size()) {
    size_t end = Key.find(L'\\', start);
    if (end == std::wstring::npos)
      end = Key.size();
    if (end > start) {
      if (!normal.empty())
        normal += L'\\';
      normal.append(Key, start, end - start);
    }
    start = end + 1;
  }
  return normal;
}

std::vector<FXKeyWatch> PlanKeyWatch(const std::wstring& Key, const std::function<bool(const std::wstring&)>& Exists) {
  const std::wstring key = NormalKeyPath(Key);
  if (key.empty())
    return {{L"", false, false, true}};
  if (Exists(key))
    return {{key, false, false, true}, {ParentPath(key), false, true, false}};
  std::wstring above = ParentPath(key);
  while (!above.empty() && !Exists(above))
    above = ParentPath(above);
  return {{above, true, true, true}};
}

}  // namespace lyra
