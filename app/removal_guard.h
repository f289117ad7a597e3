#pragma once
// The rules that keep the uninstall steps from deleting more than the application's own folders and key.

#include <string>
#include <utility>
#include <vector>

#include "app/app_options.h"
#include "platform/file_identity.h"

namespace app {

// A folder as the machine resolves it: the path it leads to once every link is followed, and the
// identity of the folder itself and of each folder above it, up to its drive's root. Empty when unknown.
struct ResolvedFolder {
  std::wstring final_path;
  std::vector<platform::FileIdentity> chain;  // the folder first, then each folder above it
};

// A place that must never be deleted, with what it is in words ("the user profile").
struct ProtectedFolder {
  ProtectedFolder(std::wstring path_, std::wstring name_, bool inside_too_ = false, ResolvedFolder resolved_ = {})
      : path(std::move(path_)), name(std::move(name_)), inside_too(inside_too_), resolved(std::move(resolved_)) {}

  std::wstring path;
  std::wstring name;
  bool inside_too = false;  // every folder inside it is refused as well (the Windows folder)
  ResolvedFolder resolved;
  // Every folder directly inside it is a protected place too, and called so ("a user profile"); "" when not.
  std::wstring children_name;
  // A drive that shows the Unix root (Wine's Z:), which reaches the whole host system: a folder that resolves
  // to a path on it is one that no drive of its own shows (C: is the prefix's, "D:" -> /srv/games a games
  // drive; Wine names a folder by the drive that shows it most closely), and is refused.
  bool unix_root = false;
};

// Why `path` must not be deleted, or "" when it may. Refused: an empty or relative path, a drive or share
// root, one of `protected_folders`, any folder that contains one of them, and any folder inside one whose
// `inside_too` is set. Paths compare without regard to case after normalising slashes, "." and ".."
// segments, doubled or trailing separators, trailing dots and blanks, and the "\\?\" and "\\.\" prefixes.
// `resolved` is what the machine says `path` is: its final path obeys the same rules, and its identities
// are compared with those of the protected folders, so another name of the same folder is refused too.
// Refused as well: any folder directly inside one with a `children_name`, and any folder that resolves to
// a path on a `unix_root` drive (judged by its spelling where nothing is there).
std::wstring RefuseFolderRemoval(const std::wstring& path,
                                 const std::vector<ProtectedFolder>& protected_folders,
                                 const ResolvedFolder& resolved = {});

// A folder of another application: one that a record of the uninstall list names as its install location,
// or one that holds an install report of its own. `whose` says which, for messages.
struct ForeignFolder {
  std::wstring path;
  std::wstring whose;
  ResolvedFolder resolved;
};

// Why `path` must not be deleted because it contains, strictly, one of `foreign` (the parent of another
// application's folder is not this application's), or "". Compared by spelling and, where both exist, by
// identity; `resolved` is what the machine says `path` is.
std::wstring RefuseContainingForeignFolder(const std::wstring& path,
                                           const ResolvedFolder& resolved,
                                           const std::vector<ForeignFolder>& foreign);

// Whether two paths name one file or folder: by identity where the machine knows both, else by spelling.
bool IsSameFileOrFolder(const std::wstring& a,
                        const ResolvedFolder& resolved_a,
                        const std::wstring& b,
                        const ResolvedFolder& resolved_b);

// Whether `inner` lies strictly inside `outer`, by the same rules.
bool LiesInside(const std::wstring& inner,
                const ResolvedFolder& inner_resolved,
                const std::wstring& outer,
                const ResolvedFolder& outer_resolved);

// Whether the file `file` lies directly in `folder`, by the same rules (`file_resolved` holds the file's
// identity, then its folder's).
bool LiesDirectlyIn(const std::wstring& file,
                    const ResolvedFolder& file_resolved,
                    const std::wstring& folder,
                    const ResolvedFolder& folder_resolved);

// Why a data folder that is to be deleted is not the application's, or "". Its data lies in the install
// folder or in a folder of its own inside one of `data_roots` (the folders of application data: the user's
// roaming and local ones, the machine's); any other place (the documents, a drive of photos) is the user's.
// Compared by identity where the machine knows both, else by spelling; `resolved` is what `path` is.
std::wstring RefuseDataFolderPlace(const std::wstring& path,
                                   const ResolvedFolder& resolved,
                                   const std::wstring& install_path,
                                   const ResolvedFolder& install,
                                   const std::vector<std::pair<std::wstring, ResolvedFolder>>& data_roots);

// Why the registry record (a key path below the hive named `hive`, by the exact hive names) must not be
// deleted, or "" when it may. Only an application's own key is accepted: below "Software" of the current
// user or the machine (either registry view), an entry of the uninstall list or a key of a vendor's own
// name. Every other hive, "System", and the namespaces that many programs share are refused.
std::wstring RefuseRegistryRecordRemoval(const std::wstring& hive, const std::wstring& record);

// A registry key as the machine finds it on the way the deletion goes: each key from the hive down to it
// opened itself, a registry link included, in the registry view of the deletion.
struct RegistryKeyFacts {
  bool exists = false;       // the key itself was reached
  std::wstring link;         // the first key on the way that is a registry link (its path below the hive), or ""
  std::wstring link_target;  // where that link leads, as the system stores it
  std::vector<std::wstring> subkeys;  // the key's own subkeys (nothing past a link)
  std::wstring unreadable;        // the first key on the way that is there but cannot be opened to be examined, or ""
  std::wstring uninstall_string;  // the key's "UninstallString" text value, or ""
};

// The same rules, and then what the machine found (`found`): a record with a registry link anywhere on its
// way, or with a key on its way that cannot be examined, is refused, and a vendor's key directly below "Software"
// (either view) only goes while it holds nothing but values and at most the application's own key (a subkey named
// `app_name`), never another product's.
std::wstring RefuseRegistryRecordRemoval(const std::wstring& hive,
                                         const std::wstring& record,
                                         const std::wstring& app_name,
                                         const RegistryKeyFacts& found);

// Why the report cannot be acted on, or "" when it can: a value that names what the steps delete (the
// application's name, which names its shortcuts and its own key, the install, data and executable paths, the
// registry record and its hive) holds a control character (C0 with NUL, DEL, C1, U+2028 or U+2029). A system
// call ends a name at a NUL and would act on the part before it; no name of an application's holds the others.
// RefuseFolderRemoval and both RefuseRegistryRecordRemoval refuse such text themselves too.
std::wstring RefuseReportValues(const AppOptions& options);

// Whether two file names are the same name for the system (letter case ignored, as Windows does).
bool SameFileName(const std::wstring& a, const std::wstring& b);

}  // namespace app
