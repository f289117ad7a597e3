#pragma once
// An in-memory disk: files, folders, their identities and other names, and every deletion and copy made on
// it, recorded.

#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/host_files.h"
#include "platform/os_error.h"
#include "platform/strings.h"
#include "platform/tree_leftovers.h"

namespace app::testing {

class FakeFiles : public virtual HostFiles {
 public:
  void AddFile(const std::wstring& path, std::string content = "") {
    files[Key(path)] = std::move(content);
    for (std::wstring folder = Parent(path); !folder.empty(); folder = Parent(folder))
      folders.insert(Key(folder));
  }
  void AddFolder(const std::wstring& path) {
    for (std::wstring folder = path; !folder.empty(); folder = Parent(folder))
      folders.insert(Key(folder));
  }
  bool HasFile(const std::wstring& path) const { return files.count(Key(path)) > 0; }
  bool HasFolder(const std::wstring& path) const { return folders.count(Key(path)) > 0; }

  static std::wstring Key(std::wstring path) {
    while (path.size() > 3 && path.back() == L'\\')
      path.pop_back();
    return platform::LowerAscii(path);
  }
  static std::wstring Parent(const std::wstring& path) {
    const size_t at = path.find_last_of(L'\\');
    if (at == std::wstring::npos || at < 3)
      return L"";
    return path.substr(0, at);
  }

  bool FileExists(const std::wstring& path) override { return HasFile(Resolved(FullPath(path))); }
  bool DirectoryExists(const std::wstring& path) override { return !path.empty() && HasFolder(path); }
  std::vector<std::wstring> ListWorkingFolder() override {
    if (listing_fails)
      throw std::runtime_error("the working folder cannot be listed");
    return working_folder;
  }
  ReportBytes ReadReportBytes(const std::wstring& path) override {
    const std::wstring key = Key(FullPath(path));
    if (const auto refused = unreadable.find(key); refused != unreadable.end())
      return {std::nullopt, refused->second};
    if (const auto found = files.find(key); found != files.end())
      return {found->second, L""};
    return {std::nullopt, HasFolder(key) ? L"it is a folder" : L"The system cannot find the file specified."};
  }
  // A file that is there but cannot be read, and the reason the reader gives.
  void MakeUnreadable(const std::wstring& path, const std::wstring& reason) {
    AddFile(path);
    unreadable[Key(path)] = reason;
  }
  std::wstring DecodeAnsi(std::string_view bytes) override { return platform::Utf8ToWide(bytes); }
  std::wstring FullPath(const std::wstring& path) override {
    if (path.size() > 1 && (path[1] == L':' || path[0] == L'\\'))
      return path;
    std::wstring relative = path;
    if (platform::StartsWith(relative, L".\\"))
      relative.erase(0, 2);
    return working_directory + L"\\" + relative;
  }
  std::wstring FinalPath(const std::wstring& path) override {
    const std::wstring full = Resolved(FullPath(path));
    return HasFile(full) || HasFolder(full) ? full : L"";
  }
  // Each file or folder is one thing until it is replaced, whatever name (an alias) reaches it.
  platform::FileIdentity IdentityOf(const std::wstring& path) override {
    const std::wstring key = Key(Resolved(FullPath(path)));
    if (!HasFile(key) && !HasFolder(key))
      return {};
    return {1, IdentityNumber(key), true};
  }
  // The number of the thing at `key`, given when first asked for; never one given before.
  uint64_t IdentityNumber(const std::wstring& key) {
    const auto [found, added] = identities.try_emplace(key, next_identity);
    if (added)
      ++next_identity;
    return found->second;
  }
  // Another file in the same place: same name, another identity.
  void ReplaceFile(const std::wstring& path) {
    AddFile(path, "replaced");
    identities.erase(Key(path));
  }
  void DeleteOneFile(const std::wstring& path) override {
    if (locked.count(Key(path)))
      throw platform::OsError(L"Cannot delete " + path + L": it is in use", 32);
    if (files.erase(Key(path)) == 0)
      throw platform::OsError(L"Cannot delete " + path + L": not found", 2);
    deleted.push_back(path);
  }
  void DeleteTree(const std::wstring& folder) override {
    const std::wstring prefix = Key(folder) + L"\\";
    // Everything else goes; the locked files and their folders stay.
    const std::set<std::wstring> held = LockedBelow(prefix, {});
    EraseBelow(prefix, held);
    if (!held.empty())
      ThrowLeft(folder, held);
    folders.erase(Key(folder));
    deleted.push_back(folder);
  }
  void DeleteTreeExcept(const std::wstring& folder, const std::vector<std::wstring>& kept) override {
    const std::wstring prefix = Key(folder) + L"\\";
    std::set<std::wstring> keep;
    std::wstring named;
    for (const std::wstring& file : kept) {
      keep.insert(Key(file));
      named += (named.empty() ? L"" : L", ") + file;
    }
    const std::set<std::wstring> held = LockedBelow(prefix, keep);
    keep.insert(held.begin(), held.end());
    EraseBelow(prefix, keep);
    if (!held.empty())
      ThrowLeft(folder, held);
    deleted.push_back(folder + L" but " + named);
  }
  void CopyOneFile(const std::wstring& from, const std::wstring& to) override {
    if (copy_fails)
      throw platform::OsError(L"Access is denied.", 5);
    if (HasFile(to))
      throw platform::OsError(L"The file exists.", 80);
    AddFile(to, files[Key(from)]);
    copies.push_back({from, to});
  }

