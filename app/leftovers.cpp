#include "app/leftovers.h"

#include <algorithm>
#include <set>

#include "app/removal_guard.h"
#include "app/run_log.h"

namespace app {

namespace {

using platform::LeftCause;
using platform::LeftItem;

size_t DepthOf(const std::wstring& path) {
  return static_cast<size_t>(std::count(path.begin(), path.end(), L'\\'));
}

// 0 files in use, 1 other files, 2 folders.
int ReadingRank(const LeftItem& item) {
  if (item.folder)
    return 2;
  return item.cause == LeftCause::InUse ? 0 : 1;
}

// The deletion names what it left below the folder it was given: the guard's rules by spelling apply.
bool LiesIn(const std::wstring& path, const std::wstring& folder) {
  return LiesInside(path, {}, folder, {});
}

bool IsTheFolder(const std::wstring& path, const std::wstring& folder) {
  return IsSameFileOrFolder(path, {}, folder, {});
}

// A data folder inside the install folder is left by both deletions: each item is one item.
bool Seen(std::vector<std::wstring>& seen, const std::wstring& path) {
  if (std::any_of(seen.begin(), seen.end(), [&path](const std::wstring& known) { return SameFileName(known, path); }))
    return true;
  seen.push_back(path);
  return false;
}

std::vector<LeftItem> UniqueItems(const std::vector<LeftTree>& trees) {
  std::vector<LeftItem> items;
  std::vector<std::wstring> seen;
  for (const LeftTree& tree : trees) {
    for (const LeftItem& item : tree.left) {
      if (!Seen(seen, item.path))
        items.push_back(item);
    }
  }
  return items;
}

std::wstring Plural(size_t count, const wchar_t* one, const wchar_t* many) {
  return std::to_wstring(count) + L" " + (count == 1 ? one : many);
}

}  // namespace

std::vector<LeftItem> InReadingOrder(const std::vector<LeftTree>& trees) {
  std::vector<LeftItem> items = UniqueItems(trees);
  std::stable_sort(items.begin(), items.end(), [](const LeftItem& a, const LeftItem& b) {
    if (ReadingRank(a) != ReadingRank(b))
      return ReadingRank(a) < ReadingRank(b);
    return a.folder && DepthOf(a.path) > DepthOf(b.path);
  });
  return items;
}

std::vector<std::wstring> FilesInUse(const std::vector<LeftTree>& trees) {
  std::vector<std::wstring> files;
  for (const LeftItem& item : UniqueItems(trees)) {
    if (!item.folder && item.cause == LeftCause::InUse)
      files.push_back(item.path);
  }
  return files;
}

std::wstring LeftItemsText(const std::vector<LeftTree>& trees, const std::wstring& separator, size_t shown) {
  const std::vector<LeftItem> items = InReadingOrder(trees);
  if (items.empty())
    return L"";
  std::wstring text = items.size() == 1 ? L"1 item was left:" : std::to_wstring(items.size()) + L" items were left";
  if (items.size() > 1)
    text += items.size() > shown ? L", among them:" : L":";
  for (size_t i = 0; i < items.size() && i < shown; ++i) {
    text += (i == 0 ? separator : L"," + separator) + L"\"" + OneLineText(items[i].path) + L"\"";
    if (items[i].cause == LeftCause::InUse)
      text += L" (in use)";
  }
  if (items.size() > shown)
    text += L" and " + std::to_wstring(items.size() - shown) + L" more";
  return text + L".";
}

std::wstring HoldersText(const std::vector<LeftTree>& trees, const std::vector<FileHolder>& holders) {
  if (FilesInUse(trees).empty())
    return L"";
  if (holders.empty())
    return L"No program that holds them is known.";
  std::wstring text = L"Held by ";
  std::set<unsigned long> named;
  for (const FileHolder& holder : holders) {
    if (!named.insert(holder.process_id).second)
      continue;
    if (named.size() > 1)
      text += L", ";
    text += (holder.name.empty() ? L"" : OneLineText(holder.name) + L" ") + L"(process " +
            std::to_wstring(holder.process_id) + L")";
  }
  return text + L".";
}

std::wstring RestartRefusal(const std::vector<LeftTree>& trees) {
  for (const LeftTree& tree : trees) {
    bool has_folder = false;
    for (const LeftItem& item : tree.left) {
      const bool own_folder = item.folder && IsTheFolder(item.path, tree.folder);
      has_folder = has_folder || (own_folder && item.identity.known);
      if (!own_folder && !LiesIn(item.path, tree.folder))
        return L"\"" + OneLineText(item.path) + L"\" is not inside \"" + OneLineText(tree.folder) + L"\"";
      const bool waits = item.cause == LeftCause::InUse || (item.folder && item.cause == LeftCause::HoldsItems);
      if (!waits)
        return L"\"" + OneLineText(item.path) + L"\" is not only in use";
    }
    if (!has_folder)
      return L"what \"" + OneLineText(tree.folder) + L"\" was cannot be told";
  }
  return L"";
}

std::vector<platform::RestartRemoval> RestartPlan(const std::vector<LeftTree>& trees) {
  std::vector<platform::RestartRemoval> plan;
  std::vector<std::wstring> seen;
  for (const LeftTree& tree : trees) {
    platform::FileIdentity root;
    for (const LeftItem& item : tree.left) {
      if (item.folder && IsTheFolder(item.path, tree.folder))
        root = item.identity;
    }
    for (const LeftItem& item : tree.left) {
      if (!Seen(seen, item.path))
        plan.push_back({tree.folder, root, item});
    }
  }
  std::stable_sort(plan.begin(), plan.end(), [](const auto& a, const auto& b) {
    if (a.item.folder != b.item.folder)
      return !a.item.folder;
    return a.item.folder && DepthOf(a.item.path) > DepthOf(b.item.path);
  });
  return plan;
}

std::wstring AtRestartText(const std::vector<LeftTree>& trees) {
  size_t files = 0;
  size_t folders = 0;
  for (const LeftItem& item : UniqueItems(trees))
    ++(item.folder ? folders : files);
  std::wstring text = files > 0 ? Plural(files, L"file in use", L"files in use") : L"";
  if (folders > 0)
    text += (text.empty() ? L"" : L" and ") + Plural(folders, L"folder", L"folders");
  return text + (files + folders == 1 ? L" is" : L" are") + L" removed when the computer restarts.";
}

std::wstring BreakLongPaths(const std::wstring& text,
                            int width,
                            const std::function<int(const std::wstring&)>& measure) {
  std::wstring out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.size(), text.find_first_of(L" \r\n", start));
    std::wstring word = text.substr(start, end - start);
    // Broken after the last backslash that still fits, again and again; a piece without one stays whole.
    while (measure(word) > width) {
      size_t cut = std::wstring::npos;
      for (size_t at = word.find(L'\\'); at != std::wstring::npos && at + 1 < word.size();
           at = word.find(L'\\', at + 1)) {
        if (measure(word.substr(0, at + 1)) > width && cut != std::wstring::npos)
          break;
        cut = at + 1;
      }
      if (cut == std::wstring::npos)
        break;
      out += word.substr(0, cut) + L"\n";
      word.erase(0, cut);
    }
    out += word;
    if (end >= text.size())
      break;
    out += text[end];
    start = end + 1;
  }
  return out;
}

}  // namespace app
