// Checks of the removal guards. Arbitrary text as a folder path or registry record: the guards answer
// without crashing, a path they allow is never a protected place, and text holding a control character is
// never allowed. Random other spellings of the protected places (letter case, "\\?\" and "\\.\", "..",
// trailing dots and blanks, 8.3 names, forward slashes, doubled separators, a folder inside the Windows
// folder): every one is refused; spellings of the places beyond the listed folders are checked the same way
// (CheckPlacesBeyondTheList). A control character put anywhere in a folder, record, hive or report value
// that is allowed without it: refused. And what the machine finds on a vendor key's way: it goes only without
// a link, a key that cannot be examined, and a subkey other than the application's own.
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

// The characters that no name of an application's holds, NUL first: a system call ends a name there.
bool IsControlCharacter(wchar_t c) {
  return c <= 0x1F || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

bool HasControlCharacter(const std::wstring& text) {
  for (wchar_t c : text) {
    if (IsControlCharacter(c))
      return true;
  }
  return false;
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
  const std::wstring record_refusal = app::RefuseRegistryRecordRemoval(L"HKCU", text);
  app::RefuseRegistryRecordRemoval(L"HKU", text);
  if (HasControlCharacter(text)) {
    if (app::RefuseFolderRemoval(text, folders).empty() || record_refusal.empty() ||
        app::RefuseRegistryRecordRemoval(text, L"Software\\Acme\\App").empty()) {
      std::abort();
    }
  }
}

wchar_t ControlCharacter(Choices& choose) {
  constexpr wchar_t kSome[] = {0x0, 0x9, 0xA, 0xD, 0x1B, 0x1F, 0x7F, 0x80, 0x85, 0x9F, 0x2028, 0x2029};
  switch (choose.Next(3)) {
    case 0:
      return kSome[choose.Next(static_cast<unsigned>(std::size(kSome)))];
    case 1:
      return static_cast<wchar_t>(choose.Next(0x20));
    default:
      return static_cast<wchar_t>(0x7F + choose.Next(0x21));
  }
}

// `text` with a control character put at a chosen place.
std::wstring WithControlCharacter(std::wstring text, Choices& choose) {
  const size_t at = choose.Next(static_cast<unsigned>(text.size() + 1));
  text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), ControlCharacter(choose));
  return text;
}

void CheckControlCharacters(const uint8_t* data, size_t size) {
  Choices choose(data, size);
  const std::vector<app::ProtectedFolder> folders = {{L"C:\\Windows", L"the Windows folder", true, {}}};
  const std::wstring folder = choose.Next(2) ? L"C:\\Program Files\\Acme\\App" : L"\\\\server\\share\\Acme";
  const std::wstring record =
      choose.Next(2) ? L"Software\\Acme\\App" : L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\App";
  if (!app::RefuseFolderRemoval(folder, folders).empty() || !app::RefuseRegistryRecordRemoval(L"HKLM", record).empty())
    std::abort();
  if (app::RefuseFolderRemoval(WithControlCharacter(folder, choose), folders).empty())
    std::abort();
  if (app::RefuseRegistryRecordRemoval(L"HKLM", WithControlCharacter(record, choose)).empty())
    std::abort();
  if (app::RefuseRegistryRecordRemoval(WithControlCharacter(L"HKLM", choose), record).empty())
    std::abort();

  app::AppOptions options;
  options.AppName = L"My App";
  options.InstallPath = folder;
  options.AppDataPath = L"C:\\Users\\u\\AppData\\Roaming\\My App";
  options.ExeLocation = folder + L"\\app.exe";
  options.RegistryRecord = record;
  options.RegistryHIVE = L"HKLM";
  if (!app::RefuseReportValues(options).empty())
    std::abort();
  std::wstring* values[] = {&options.AppName,     &options.InstallPath,    &options.AppDataPath,
                            &options.ExeLocation, &options.RegistryRecord, &options.RegistryHIVE};
  std::wstring& value = *values[choose.Next(static_cast<unsigned>(std::size(values)))];
  value = WithControlCharacter(value, choose);
  if (app::RefuseReportValues(options).empty())
    std::abort();
}

// A vendor's key with what the machine found in it: a link on the way or another product stops it.
void CheckVendorKey(const uint8_t* data, size_t size) {
  Choices choose(data, size);
  const wchar_t* const names[] = {L"My App", L"MY APP", L"my app", L"My App 2", L"Other", L"My Ap"};
  app::RegistryKeyFacts found;
  found.exists = true;
  bool only_own = true;
  for (unsigned n = choose.Next(4); n > 0; --n) {
    const unsigned pick = choose.Next(static_cast<unsigned>(std::size(names)));
    found.subkeys.push_back(names[pick]);
    only_own = only_own && pick < 3;
  }
  const bool linked = choose.Next(4) == 0;
  if (linked)
    found.link = choose.Next(2) ? L"Software" : L"Software\\Acme";
  const bool unreadable = choose.Next(8) == 0;
  if (unreadable)
    found.unreadable = L"Software\\Acme";
  const std::wstring record = choose.Next(2) ? L"Software\\Acme" : L"Software\\Wow6432Node\\Acme";
  const bool refused = !app::RefuseRegistryRecordRemoval(L"HKLM", record, L"My App", found).empty();
  if (refused != (linked || unreadable || !only_own))
    std::abort();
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
  CheckControlCharacters(data, size);
  CheckVendorKey(data, size);
  CheckPlacesBeyondTheList(data, size);
  return 0;
}
