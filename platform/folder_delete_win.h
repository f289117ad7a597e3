#pragma once
// Removing files and folders. Every operation raises platform::OsError with the system's error text, and
// refuses a path holding a NUL the same way (the system would act on the part before it).

#include <functional>
#include <string>
#include <vector>

#include "platform/file_identity.h"

namespace platform {

// A point of a tree's deletion where the tree may change under it (another program, or a test that
// plays one).
struct DeleteTreeSteps {
  // On the calling thread, once the entries of `folder` were read and before any of them is deleted.
  std::function<void(const std::wstring& folder)> folder_read;
};

// Deletes `folder` with everything in it. A directory link or junction is removed itself, never what it
// points to (and is left in place, as a failure, where the system cannot remove a link without following
// it). Read-only, hidden and system attributes are cleared, paths longer than 260 characters work, and a
// file that is locked for a moment (a scanner, an indexer) is retried for about two seconds. Deletion
// goes on past whatever cannot be deleted; at the end one OsError names the first failure and how many
// items were left. A folder that does not exist is not an error.
// Each item goes through a handle to the item itself, and only while that handle shows the item that
// was read (its identity, and not a link where a file or folder was read): what was swapped in meanwhile
// stays, as a failure. Nothing whose final path lies outside `folder` is deleted (that stops links that
// do not show as links), nothing on another volume than `folder` (a mount point) is entered or deleted,
// and no folder that is one of `never_remove` is entered or removed, whatever name reached it.
void DeleteTree(const std::wstring& folder,
                const std::vector<FileIdentity>& never_remove = {},
                const DeleteTreeSteps& steps = {});

// DeleteTree with the folders that must never be removed told by `never_remove`, which is asked on the
// calling thread for the identity of each folder the deletion reaches (the tree's own first).
void DeleteTreeSparing(const std::wstring& folder,
                       const std::function<bool(const FileIdentity&)>& never_remove,
                       const DeleteTreeSteps& steps = {});

// Deletes one file, clearing its read-only attribute first. A missing file is an error, and so is a name
// that leads to another file (a link).
void DeleteFileOrThrow(const std::wstring& path);

// Copies a file; an existing `to` is an error, never overwritten.
void CopyFileOrThrow(const std::wstring& from, const std::wstring& to);

}  // namespace platform
