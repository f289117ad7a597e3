#include "app/protected_places_win.h"

namespace app {

namespace {

// Whether the identities of a place's chain (`indexes`: the place first, then each folder above it) can
// relate to the judged folder's (`target`: the same). The guard relates them in four ways: the place is the
// folder, the folder lies inside the place, the folder lies directly inside it, or the place lies inside the
// folder. Each needs two equal identities, and so two equal indexes: the place's own among the folder's
// chain, or the folder's own among the folders above the place. An index that was not told may be any.
bool CouldRelate(const std::vector<platform::IndexedPath>& indexes, const std::vector<platform::FileIdentity>& target) {
  if (indexes.empty() || target.empty())
    return false;
  for (const platform::IndexedPath& entry : indexes) {
    if (!entry.index_known)
      return true;
  }
  for (const platform::FileIdentity& folder : target) {
    if (folder.known && folder.index == indexes.front().index)
      return true;
  }
  if (!target.front().known)
    return false;
  for (size_t i = 1; i < indexes.size(); ++i) {
    if (indexes[i].index == target.front().index)
      return true;
  }
  return false;
}

}  // namespace

std::wstring ProtectedPlaces::Refusal(const std::wstring& path) {
  platform::FolderChains chains;
  return Refusal(path, chains);
}

std::wstring ProtectedPlaces::Refusal(const std::wstring& path, platform::FolderChains& chains) {
  const ResolvedFolder target = ResolveFolder(path, chains);
  if (!without_known_)
    without_known_ = ProtectedFolderCandidates(nullptr);
  const std::wstring why = Judge(path, target, *without_known_);
  if (!why.empty())
    return why;
  // Merged with the known folders, a place may guard more than it did alone: the whole list is weighed again.
  return Judge(path, target, AllCandidates());
}

bool ProtectedPlaces::IsPlace(const platform::FileIdentity& identity) {
  if (!identity.known)
    return false;
  if (!every_place_) {
    every_place_.emplace();
    for (const ProtectedFolder& place : AllCandidates()) {
      Resolution& resolution = Looked(place.path);
      if (!resolution.own.final_path.empty())
        every_place_->push_back(&resolution);
    }
  }
  for (Resolution* place : *every_place_) {
    Resolution& resolution = *place;
    const std::vector<platform::IndexedPath>& indexes = Indexes(resolution);
    if (indexes.empty())
      continue;
    const platform::IndexedPath& weighed = indexes.front();
    if (weighed.index_known && weighed.index != identity.index)
      continue;
    const std::vector<platform::FileIdentity>& chain = Chain(resolution);
    if (!chain.empty() && chain.front() == identity)
      return true;
    // The place showed this index when it was weighed and shows none or another now: it was moved or
    // replaced meanwhile, and the folder that has its index may be it.
    if (weighed.index_known && (chain.empty() || chain.front().index != weighed.index))
      return true;
  }
  return false;
}

std::wstring ProtectedPlaces::Judge(const std::wstring& path,
                                    const ResolvedFolder& target,
                                    const std::vector<ProtectedFolder>& candidates) {
  // By spelling first, which resolves nothing.
  const std::wstring why = RefuseFolderRemoval(path, candidates, target);
  if (!why.empty())
    return why;
  std::vector<ProtectedFolder> weighed = candidates;
  for (ProtectedFolder& place : weighed)
    place.resolved = ResolvedFor(place.path, target);
  return RefuseFolderRemoval(path, weighed, target);
}

ResolvedFolder ProtectedPlaces::ResolvedFor(const std::wstring& place, const ResolvedFolder& target) {
  // What ResolveFolder gives, but the identities only where they can meet the target's.
  ResolvedFolder resolved;
  Resolution& resolution = Looked(place);
  if (resolution.own.final_path.empty())
    return resolved;
  resolved.final_path = resolution.own.final_path;
  if (CouldRelate(Indexes(resolution), target.chain))
    resolved.chain = Chain(resolution);
  return resolved;
}

ProtectedPlaces::Resolution& ProtectedPlaces::Looked(const std::wstring& place) {
  Resolution& resolution = resolutions_[place];
  if (!resolution.looked) {
    resolution.own = platform::ResolvePathIndex(place);
    resolution.looked = true;
  }
  return resolution;
}

const std::vector<platform::IndexedPath>& ProtectedPlaces::Indexes(Resolution& resolution) {
  if (!resolution.indexes)
    resolution.indexes = chains_.IndexesOf(resolution.own.final_path);
  return *resolution.indexes;
}

const std::vector<platform::FileIdentity>& ProtectedPlaces::Chain(Resolution& resolution) {
  if (!resolution.chain)
    resolution.chain = chains_.Of(resolution.own.final_path);
  return *resolution.chain;
}

const std::vector<ProtectedFolder>& ProtectedPlaces::AllCandidates() {
  if (!all_) {
    const std::vector<KnownPlace> known = KnownFolderPlaces();
    all_ = ProtectedFolderCandidates(&known);
  }
  return *all_;
}

}  // namespace app
