#pragma once
// The places of the system and of its users, which a removal must neither be nor contain.

#include <string>
#include <utility>
#include <vector>

#include "app/removal_guard.h"
#include "app/uninstall_list.h"
#include "platform/final_path_win.h"

namespace app {

// As this machine names and resolves them: the Windows folder (and all inside it), the system folders,
// every known folder, every user profile and the folders that hold them (and every folder directly inside
// the profiles root), each drive's root (under Wine, marking those that show the Unix root), the program
// folders of both views and of the user, the common program files folders (and all inside them), and the
// temporary folders of the user and of the system.
std::vector<ProtectedFolder> StandardProtectedFolders();

// A known folder as the system names it: its path in this session, its words, and whether everything inside
// it is refused too (the common program files folders).
struct KnownPlace {
  std::wstring path;
  std::wstring name;
  bool inside_too = false;
};

// Every known folder the system lists (where it cannot list them, those the shell names of a fixed table).
// The list goes through COM: the places that need no known folder can be weighed before it is asked for.
std::vector<KnownPlace> KnownFolderPlaces();

// The places of StandardProtectedFolders, in its order, not yet resolved; the known folders are among them
// only where `known` is given.
std::vector<ProtectedFolder> ProtectedFolderCandidates(const std::vector<KnownPlace>* known);

// The records of the uninstall list, the current user's and the machine's in both registry views, that name
// an install location, with what each location is; a record that both views show is listed once.
std::vector<UninstallRecord> UninstallListRecords();

// The folders of application data: the user's roaming, local and low-integrity local ones and the machine's,
// each with what it is here.
std::vector<std::pair<std::wstring, ResolvedFolder>> ApplicationDataFolders();

// What `path` is on this machine; empty when nothing is there.
ResolvedFolder ResolveFolder(const std::wstring& path);
ResolvedFolder ResolveFolder(const std::wstring& path, platform::FolderChains& chains);

// RefuseFolderRemoval for `path` and for what it resolves to here: another name of a protected place (a
// second drive letter, a link, an 8.3 name) is refused like the place itself.
std::wstring RefuseFolderRemovalHere(const std::wstring& path, const std::vector<ProtectedFolder>& folders);
std::wstring RefuseFolderRemovalHere(const std::wstring& path);

}  // namespace app
