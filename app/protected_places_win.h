#pragma once
// The machine's protected places, found and resolved only as far as the folder being judged needs them.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/protected_folders_win.h"
#include "app/removal_guard.h"
#include "platform/file_identity.h"
#include "platform/final_path_win.h"

namespace app {

// Refuses exactly the folders that RefuseFolderRemovalHere refuses with the whole list of
// StandardProtectedFolders, at a fraction of its cost. The places that need no known folder are weighed
// first, by their spelling alone and then as resolved; the known folders (a list from COM) are asked for
// only when those let the folder pass. A place is resolved by its final path and its index alone; its
// identities (which cost Wine a round trip to its mount manager each) are asked only where an index of it
// or of a folder above it is one of the judged folder's own, since identities with other indexes cannot be
// the same. Whatever was found is kept for the run, as the whole list would be.
class ProtectedPlaces {
 public:
  // Why `path` must not be deleted, or "" when it may.
  std::wstring Refusal(const std::wstring& path);
  // The same, with the judged folder's identities taken through `chains` (a check's, shared with its other
  // questions).
  std::wstring Refusal(const std::wstring& path, platform::FolderChains& chains);

  // Whether a folder of `identity` is one of the places (the identity each resolves to), as the tree's
  // deletion asks of every folder it reaches. A place that no longer shows the index it had when it was
  // weighed is taken to be that folder: in doubt, it is spared.
  bool IsPlace(const platform::FileIdentity& identity);

 private:
  struct Resolution {
    bool looked = false;
    platform::IndexedPath own;                                  // the place as its own path reaches it
    std::optional<std::vector<platform::IndexedPath>> indexes;  // its final path and the folders above it
    std::optional<std::vector<platform::FileIdentity>> chain;   // their identities, asked where they matter
  };

  std::wstring Judge(const std::wstring& path,
                     const ResolvedFolder& target,
                     const std::vector<ProtectedFolder>& candidates);
  ResolvedFolder ResolvedFor(const std::wstring& place, const ResolvedFolder& target);
  Resolution& Looked(const std::wstring& place);
  const std::vector<platform::IndexedPath>& Indexes(Resolution& resolution);
  const std::vector<platform::FileIdentity>& Chain(Resolution& resolution);
  const std::vector<ProtectedFolder>& AllCandidates();

  std::optional<std::vector<ProtectedFolder>> without_known_;
  std::optional<std::vector<ProtectedFolder>> all_;
  std::map<std::wstring, Resolution> resolutions_;
  std::optional<std::vector<Resolution*>> every_place_;  // into resolutions_, for the deletion's many questions
  platform::FolderChains chains_;
};

}  // namespace app