  // Another name of a file (an 8.3 name, a link) and what it leads to.
  void AddAlias(const std::wstring& alias, const std::wstring& target) { aliases[Key(alias)] = target; }
  std::wstring Resolved(const std::wstring& path) const {
    const auto found = aliases.find(Key(path));
    return found == aliases.end() ? path : found->second;
  }

  std::wstring working_directory = L"C:\\Users\\u\\Downloads";
  bool copy_fails = false;
  bool listing_fails = false;
  std::map<std::wstring, std::string> files;
  std::set<std::wstring> folders;
  std::set<std::wstring> locked;
  // Why a locked file stays, where it is not that it is in use (a link the deletion refused, ...).
  std::map<std::wstring, platform::LeftCause> left_causes;
  std::map<std::wstring, std::wstring> unreadable;
  std::map<std::wstring, std::wstring> aliases;
  std::map<std::wstring, uint64_t> identities;
  uint64_t next_identity = 1;
  std::vector<std::wstring> working_folder;
  std::vector<std::wstring> deleted;
  std::vector<std::pair<std::wstring, std::wstring>> copies;

 private:
  std::set<std::wstring> LockedBelow(const std::wstring& prefix, const std::set<std::wstring>& kept) const {
    std::set<std::wstring> held;
    for (const auto& path : locked) {
      if (platform::StartsWith(path, prefix) && kept.count(path) == 0)
        held.insert(path);
    }
    return held;
  }
  // As the real deletion does: every file left, for its cause, then each folder that holds one, up to `folder`.
  [[noreturn]] void ThrowLeft(const std::wstring& folder, const std::set<std::wstring>& held) {
    std::vector<platform::LeftItem> left;
    std::set<std::wstring> holding;
    for (const std::wstring& path : held) {
      const auto cause = left_causes.find(path);
      left.push_back({path,
                      false,
                      cause == left_causes.end() ? platform::LeftCause::InUse : cause->second,
                      {1, IdentityNumber(path), true}});
      for (std::wstring above = Parent(path); above.size() >= Key(folder).size(); above = Parent(above))
        holding.insert(above);
    }
    for (auto it = holding.rbegin(); it != holding.rend(); ++it)
      left.push_back({*it, true, platform::LeftCause::HoldsItems, {1, IdentityNumber(*it), true}});
    const std::wstring first = L"Cannot delete " + *held.begin() + L": it is in use";
    throw platform::TreeNotDeleted(platform::WithLeftCount(first, left.size()), 32, first, std::move(left));
  }
  void EraseBelow(const std::wstring& prefix, const std::set<std::wstring>& keep) {
    for (auto it = files.begin(); it != files.end();)
      it = (platform::StartsWith(it->first, prefix) && keep.count(it->first) == 0) ? files.erase(it) : std::next(it);
    for (auto it = folders.begin(); it != folders.end();) {
      bool above_kept = false;
      for (const std::wstring& kept : keep)
        above_kept = above_kept || platform::StartsWith(kept, *it + L"\\");
      it = (platform::StartsWith(*it, prefix) && !above_kept) ? folders.erase(it) : std::next(it);
    }
  }
};

// A fake whose answers depend on the disk reaches it through this; the composed host answers with itself,
// so that a copy of the host keeps reaching its own disk.
class OnFakeDisk {
 public:
  virtual ~OnFakeDisk() = default;

 protected:
  virtual FakeFiles& Disk() = 0;
};

}  // namespace app::testing
