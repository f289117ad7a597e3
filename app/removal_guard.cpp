#include "app/removal_guard.h"

#include <array>
#include <string_view>

#include "platform/strings.h"

namespace app {

namespace {

// Windows compares file and key names without regard to case beyond ASCII too; this covers the Latin,
// Greek and Cyrillic letters that user and folder names are written in.
wchar_t FoldCase(wchar_t c) {
  if (c >= L'A' && c <= L'Z')
    return static_cast<wchar_t>(c + 32);
  if (c < 0xC0)
    return c;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) {
    return static_cast<wchar_t>(c + 32);
  }
  if (c >= 0x400 && c <= 0x40F)
    return static_cast<wchar_t>(c + 80);
  const bool paired = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177) || (c >= 0x460 && c <= 0x481) ||
                      (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F);
  if (paired && c % 2 == 0)
    return static_cast<wchar_t>(c + 1);
  const bool paired_odd = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if (paired_odd && c % 2 == 1)
    return static_cast<wchar_t>(c + 1);
  return c;
}

std::wstring Folded(std::wstring_view text) {
  std::wstring out(text);
  for (wchar_t& c : out)
    c = FoldCase(c);
  return out;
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
  std::wstring_view view(text);
  if (view.size() >= 4 && view[0] == L'\\' && (view[1] == L'\\' || view[1] == L'?') &&
      (view[2] == L'?' || view[2] == L'.') && view[3] == L'\\') {
    view.remove_prefix(4);
    if (view.size() >= 4 && platform::EqualsIgnoreAsciiCase(view.substr(0, 4), L"UNC\\")) {
      text = L"\\\\" + std::wstring(view.substr(4));
      view = text;
    }
  }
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

// Keys that many programs share: deleting one would take other programs' settings with it.
constexpr std::array<std::wstring_view, 22> kSharedKeys = {
    L"software\\classes",
    L"software\\clients",
    L"software\\microsoft",
    L"software\\microsoft\\windows",
    L"software\\microsoft\\windows\\currentversion",
    L"software\\microsoft\\windows\\currentversion\\uninstall",
    L"software\\microsoft\\windows\\currentversion\\run",
    L"software\\microsoft\\windows\\currentversion\\runonce",
    L"software\\microsoft\\windows\\currentversion\\app paths",
    L"software\\microsoft\\windows\\currentversion\\explorer",
    L"software\\microsoft\\windows nt",
    L"software\\microsoft\\windows nt\\currentversion",
    L"software\\policies",
    L"software\\wow6432node",
    L"software\\wow6432node\\classes",
    L"software\\wow6432node\\microsoft",
    L"software\\wow6432node\\microsoft\\windows",
    L"software\\wow6432node\\microsoft\\windows\\currentversion",
    L"software\\wow6432node\\microsoft\\windows\\currentversion\\uninstall",
    L"system\\currentcontrolset",
    L"system\\currentcontrolset\\services",
    L"system\\currentcontrolset\\control",
};

}  // namespace

std::wstring RefuseFolderRemoval(const std::wstring& path, const std::vector<ProtectedFolder>& protected_folders) {
  if (platform::Trim(path).empty())
    return L"refusing to delete a folder: the path is empty";
  const NormalPath folder = Normalise(path);
  if (!folder.absolute)
    return Refusal(path, L"it is not an absolute path");
  if (folder.segments.empty()) {
    return Refusal(path, folder.root[0] == L'\\' ? L"it is the root of a share" : L"it is the root of a drive");
  }
  for (const ProtectedFolder& entry : protected_folders) {
    const NormalPath guarded = Normalise(entry.path);
    if (!guarded.absolute || !Contains(folder, guarded))
      continue;
    if (guarded.segments.size() == folder.segments.size())
      return Refusal(path, L"it is " + entry.name);
    return Refusal(path, L"it contains " + entry.name + L" (" + entry.path + L")");
  }
  return L"";
}

std::wstring RefuseRegistryRecordRemoval(const std::wstring& record) {
  std::vector<std::wstring> keys;
  for (const std::wstring& piece : platform::Split(record, L'\\')) {
    if (!piece.empty())
      keys.push_back(Folded(piece));
  }
  const std::wstring what = L"the registry key \"" + record + L"\"";
  if (keys.empty())
    return Refusal(what, L"it names no key below the hive");
  if (keys.size() == 1)
    return Refusal(what, L"it is a top-level key of the hive");
  std::wstring joined = keys[0];
  for (size_t i = 1; i < keys.size(); ++i)
    joined += L"\\" + keys[i];
  for (std::wstring_view shared : kSharedKeys) {
    if (joined == shared)
      return Refusal(what, L"other programs share it");
  }
  return L"";
}

}  // namespace app
