#include "app/removal_guard.h"

#include <array>
#include <string_view>

#include "app/name_case.h"
#include "orb/hive_names.h"
#include "platform/extended_path.h"
#include "platform/strings.h"

namespace app {

namespace {

// Names compare as the system compares them, whatever their case.
std::wstring Folded(std::wstring_view text) {
  return FoldNameCase(text);
}

bool IsLetter(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// A folder path reduced to what names the folder: its root ("c:" or "\\server\share") and its segments.
struct NormalPath {
  bool absolute = false;
  std::wstring root;
  std::vector<std::wstring> segments;
};

// Segments after the root, with "." and empty ones dropped and ".." applied (never above the root). Like
// the system, trailing dots and blanks of a segment are ignored.
void AppendSegments(std::wstring_view rest, std::vector<std::wstring>& segments) {
  for (const std::wstring& piece : platform::Split(rest, L'\\')) {
    if (piece == L"..") {
      if (!segments.empty())
        segments.pop_back();
      continue;
    }
    std::wstring_view name(piece);
    while (!name.empty() && (name.back() == L'.' || name.back() == L' '))
      name.remove_suffix(1);
    if (!name.empty())
      segments.push_back(Folded(name));
  }
}

NormalPath Normalise(const std::wstring& path) {
  std::wstring text = platform::Trim(path);
  for (wchar_t& c : text) {
    if (c == L'/')
      c = L'\\';
  }
  const platform::PrefixedPath split = platform::SplitPathPrefix(text);
  if (split.unc)
    text = L"\\\\" + std::wstring(split.rest);
  std::wstring_view view = split.unc ? std::wstring_view(text) : split.rest;
  NormalPath result;
  if (view.size() >= 3 && IsLetter(view[0]) && view[1] == L':' && view[2] == L'\\') {
    result.absolute = true;
    result.root = Folded(view.substr(0, 2));
    AppendSegments(view.substr(3), result.segments);
  } else if (view.size() >= 2 && view[0] == L'\\' && view[1] == L'\\') {
    std::vector<std::wstring> parts;
    AppendSegments(view.substr(2), parts);
    result.absolute = !parts.empty();
    if (result.absolute) {
      result.root = L"\\\\" + parts[0];
      if (parts.size() > 1)
        result.root += L"\\" + parts[1];
      if (parts.size() > 2)
        result.segments.assign(parts.begin() + 2, parts.end());
    }
  }
  return result;
}

// `outer` is `inner` or one of the folders above it.
bool Contains(const NormalPath& outer, const NormalPath& inner) {
  if (outer.root != inner.root || outer.segments.size() > inner.segments.size())
    return false;
  for (size_t i = 0; i < outer.segments.size(); ++i) {
    if (outer.segments[i] != inner.segments[i])
      return false;
  }
  return true;
}

std::wstring Refusal(const std::wstring& what, const std::wstring& why) {
  return L"refusing to delete " + what + L": " + why;
}

// The refusal of a folder, with the name the machine gives it where that is another.
std::wstring RefusalOf(const std::wstring& path, const ResolvedFolder& resolved, const std::wstring& why) {
  const std::wstring& final_path = resolved.final_path;
  const bool renamed = !final_path.empty() && Folded(final_path) != Folded(path);
  return Refusal(renamed ? path + L" (the same folder as " + final_path + L")" : path, why);
}

// `outer` is one of the folders above `inner`.
bool StrictlyContains(const NormalPath& outer, const NormalPath& inner) {
  return Contains(outer, inner) && inner.segments.size() > outer.segments.size();
}

std::wstring ChildRelation(const ProtectedFolder& entry) {
  return L"it is " + entry.children_name + L" (a folder directly inside " + entry.path + L")";
}

// How `folder` stands to a protected place, by spelling: "" when apart.
std::wstring RelationBySpelling(const NormalPath& folder, const ProtectedFolder& entry, const std::wstring& spelling) {
  const NormalPath guarded = Normalise(spelling);
  if (!guarded.absolute)
    return L"";
  if (Contains(folder, guarded)) {
    if (guarded.segments.size() == folder.segments.size())
      return L"it is " + entry.name;
    return L"it contains " + entry.name + L" (" + entry.path + L")";
  }
  if (entry.inside_too && Contains(guarded, folder))
    return L"it is inside " + entry.name + L" (" + entry.path + L")";
  if (!entry.children_name.empty() && folder.segments.size() == guarded.segments.size() + 1 &&
      Contains(guarded, folder)) {
    return ChildRelation(entry);
  }
  return L"";
}

// The path rules and the protected places, for one spelling of the folder.
std::wstring RefusalBySpelling(const std::wstring& path, const std::vector<ProtectedFolder>& protected_folders) {
  const NormalPath folder = Normalise(path);
  if (!folder.absolute)
    return L"it is not an absolute path";
  if (folder.segments.empty())
    return folder.root[0] == L'\\' ? L"it is the root of a share" : L"it is the root of a drive";
  for (const ProtectedFolder& entry : protected_folders) {
    for (const std::wstring* spelling : {&entry.path, &entry.resolved.final_path}) {
      const std::wstring why = spelling->empty() ? L"" : RelationBySpelling(folder, entry, *spelling);
      if (!why.empty())
        return why;
    }
  }
  return L"";
}

bool InChain(const platform::FileIdentity& id, const std::vector<platform::FileIdentity>& chain, size_t from) {
  for (size_t i = from; i < chain.size(); ++i) {
    if (chain[i] == id)
      return true;
  }
  return false;
}

// The same relations by what the folders are on disk, whatever their names.
std::wstring RefusalByIdentity(const ResolvedFolder& resolved, const std::vector<ProtectedFolder>& protected_folders) {
  if (resolved.chain.empty())
    return L"";
  const platform::FileIdentity& self = resolved.chain.front();
  for (const ProtectedFolder& entry : protected_folders) {
    const std::vector<platform::FileIdentity>& guarded = entry.resolved.chain;
    if (guarded.empty())
      continue;
    if (guarded.front() == self)
      return L"it is " + entry.name;
    if (InChain(self, guarded, 1))
      return L"it contains " + entry.name + L" (" + entry.path + L")";
    if (entry.inside_too && InChain(guarded.front(), resolved.chain, 1))
      return L"it is inside " + entry.name + L" (" + entry.path + L")";
    if (!entry.children_name.empty() && resolved.chain.size() > 1 && resolved.chain[1] == guarded.front())
      return ChildRelation(entry);
  }
  return L"";
}

// Under Wine: a folder that resolves to the drive of the Unix root lies outside every drive of its own, in
// the host's own file system. What the folder is decides; only where nothing is there, its spelling.
std::wstring UnixTreeRelation(const std::wstring& path,
                              const ResolvedFolder& resolved,
                              const std::vector<ProtectedFolder>& protected_folders) {
  const NormalPath folder = Normalise(resolved.final_path.empty() ? path : resolved.final_path);
  for (const ProtectedFolder& entry : protected_folders) {
    if (!entry.unix_root)
      continue;
    const NormalPath drive = Normalise(entry.path);
    if (drive.absolute && Contains(drive, folder) && folder.segments.size() > drive.segments.size()) {
      return L"it lies in the Unix file system outside the drives of the Wine prefix (" + entry.path +
             L" shows the Unix root)";
    }
  }
  return L"";
}

// Windows and the Wine prefix also name the one uninstall list below "Microsoft" that holds entries of
// single applications.
constexpr std::array<std::wstring_view, 4> kUninstallList = {L"microsoft", L"windows", L"currentversion", L"uninstall"};

// Namespaces below "Software" that belong to many programs or to the system, never to one application.
constexpr std::array<std::wstring_view, 11> kSharedNamespaces = {
    L"classes",    L"clients", L"microsoft", L"policies", L"registeredapplications", L"wow6432node", L"description",
    L"appdatalow", L"odbc",    L"khronos",   L"wine",
};

bool IsSharedNamespace(const std::wstring& name) {
  for (std::wstring_view shared : kSharedNamespaces) {
    if (name == shared)
      return true;
  }
  return false;
}

// Why a key path below "Software" (its segments after it, folded) is not an application's own, or "".
std::wstring RefusalBelowSoftware(const std::vector<std::wstring>& keys) {
  if (keys.empty())
    return L"other programs share it";
  bool uninstall_list = keys.size() >= kUninstallList.size();
  for (size_t i = 0; uninstall_list && i < kUninstallList.size(); ++i)
    uninstall_list = keys[i] == kUninstallList[i];
  if (uninstall_list) {
    return keys.size() > kUninstallList.size() ? L"" : L"it is the uninstall list, which other programs share";
  }
  if (IsSharedNamespace(keys.front()))
    return L"it lies in \"" + keys.front() + L"\", which other programs or the system share";
  return L"";
}

// What no name of an application's holds: C0 with NUL, DEL, C1 (with U+0085, the next-line character) and
// the line and paragraph separators.
bool IsControlCharacter(wchar_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

size_t FindControlCharacter(std::wstring_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsControlCharacter(text[i]))
      return i;
  }
  return std::wstring_view::npos;
}

std::wstring CodePoint(wchar_t c) {
  static const wchar_t digits[] = L"0123456789ABCDEF";
  const auto value = static_cast<unsigned>(c);
  std::wstring text = L"U+";
  for (int shift = 12; shift >= 0; shift -= 4)
    text.push_back(digits[(value >> shift) & 15]);
  return text;
}

// `text` for a message: each control character written as "<U+0000>", so that the line stays one line and
// shows what is there.
std::wstring Shown(std::wstring_view text) {
  std::wstring out;
  for (wchar_t c : text)
    out += IsControlCharacter(c) ? L"<" + CodePoint(c) + L">" : std::wstring(1, c);
  return out;
}

// The first control character of `text` as "U+0000", or "" when it holds none.
std::wstring ControlCharacterIn(std::wstring_view text) {
  const size_t at = FindControlCharacter(text);
  return at == std::wstring_view::npos ? L"" : CodePoint(text[at]);
}

// The keys of a record's path, folded; empty pieces name no key.
std::vector<std::wstring> FoldedKeys(const std::wstring& record) {
  std::vector<std::wstring> keys;
  for (const std::wstring& piece : platform::Split(record, L'\\')) {
    if (!piece.empty())
      keys.push_back(Folded(piece));
  }
  return keys;
}

// "Software\<vendor>" or "Software\Wow6432Node\<vendor>": a key where a vendor may keep several products.
bool IsVendorKey(const std::vector<std::wstring>& keys) {
  return keys.size() == 2 || (keys.size() == 3 && keys[1] == L"wow6432node");
}

}  // namespace

std::wstring RefuseFolderRemoval(const std::wstring& path,
                                 const std::vector<ProtectedFolder>& protected_folders,
                                 const ResolvedFolder& resolved) {
  if (platform::Trim(path).empty())
    return L"refusing to delete a folder: the path is empty";
  if (const std::wstring control = ControlCharacterIn(path); !control.empty())
    return Refusal(Shown(path), L"it holds the control character " + control);
  std::wstring why = RefusalBySpelling(path, protected_folders);
  if (!why.empty())
    return Refusal(path, why);
  const std::wstring& final_path = resolved.final_path;
  why = final_path.empty() ? L"" : RefusalBySpelling(final_path, protected_folders);
  if (why.empty())
    why = RefusalByIdentity(resolved, protected_folders);
  if (why.empty())
    why = UnixTreeRelation(path, resolved, protected_folders);
  if (why.empty())
    return L"";
  return RefusalOf(path, resolved, why);
}

std::wstring RefuseContainingForeignFolder(const std::wstring& path,
                                           const ResolvedFolder& resolved,
                                           const std::vector<ForeignFolder>& foreign) {
  std::vector<NormalPath> folder = {Normalise(path)};
  if (!resolved.final_path.empty())
    folder.push_back(Normalise(resolved.final_path));
  for (const ForeignFolder& other : foreign) {
    bool contains = !resolved.chain.empty() && InChain(resolved.chain.front(), other.resolved.chain, 1);
    for (const std::wstring* spelling : {&other.path, &other.resolved.final_path}) {
      const NormalPath inner = Normalise(*spelling);
      for (const NormalPath& outer : folder)
        contains = contains || (inner.absolute && StrictlyContains(outer, inner));
    }
    if (contains)
      return RefusalOf(path, resolved,
                       L"it contains another application's folder " + other.path + L" (" + other.whose + L")");
  }
  return L"";
}

bool IsSameFileOrFolder(const std::wstring& a,
                        const ResolvedFolder& resolved_a,
                        const std::wstring& b,
                        const ResolvedFolder& resolved_b) {
  if (!resolved_a.chain.empty() && !resolved_b.chain.empty())
    return resolved_a.chain.front() == resolved_b.chain.front();
  const NormalPath one = Normalise(resolved_a.final_path.empty() ? a : resolved_a.final_path);
  const NormalPath other = Normalise(resolved_b.final_path.empty() ? b : resolved_b.final_path);
  return one.absolute && other.absolute && one.root == other.root && one.segments == other.segments;
}

// `inner` lies strictly inside `outer`: by identity where both are known, else by spelling.
bool LiesInside(const std::wstring& inner,
                const ResolvedFolder& inner_resolved,
                const std::wstring& outer,
                const ResolvedFolder& outer_resolved) {
  if (!inner_resolved.chain.empty() && !outer_resolved.chain.empty())
    return InChain(outer_resolved.chain.front(), inner_resolved.chain, 1);
  const NormalPath one = Normalise(inner_resolved.final_path.empty() ? inner : inner_resolved.final_path);
  const NormalPath other = Normalise(outer_resolved.final_path.empty() ? outer : outer_resolved.final_path);
  return one.absolute && other.absolute && StrictlyContains(other, one);
}

bool LiesDirectlyIn(const std::wstring& file,
                    const ResolvedFolder& file_resolved,
                    const std::wstring& folder,
                    const ResolvedFolder& folder_resolved) {
  if (file_resolved.chain.size() > 1 && !folder_resolved.chain.empty())
    return file_resolved.chain[1] == folder_resolved.chain.front();
  NormalPath parent = Normalise(file_resolved.final_path.empty() ? file : file_resolved.final_path);
  if (!parent.absolute || parent.segments.empty())
    return false;
  parent.segments.pop_back();
  const NormalPath other = Normalise(folder_resolved.final_path.empty() ? folder : folder_resolved.final_path);
  return other.absolute && parent.root == other.root && parent.segments == other.segments;
}

std::wstring RefuseRegistryRecordRemoval(const std::wstring& hive, const std::wstring& record) {
  const std::vector<std::wstring> keys = FoldedKeys(record);
  const orb::HiveValue root = orb::StringToHive(hive, orb::kHiveCurrentUser);
  const std::wstring what = L"the registry key \"" + orb::HiveToString(root) + L"\\" + Shown(record) + L"\"";
  if (const std::wstring control = ControlCharacterIn(record); !control.empty())
    return Refusal(what, L"it holds the control character " + control);
  // Such a hive name names no hive, and the current user's would be taken in its place.
  if (const std::wstring control = ControlCharacterIn(hive); !control.empty())
    return Refusal(what, L"its hive name \"" + Shown(hive) + L"\" holds the control character " + control);
  if (root != orb::kHiveCurrentUser && root != orb::kHiveLocalMachine)
    return Refusal(what, L"only keys of the current user or of the machine can be an application's");
  if (keys.empty())
    return Refusal(what, L"it names no key below the hive");
  if (keys.front() != L"software")
    return Refusal(what, L"only keys below \"Software\" can be an application's");
  if (keys.size() == 1)
    return Refusal(what, L"it is a top-level key of the hive");
  // The 32-bit view of the machine's keys follows the same rules.
  size_t first = 1;
  if (keys[1] == L"wow6432node")
    first = 2;
  const std::wstring why = RefusalBelowSoftware(std::vector<std::wstring>(keys.begin() + first, keys.end()));
  return why.empty() ? L"" : Refusal(what, why);
}

std::wstring RefuseRegistryRecordRemoval(const std::wstring& hive,
                                         const std::wstring& record,
                                         const std::wstring& app_name,
                                         const RegistryKeyFacts& found) {
  std::wstring why = RefuseRegistryRecordRemoval(hive, record);
  if (!why.empty())
    return why;
  const std::wstring root = orb::HiveToString(orb::StringToHive(hive, orb::kHiveCurrentUser));
  const std::wstring what = L"the registry key \"" + root + L"\\" + record + L"\"";
  // A link leads elsewhere, and a key of another name would go in its place.
  if (!found.link.empty()) {
    return Refusal(what,
                   L"\"" + root + L"\\" + Shown(found.link) + L"\" is a registry link to " + Shown(found.link_target));
  }
  // What cannot be opened cannot be judged, and the deletion's path passes through it all the same.
  if (!found.unreadable.empty())
    return Refusal(what, L"\"" + root + L"\\" + Shown(found.unreadable) + L"\" on its way cannot be examined");
  if (!found.exists || !IsVendorKey(FoldedKeys(record)))
    return L"";
  const std::wstring own = Folded(app_name);
  for (const std::wstring& subkey : found.subkeys) {
    if (Folded(subkey) != own) {
      return Refusal(what, L"it holds \"" + Shown(subkey) +
                               L"\", which is not this application's key: the vendor's other products share it");
    }
  }
  return L"";
}

std::wstring RefuseReportValues(const AppOptions& options) {
  const std::pair<const wchar_t*, const std::wstring*> values[] = {
      {L"Name", &options.AppName},
      {L"Install Path", &options.InstallPath},
      {L"Data Path", &options.AppDataPath},
      {L"Executable", &options.ExeLocation},
      {L"Registry Record", &options.RegistryRecord},
      {L"Registry HIVE", &options.RegistryHIVE},
  };
  for (const auto& [key, value] : values) {
    if (const std::wstring control = ControlCharacterIn(*value); !control.empty()) {
      return L"refusing to delete what the report names: its \"" + std::wstring(key) +
             L"\" holds the control character " + control + L" (\"" + Shown(*value) + L"\")";
    }
  }
  return L"";
}

bool SameFileName(const std::wstring& a, const std::wstring& b) {
  return Folded(a) == Folded(b);
}

std::wstring RefuseDataFolderPlace(const std::wstring& path,
                                   const ResolvedFolder& resolved,
                                   const std::wstring& install_path,
                                   const ResolvedFolder& install,
                                   const std::vector<std::pair<std::wstring, ResolvedFolder>>& data_roots) {
  if (IsSameFileOrFolder(path, resolved, install_path, install) || LiesInside(path, resolved, install_path, install))
    return L"";
  for (const auto& [root, root_resolved] : data_roots) {
    if (!root.empty() && LiesInside(path, resolved, root, root_resolved))
      return L"";
  }
  return RefusalOf(path, resolved,
                   L"a data folder lies in the install folder or in a folder of application data, and this one "
                   L"lies in neither");
}

}  // namespace app
