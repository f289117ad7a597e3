// Two checks of the removal guards. Arbitrary text as a folder path or registry record: the guards answer
// without crashing, and a path they allow is never a protected place. And random other spellings of the
// protected places (letter case, "\\?\" and "\\.\", "..", trailing dots and blanks, 8.3 names, forward
// slashes, doubled separators, a folder inside the Windows folder): every one is refused. Spellings of the
// places beyond the listed folders are checked the same way (CheckPlacesBeyondTheList).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "app/removal_guard.h"

namespace {

// Reads the fuzzer's bytes as a stream of small choices; zeros once they run out.
class Choices {
 public:
  Choices(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  unsigned Next(unsigned range) { return at_ < size_ ? data_[at_++] % range : 0; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

platform::FileIdentity Id(uint64_t index) {
  return {3, index, true};
}

struct Place {
  std::vector<std::wstring> segments;  // after the root
  std::wstring root;
  std::wstring short_name;  // the 8.3 name of the last segment, "" when it has none
  app::ProtectedFolder folder;
};

std::vector<Place> Places() {
  return {
      {{L"Windows"}, L"C:", L"", {L"C:\\Windows", L"the Windows folder", true, {L"C:\\Windows", {Id(2), Id(1)}}}},
      {{L"Program Files"},
       L"C:",
       L"PROGRA~1",
       {L"C:\\Program Files", L"a Program Files folder", false, {L"C:\\Program Files", {Id(3), Id(1)}}}},
      {{L"Users", L"J\u00fcrgen", L"Saved Games"},
       L"C:",
       L"SAVEDG~1",
       {L"C:\\Users\\J\u00fcrgen\\Saved Games",
        L"the known folder SavedGames",
        false,
        {L"C:\\Users\\J\u00fcrgen\\Saved Games", {Id(6), Id(5), Id(4), Id(1)}}}},
      {{L"home"}, L"\\\\server\\share", L"", {L"\\\\server\\share\\home", L"the user profile", false, {}}},
  };
}

wchar_t FlipCase(wchar_t c) {
  if (c >= L'a' && c <= L'z')
    return static_cast<wchar_t>(c - 32);
  if (c >= L'A' && c <= L'Z')
    return static_cast<wchar_t>(c + 32);
  if (c == L'\u00fc')
    return L'\u00dc';
  return c;
}

// One spelling of `place`, or of a folder inside it when `inside` (only for the Windows folder).
std::wstring Spell(const Place& place, bool inside, Choices& choose, bool& short_named) {
  std::vector<std::wstring> segments = place.segments;
  short_named = !place.short_name.empty() && choose.Next(3) == 0;
  if (short_named)
    segments.back() = place.short_name;
  if (inside)
    segments.push_back(choose.Next(2) ? L"inf" : L"SysWOW64\\wbem");
  const wchar_t separator = choose.Next(3) == 0 ? L'/' : L'\\';
  std::wstring text;
  switch (choose.Next(4)) {
    case 1:
      text = place.root[0] == L'\\' ? L"\\\\?\\UNC\\" + place.root.substr(2) : L"\\\\?\\" + place.root;
      break;
    case 2:
      text = place.root[0] == L'\\' ? place.root : L"\\\\.\\" + place.root;
      break;
    default:
      text = place.root;
  }
  for (const std::wstring& segment : segments) {
    text.push_back(separator);
    if (choose.Next(4) == 0)
      text.push_back(separator);
    if (choose.Next(5) == 0)
      text += L"elsewhere" + std::wstring(1, separator) + L".." + std::wstring(1, separator);
    if (choose.Next(5) == 0)
      text += L"." + std::wstring(1, separator);
    text += segment;
    if (choose.Next(4) == 0)
      text += choose.Next(2) ? L"." : L" ";
  }
  switch (choose.Next(4)) {
    case 1:
      text.push_back(separator);
      break;
    case 2:
      text += std::wstring(1, separator) + L".";
      break;
    default:
      break;
  }
  for (wchar_t& c : text) {
    if (choose.Next(2))
      c = FlipCase(c);
  }
  if (choose.Next(4) == 0)
    text = L"  " + text + L" ";
  return text;
}

void CheckArbitraryText(const std::wstring& text) {
  const std::vector<app::ProtectedFolder> folders = {{L"C:\\Windows", L"the Windows folder", true, {}},
                                                     {L"\\\\server\\share\\home", L"the user profile", false, {}}};
  if (app::RefuseFolderRemoval(text, folders).empty()) {
    if (!app::RefuseFolderRemoval(text, {}).empty())
      std::abort();
    if (text == L"C:\\Windows" || text == L"C:\\" || text == L"C:\\Windows\\inf")
      std::abort();
  }
  app::RefuseRegistryRecordRemoval(L"HKCU", text);
  app::RefuseRegistryRecordRemoval(L"HKU", text);
}

void CheckAliases(const uint8_t* data, size_t size) {
  Choices choose(data, size);
  const std::vector<Place> places = Places();
  std::vector<app::ProtectedFolder> folders;
  for (const Place& place : places)
    folders.push_back(place.folder);
  const Place& place = places[choose.Next(static_cast<unsigned>(places.size()))];
  const bool inside = place.folder.inside_too && choose.Next(2) == 0;
  bool short_named = false;
  const std::wstring spelling = Spell(place, inside, choose, short_named);
  // What the machine answers for that spelling: the long form and the place's identity. An 8.3 name is
  // only known to the machine.
  app::ResolvedFolder resolved;
  if (short_named || choose.Next(2) == 0) {
    resolved = place.folder.resolved;
    if (inside) {
      resolved.final_path += L"\\inf";
      resolved.chain.insert(resolved.chain.begin(), Id(100));
    }
  }
  if (app::RefuseFolderRemoval(spelling, folders, resolved).empty())
    std::abort();
}

// A folder name of a few letters, dots and blanks, from the choices.
std::wstring SomeName(Choices& choose) {
  static const wchar_t kLetters[] = L"abzAZ\u00fc. ~1";
  std::wstring name;
  for (unsigned n = 1 + choose.Next(6); n > 0; --n)
    name.push_back(kLetters[choose.Next(static_cast<unsigned>(std::size(kLetters) - 1))]);
  return name;
}

// The places beyond the listed folders: any folder directly inside the profiles root (of any name, also one
// the profile list does not know), any folder on Wine's drive of the Unix root that no drive of its own shows,
// and any folder above another application's folder. Every spelling is refused; the other application's
// folder itself is not.
void CheckPlacesBeyondTheList(const uint8_t* data, size_t size) {
  Choices choose(data, size);
  app::ProtectedFolder profiles(L"C:\\Users", L"the folder of the user profiles", false,
                                {L"C:\\Users", {Id(40), Id(1)}});
  profiles.children_name = L"a user profile";
  app::ProtectedFolder unix_root(L"Z:\\", L"the root of drive Z:", false, {L"Z:\\", {Id(90)}});
  unix_root.unix_root = true;
  const std::vector<app::ProtectedFolder> folders = {profiles, unix_root};
  const std::wstring name = SomeName(choose);
  bool short_named = false;
  const Place profile{{L"Users", name}, L"C:", L"", profiles};
  std::wstring spelling = Spell(profile, false, choose, short_named);
  app::ResolvedFolder resolved;
  if (choose.Next(2) == 0)
    resolved = {L"C:\\Users\\" + name, {Id(41), Id(40), Id(1)}};
  if (app::RefuseFolderRemoval(spelling, folders, resolved).empty())
    std::abort();

  const Place host_folder{{L"tmp", name}, L"Z:", L"", unix_root};
  spelling = Spell(host_folder, false, choose, short_named);
  resolved = {};
  if (choose.Next(2) == 0)
    resolved = {L"Z:\\tmp\\" + name, {Id(92), Id(91), Id(90)}};
  if (app::RefuseFolderRemoval(spelling, folders, resolved).empty())
    std::abort();

  const std::vector<app::ForeignFolder> foreign = {
      {L"C:\\Apps\\Other", L"another's", {L"C:\\Apps\\Other", {Id(51), Id(50), Id(1)}}}};
  const bool parent = choose.Next(2) == 0;
  const Place apps{parent ? std::vector<std::wstring>{L"Apps"} : std::vector<std::wstring>{L"Apps", L"Other"}, L"C:",
                   L"", profiles};
  spelling = Spell(apps, false, choose, short_named);
  resolved = {};
  if (choose.Next(2) == 0)
    resolved = parent ? app::ResolvedFolder{L"C:\\Apps", {Id(50), Id(1)}} : foreign[0].resolved;
  if (app::RefuseContainingForeignFolder(spelling, resolved, foreign).empty() == parent)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring text;
  for (size_t i = 0; i + 1 < size; i += 2)
    text.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
  CheckArbitraryText(text);
  CheckAliases(data, size);
  CheckPlacesBeyondTheList(data, size);
  return 0;
}
