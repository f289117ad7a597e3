#pragma once
// What a path names on disk: where it leads once every link on the way is followed, and the identity of
// that file or folder. Two names of one folder (a second drive letter, a link, an 8.3 name, a share of
// the same disk) resolve to the same final path or the same identity.

#include <map>
#include <string>
#include <vector>

#include "platform/file_identity.h"

namespace platform {

struct ResolvedPath {
  std::wstring final_path;  // without the "\\?\" prefix; "" when nothing is there
  FileIdentity identity;
};

ResolvedPath ResolvePath(const std::wstring& path);

// What ResolvePath tells, but with the index alone: the volume, which under Wine costs a round trip to its
// mount manager, is not asked. Two names of one folder show the same index, so where the indexes differ
// the identities do too.
struct IndexedPath {
  std::wstring final_path;  // as ResolvePath gives it
  std::uint64_t index = 0;
  bool opened = false;       // the path could be opened (ResolvePath could have told its identity)
  bool index_known = false;  // the index was told
};

IndexedPath ResolvePathIndex(const std::wstring& path);

// The index of an open file or folder (a HANDLE) on its volume, without asking for the volume; false when
// the system does not tell it.
bool IndexOfHandle(void* handle, std::uint64_t& index);

// The final path of an open file or folder (a HANDLE), without the "\\?\" prefix; "" when unknown.
std::wstring FinalPathOfHandle(void* handle);

// The identities of a folder and of each folder above it. Where a drive is itself a folder of another
// drive (a subst drive, Wine's drives on the Unix tree), the chain goes on through that folder. Folders
// share their ancestors, so what was found once is kept for the next folder asked about.
class FolderChains {
 public:
  std::vector<FileIdentity> Of(const std::wstring& final_path);

  // The indexes of the same folders, walked the same way: where Of would stop at a folder that cannot be
  // opened, this stops too, and a folder whose index is not told is an entry without one. Every identity
  // that Of gives has its index here, at the same place.
  std::vector<IndexedPath> IndexesOf(const std::wstring& final_path);

 private:
  std::wstring FolderAbove(const std::wstring& final_path);
  template <class Entry, class Look>
  std::vector<Entry> Walk(const std::wstring& final_path, std::map<std::wstring, std::vector<Entry>>& known, Look look);
  std::map<std::wstring, std::vector<FileIdentity>> known_;
  std::map<std::wstring, std::vector<IndexedPath>> known_indexes_;
  std::map<std::wstring, std::wstring> behind_drive_;
};

}  // namespace platform
