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

// The final path of an open file or folder (a HANDLE), without the "\\?\" prefix; "" when unknown.
std::wstring FinalPathOfHandle(void* handle);

// The identities of a folder and of each folder above it. Where a drive is itself a folder of another
// drive (a subst drive, Wine's drives on the Unix tree), the chain goes on through that folder. Folders
// share their ancestors, so what was found once is kept for the next folder asked about.
class FolderChains {
 public:
  std::vector<FileIdentity> Of(const std::wstring& final_path);

 private:
  std::wstring FolderAbove(const std::wstring& final_path);
  std::map<std::wstring, std::vector<FileIdentity>> known_;
  std::map<std::wstring, std::wstring> behind_drive_;
};

}  // namespace platform
