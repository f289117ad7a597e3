#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/extended_path.h"
#include "platform/files_win.h"
#include "platform/final_path_win.h"
#include "platform/folder_delete_win.h"
#include "platform/os_error.h"
#include "platform/system_error_text_win.h"
#include "platform/system_library_win.h"
#include "platform/tree_leftovers.h"
#include "platform/worker_pool.h"

namespace platform {

namespace {

// Scanners and indexers hold a file for a moment; that is worth waiting for, a real lock is not.
constexpr ULONGLONG kRetryMilliseconds = 2000;
constexpr DWORD kRetryPauseMilliseconds = 20;
// After this many items of one tree were waited for in vain, the rest get a single try: a folder full of
// files that a running program holds would otherwise take minutes.
constexpr size_t kPatientFailures = 8;
// Files of one folder go to the workers in slices of this size, so that a big folder is shared out.
constexpr size_t kFilesPerTask = 48;
// Up to this many items a tree is deleted on the calling thread alone: under Wine starting and joining the
// workers costs more than such a tree's deletion.
constexpr size_t kItemsWithoutWorkers = 64;
// Under Wine every deletion passes through the single wineserver: more threads than this gain nothing.
constexpr unsigned kMaxWorkers = 4;
// A folder's entries are read in blocks of this size.
constexpr size_t kListingBytes = 64 * 1024;
constexpr DWORD kAttributesThatBlock = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
// Nothing else may delete or rename an item while it is held for its own deletion.
constexpr DWORD kShareAllButDelete = FILE_SHARE_READ | FILE_SHARE_WRITE;

constexpr wchar_t kProtectedReason[] = L"it is a folder that must never be deleted";
constexpr wchar_t kReplacedReason[] = L"it was replaced while it was being deleted";
constexpr wchar_t kOtherVolumeReason[] = L"it is on another volume than the folder being deleted";
constexpr wchar_t kMountPointReason[] = L"it is a mount point: another volume is mounted there";

bool IsBriefLock(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
}

bool IsGone(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Why an item stays, as the run tells it: held by a program, or kept by something else.
LeftCause CauseOf(DWORD error, const std::wstring& reason) {
  // A folder that is not empty says what is in it; any other reason is the deletion's own refusal.
  return !reason.empty() && error != ERROR_DIR_NOT_EMPTY ? LeftCause::Refused : LeftCauseOfError(error);
}

bool IsWorthWaitingFor(DWORD error, bool folder) {
  return IsBriefLock(error) || (folder && error == ERROR_DIR_NOT_EMPTY);
}

// Repeats `attempt` (which gives 0 or an error code) while it fails with a lock that may be brief.
template <class Attempt>
DWORD Retrying(Attempt attempt, bool folder, bool patient) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    const DWORD error = attempt();
    if (error == ERROR_SUCCESS)
      return error;
    if (!patient || !IsWorthWaitingFor(error, folder) || GetTickCount64() - start >= kRetryMilliseconds)
      return error;
    Sleep(kRetryPauseMilliseconds);
  }
}

std::wstring Join(const std::wstring& folder, const wchar_t* name, size_t length) {
  std::wstring path;
  path.reserve(folder.size() + 1 + length);
  path = folder;
  if (path.empty() || path.back() != L'\\')
    path.push_back(L'\\');
  path.append(name, length);
  return path;
}

std::wstring Join(const std::wstring& folder, const std::wstring& name) {
  return Join(folder, name.c_str(), name.size());
}

// `final_path` lies below `folder` (a final path too): what a link leads to does not.
bool IsWithin(const std::wstring& final_path, const std::wstring& folder) {
  const std::wstring prefix = folder.empty() || folder.back() == L'\\' ? folder : folder + L'\\';
  return final_path.size() > prefix.size() && EqualsIgnoreAsciiCase(final_path.substr(0, prefix.size()), prefix);
}

class ScopedHandle {
 public:
  explicit ScopedHandle(HANDLE handle) : handle_(handle) {}
  ~ScopedHandle() { Close(); }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Close() {
    if (valid())
      CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

// The item of that name itself, never what a link of that name leads to (where the system can tell).
HANDLE OpenItem(const std::wstring& path, DWORD access) {
  return CreateFileW(path.c_str(), access | FILE_READ_ATTRIBUTES, kShareAllButDelete, nullptr, OPEN_EXISTING,
                     FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// An item may grant its deletion but not what helps it (clearing its attributes, naming what is in it).
HANDLE OpenForDeletion(const std::wstring& path, DWORD helpful_access) {
  HANDLE handle = OpenItem(path, DELETE | helpful_access);
  if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
    handle = OpenItem(path, DELETE);
  return handle;
}

// The error of the call that just failed; some calls (the native ones) do not set one.
DWORD LastErrorOr(DWORD otherwise) {
  const DWORD error = GetLastError();
  return error != ERROR_SUCCESS ? error : otherwise;
}

// An index the file system really told; some give none (0) or one too large for 64 bits (all ones).
bool IsToldIndex(std::uint64_t index) {
  return index != 0 && index != ~std::uint64_t{0};
}

// Attributes and identity (volume serial and index) of an open file or folder.
bool FactsOfHandle(HANDLE handle, DWORD& attributes, FileIdentity& identity) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info))
    return false;
  attributes = info.dwFileAttributes;
  identity.volume = info.dwVolumeSerialNumber;
  identity.index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  identity.known = true;
  return true;
}

// The index of an open file on its volume. Unlike GetFileInformationByHandle it does not ask for the
// volume, which under Wine is a round trip to its mount manager (some 160 microseconds) for every file.
bool IndexOfOpenFile(HANDLE handle, std::uint64_t& index) {
  if (IndexOfHandle(handle, index))
    return true;
  DWORD attributes = 0;
  FileIdentity identity;
  if (!FactsOfHandle(handle, attributes, identity))
    return false;
  index = identity.index;
  return true;
}

// A read-only item is not deleted until the attribute is cleared; times of 0 stay as they are.
void ClearBlockingAttributes(HANDLE handle, DWORD attributes) {
  if ((attributes & kAttributesThatBlock) == 0)
    return;
  FILE_BASIC_INFO basic{};
  basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic);
}

DWORD MarkForDeletion(HANDLE handle) {
  FILE_DISPOSITION_INFO disposition{TRUE};
  return SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition) ? ERROR_SUCCESS
                                                                                                   : GetLastError();
}

// One entry of a folder as its reading showed it.
struct ListedEntry {
  std::wstring name;
  DWORD attributes;
  std::uint64_t index;
};

// Reads the entries of the folder that `handle` holds, through that handle: they are the entries of the
// folder that was checked, whatever its name leads to meanwhile. Gives ERROR_SUCCESS or the error.
template <class Take>
DWORD ReadEntries(HANDLE handle, Take take) {
  std::vector<std::uint64_t> buffer(kListingBytes / sizeof(std::uint64_t));  // entries are 8-byte aligned
  for (;;) {
    if (!GetFileInformationByHandleEx(handle, FileIdBothDirectoryInfo, buffer.data(), kListingBytes)) {
      const DWORD error = GetLastError();
      return error == ERROR_NO_MORE_FILES ? ERROR_SUCCESS : error;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
    for (size_t offset = 0;;) {
      const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes + offset);
      const size_t length = entry->FileNameLength / sizeof(wchar_t);
      const wchar_t* name = entry->FileName;
      const bool dots = name[0] == L'.' && (length == 1 || (length == 2 && name[1] == L'.'));
      if (!dots) {
        take(ListedEntry{std::wstring(name, length), entry->FileAttributes,
                         static_cast<std::uint64_t>(entry->FileId.QuadPart)});
      }
      if (entry->NextEntryOffset == 0)
        break;
      offset += entry->NextEntryOffset;
    }
  }
}

// The first entry of a folder that should be empty, for the message: what blocks its removal.
std::wstring FirstEntryOf(HANDLE handle, const std::wstring& path) {
  std::wstring first;
  ReadEntries(handle, [&](const ListedEntry& entry) {
    if (first.empty())
      first = Join(path, entry.name);
  });
  return first;
}

// Where the link `path` that the system cannot remove as a link leads, for the message.
std::wstring LinkReason(const std::wstring& path) {
  const std::wstring target = ResolvePath(path).final_path;
  return L"it is a link to " + (target.empty() ? std::wstring(L"a place that cannot be told") : target) +
         L", and the system can remove it only by following it";
}

std::wstring LeadsOutside(const std::wstring& final_path) {
  return final_path.empty() ? L"it cannot be told where it leads"
                            : L"it leads to " + final_path + L", outside the folder being deleted";
}

// `reason` replaces the system's error text where the deletion itself refused.
std::wstring FailureMessage(const std::wstring& path, DWORD error, bool link, const std::wstring& reason = L"") {
  std::wstring message = link ? L"Could not remove the link \"" : L"Could not delete \"";
  message += WithoutExtendedPrefix(path);
  message += L"\": ";
  message += reason.empty() ? SystemErrorText(error) : reason;
  return message;
}

bool IsProtected(const FileIdentity& identity, const std::vector<FileIdentity>& never_remove) {
  for (const FileIdentity& kept : never_remove) {
    if (kept == identity)
      return true;
  }
  return false;
}

// Where other file systems are mounted below `root` (a final path). Under Wine a folder of its Unix tree
// can be a mount point that shows as a plain folder, and a bind mount of a folder of the same disk even
// keeps the volume serial and gives that disk's indexes: only the system's mount table tells. Elsewhere
// a mount point is a reparse point, and this is empty.
std::vector<std::wstring> MountPointsBelow(const std::wstring& root) {
  using DosFileName = wchar_t*(CDECL*)(const char*);
  static const auto dos_name = LoadedSystemEntry<DosFileName>(L"kernel32.dll", "wine_get_dos_file_name");
  std::vector<std::wstring> found;
  if (dos_name == nullptr)
    return found;
  const auto windows_path = [&](const std::string& unix_path) {
    std::wstring path;
    if (wchar_t* name = dos_name(unix_path.c_str())) {
      path = WithoutExtendedPrefix(name);
      HeapFree(GetProcessHeap(), 0, name);
    }
    return path;
  };
  const std::wstring table_path = windows_path("/proc/self/mountinfo");
  ScopedHandle table(CreateFileW(ExtendedLengthPath(table_path).c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
  if (table_path.empty() || !table.valid())
    return found;
  std::string text;
  char block[16384];
  DWORD got = 0;
  while (ReadFile(table.get(), block, sizeof block, &got, nullptr) && got > 0)
    text.append(block, got);
  // Each line: id, parent id, device, root, mount point, ...; a space in a path is written "\040".
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.size(), text.find('\n', start));
    const auto field_end = [&](size_t from) { return std::min(end, text.find(' ', from)); };
    size_t field = start;
    for (int skip = 0; skip < 4 && field < end; ++skip)
      field = field_end(field) + 1;
    std::string mount_point;
    for (size_t i = field, stop = field < end ? field_end(field) : field; i < stop; ++i) {
      const auto octal = [&](size_t at) { return at < stop && text[at] >= '0' && text[at] <= '7'; };
      if (text[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
        mount_point.push_back(
            static_cast<char>(((text[i + 1] - '0') << 6) | ((text[i + 2] - '0') << 3) | (text[i + 3] - '0')));
        i += 3;
      } else {
        mount_point.push_back(text[i]);
      }
    }
    if (!mount_point.empty()) {
      const std::wstring path = windows_path(mount_point);
      if (IsWithin(path, root))
        found.push_back(path);
    }
    start = end + 1;
  }
  return found;
}

// What the deletion of one tree judges every item by: the tree's own final path and volume.
struct TreeBounds {
  std::wstring final_path;
  std::uint64_t volume = 0;
  std::vector<std::wstring> mount_points;

  bool IsMountPoint(const std::wstring& final_path_of_item) const {
    for (const std::wstring& mount_point : mount_points) {
      if (EqualsIgnoreAsciiCase(mount_point, final_path_of_item))
        return true;
    }
    return false;
  }

  // Why an item below the tree whose final path is `item` may not go; "" when it may.
  std::wstring Refusal(const std::wstring& item) const {
    if (!IsWithin(item, final_path))
      return LeadsOutside(item);
    return IsMountPoint(item) ? kMountPointReason : L"";
  }
};

// What deleting one file must find behind its name.
struct ExpectedFile {
  std::uint64_t index = 0;  // as the folder's reading showed it; not told: not compared
  bool read_as_plain = false;
};

// Deletes one file through a handle to the file itself, and only while that handle shows the file that
// was read and `refusal` has nothing against its final path: where the system shows a link to a file as
// a plain file (Wine), deleting by name would delete the file it leads to. `reason` tells why a file
// was refused.
template <class Refusal>
DWORD DeleteOneFile(const std::wstring& path,
                    const ExpectedFile& expected,
                    bool missing_is_done,
                    bool patient,
                    Refusal refusal,
                    std::wstring& reason) {
  const DWORD error = Retrying(
      [&]() -> DWORD {
        reason.clear();
        ScopedHandle handle(OpenForDeletion(path, FILE_WRITE_ATTRIBUTES));
        if (!handle.valid())
          return LastErrorOr(ERROR_INVALID_HANDLE);
        FILE_BASIC_INFO basic{};
        std::uint64_t index = 0;
        if (!GetFileInformationByHandleEx(handle.get(), FileBasicInfo, &basic, sizeof basic) ||
            !IndexOfOpenFile(handle.get(), index)) {
          return LastErrorOr(ERROR_INVALID_FUNCTION);
        }
        const bool kind_changed = expected.read_as_plain &&
                                  (basic.FileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY));
        if (kind_changed || (IsToldIndex(expected.index) && index != expected.index)) {
          reason = kReplacedReason;
          return ERROR_NOT_SUPPORTED;
        }
        const std::wstring final_path = FinalPathOfHandle(handle.get());
        reason = final_path.empty() ? LeadsOutside(final_path) : refusal(final_path);
        if (!reason.empty())
          return ERROR_NOT_SUPPORTED;
        ClearBlockingAttributes(handle.get(), basic.FileAttributes);
        return MarkForDeletion(handle.get());
      },
      false, patient);
  return missing_is_done && IsGone(error) ? ERROR_SUCCESS : error;
}

// Removes a directory link or junction through a handle to the link itself. Where the system opens the
// target instead (Wine resolves links to Unix symlinks), the handle shows no reparse point, and deleting
// through it would remove the target: that is refused, and `reason` says why. `mount` tells that it was
// no link but a folder where another volume is mounted.
DWORD RemoveLink(const std::wstring& path,
                 std::uint64_t listed_index,
                 const TreeBounds* bounds,
                 bool patient,
                 std::wstring& reason,
                 bool& mount) {
  const DWORD error = Retrying(
      [&]() -> DWORD {
        reason.clear();
        mount = false;
        ScopedHandle handle(OpenItem(path, DELETE));
        if (!handle.valid())
          return LastErrorOr(ERROR_INVALID_HANDLE);
        FILE_ATTRIBUTE_TAG_INFO tag{};
        std::uint64_t index = 0;
        if (!GetFileInformationByHandleEx(handle.get(), FileAttributeTagInfo, &tag, sizeof tag) ||
            !IndexOfOpenFile(handle.get(), index)) {
          return LastErrorOr(ERROR_INVALID_FUNCTION);
        }
        if (!(tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
          // Wine also shows a folder where another file system is mounted as a reparse point.
          DWORD attributes = 0;
          FileIdentity identity;
          if (bounds && FactsOfHandle(handle.get(), attributes, identity) && identity.volume != bounds->volume) {
            reason = kOtherVolumeReason;
            mount = true;
          } else if (bounds && bounds->IsMountPoint(FinalPathOfHandle(handle.get()))) {
            reason = kMountPointReason;
            mount = true;
          } else {
            reason = LinkReason(path);
          }
          return ERROR_NOT_SUPPORTED;
        }
        if (IsToldIndex(listed_index) && index != listed_index) {
          reason = kReplacedReason;
          return ERROR_NOT_SUPPORTED;
        }
        return MarkForDeletion(handle.get());
      },
      false, patient);
  return IsGone(error) ? ERROR_SUCCESS : error;
}

// Removes an emptied folder through a handle to the folder itself, and only while that handle shows the
// folder that was read (`recorded`): a name that leads elsewhere now (a link swapped in) is left.
DWORD RemoveOneFolder(const std::wstring& path, const FileIdentity& recorded, bool patient, std::wstring& reason) {
  const DWORD error = Retrying(
      [&]() -> DWORD {
        reason.clear();
        ScopedHandle handle(OpenForDeletion(path, FILE_WRITE_ATTRIBUTES | FILE_LIST_DIRECTORY));
        if (!handle.valid())
          return LastErrorOr(ERROR_INVALID_HANDLE);
        DWORD attributes = 0;
        FileIdentity identity;
        if (!FactsOfHandle(handle.get(), attributes, identity))
          return LastErrorOr(ERROR_INVALID_FUNCTION);
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) || !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
            !(identity == recorded)) {
          reason = kReplacedReason;
          return ERROR_NOT_SUPPORTED;
        }
        ClearBlockingAttributes(handle.get(), attributes);
        const DWORD result = MarkForDeletion(handle.get());
        // A folder stays "not empty" while a deleted file in it is still held open by someone else, or
        // when something was put into it meanwhile: the message names what is there.
        if (result == ERROR_DIR_NOT_EMPTY)
          reason = FirstEntryOf(handle.get(), path);
        return result;
      },
      true, patient);
  if (error == ERROR_DIR_NOT_EMPTY && !reason.empty())
    reason = L"it is not empty: \"" + WithoutExtendedPrefix(reason) + L"\" is in it";
  return IsGone(error) ? ERROR_SUCCESS : error;
}

// Deletes one folder tree. The calling thread reads the folders, depth first; workers delete the files of
// each folder as soon as it has been read. The folders then go, deepest first, one depth at a time.
class TreeDeletion {
 public:
  TreeDeletion(unsigned workers,
               TreeBounds bounds,
               const std::function<bool(const FileIdentity&)>& never_remove,
               const DeleteTreeSteps& steps)
      : bounds_(std::move(bounds)), never_remove_(never_remove), steps_(steps), workers_(workers) {}

  void Run(const std::wstring& root, std::uint64_t root_index) {
    folders_.push_back({root, kNoParent, 0, root_index, {}});
    std::vector<size_t> pending{0};
    while (!pending.empty()) {
      const size_t index = pending.back();
      pending.pop_back();
      ReadFolder(index, pending);
    }
    WaitIdle();
    RemoveFolders();
    WaitIdle();
    if (const size_t lost = lost_tasks_ + (pool_ ? pool_->FailedTasks() : 0)) {
      // Only running out of memory makes a task throw; what it held is still on disk.
      Fail(root, ERROR_NOT_ENOUGH_MEMORY, false, lost, kNoParent, L"", LeftCause::Failed);
    }
    if (left_ > 0) {
      const std::wstring first = FailureMessage(first_path_, first_error_, first_link_, first_reason_);
      throw TreeNotDeleted(WithLeftCount(first, left_), first_error_, first, std::move(left_items_));
    }
  }

 private:
  static constexpr size_t kNoParent = static_cast<size_t>(-1);

  struct Folder {
    std::wstring path;
    size_t parent;
    unsigned depth;
    std::uint64_t listed_index;  // as its parent's reading showed it
    FileIdentity identity;       // as it was when it was read; what its removal must find again
  };

  struct FileEntry {
    std::wstring name;
    std::uint64_t index;
  };

  // Why the folder that a handle shows may not be read (nor later removed); "" when it may.
  std::wstring FolderRefusal(const Folder& folder, DWORD attributes, const FileIdentity& identity) const {
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) || !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (IsToldIndex(folder.listed_index) && identity.index != folder.listed_index)) {
      return kReplacedReason;
    }
    if (never_remove_(identity))
      return kProtectedReason;
    if (identity.volume != bounds_.volume)
      return kOtherVolumeReason;
    return L"";
  }

  std::wstring WhereItLeads(const Folder& folder, const std::wstring& final_path) const {
    if (folder.parent == kNoParent)
      return EqualsIgnoreAsciiCase(final_path, bounds_.final_path) ? L"" : kReplacedReason;
    return bounds_.Refusal(final_path);
  }

  void ReadFolder(size_t index, std::vector<size_t>& pending) {
    const std::wstring folder = folders_[index].path;  // copied: folders_ grows below
    const unsigned depth = folders_[index].depth;
    ScopedHandle handle(OpenItem(folder, FILE_LIST_DIRECTORY));
    DWORD attributes = 0;
    FileIdentity identity;
    if (!handle.valid() || !FactsOfHandle(handle.get(), attributes, identity)) {
      const DWORD error = LastErrorOr(ERROR_INVALID_FUNCTION);
      if (!IsGone(error))
        Fail(folder, error, false, 0, index, L"", LeftCause::Failed);
      return;
    }
    std::wstring refusal = FolderRefusal(folders_[index], attributes, identity);
    if (refusal.empty())
      refusal = WhereItLeads(folders_[index], FinalPathOfHandle(handle.get()));
    if (!refusal.empty()) {
      Fail(folder, ERROR_NOT_SUPPORTED, false, 0, index, refusal, LeftCause::Refused);
      return;
    }
    folders_[index].identity = identity;

    std::vector<ListedEntry> links;
    auto files = std::make_shared<std::vector<FileEntry>>();
    const DWORD error = ReadEntries(handle.get(), [&](ListedEntry&& entry) {
      if (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        links.push_back(std::move(entry));
      } else if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) {
        pending.push_back(folders_.size());
        folders_.push_back({Join(folder, entry.name), index, depth + 1, entry.index, {}});
      } else {
        files->push_back({std::move(entry.name), entry.index});
      }
    });
    handle.Close();
    if (error != ERROR_SUCCESS)
      Fail(folder, error, false, 0, index, L"", LeftCause::Failed);
    if (steps_.folder_read)
      steps_.folder_read(WithoutExtendedPrefix(folder));
    for (ListedEntry& link : links)
      PostLink(Join(folder, link.name), link.index, index);
    for (size_t start = 0; start < files->size(); start += kFilesPerTask) {
      const size_t end = std::min(files->size(), start + kFilesPerTask);
      PostFiles(folder, index, files, start, end);
    }
  }

  void PostFiles(const std::wstring& folder,
                 size_t index,
                 std::shared_ptr<const std::vector<FileEntry>> files,
                 size_t start,
                 size_t end) {
    Share(end - start, [this, folder, index, files = std::move(files), start, end] {
      const auto refusal = [this](const std::wstring& final_path) { return bounds_.Refusal(final_path); };
      for (size_t i = start; i < end; ++i) {
        const std::wstring path = Join(folder, (*files)[i].name);
        std::wstring reason;
        if (const DWORD error = DeleteOneFile(path, {(*files)[i].index, true}, true, Patient(), refusal, reason)) {
          Fail(path, error, false, 1, index, reason, CauseOf(error, reason), (*files)[i].index);
        }
      }
    });
  }

  void PostLink(std::wstring path, std::uint64_t listed_index, size_t index) {
    Share(1, [this, path = std::move(path), listed_index, index] {
      std::wstring reason;
      bool mount = false;
      if (const DWORD error = RemoveLink(path, listed_index, &bounds_, Patient(), reason, mount))
        Fail(path, error, !mount, 1, index, reason, LeftCause::Refused);
    });
  }

  bool Patient() const { return waited_in_vain_.load() < kPatientFailures; }

  // Runs a task of `items` items: on the calling thread while the tree is small, else on the workers, which
  // start when the first such task comes. A task that throws is counted as the pool counts its own.
  void Share(size_t items, std::function<void()> task) {
    items_ += items;
    if (!pool_ && items_ <= kItemsWithoutWorkers) {
      try {
        task();
      } catch (...) {
        ++lost_tasks_;
      }
      return;
    }
    if (!pool_)
      pool_.emplace(workers_);
    pool_->Post(std::move(task));
  }

  void WaitIdle() {
    if (pool_)
      pool_->WaitIdle();
  }

  // Records a failure: `items` were left (a file or link at `path`, listed with `listed_index`, for `cause`),
  // and the folder `blocked` (with all above it) cannot go; with no items left, the failure is that folder's own.
  void Fail(const std::wstring& path,
            DWORD error,
            bool link,
            size_t items,
            size_t blocked,
            const std::wstring& reason,
            LeftCause cause,
            std::uint64_t listed_index = 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (items > 0) {
      FileIdentity identity;
      if (IsToldIndex(listed_index))
        identity = {bounds_.volume, listed_index, true};
      left_items_.push_back({WithoutExtendedPrefix(path), false, cause, identity});
    } else if (blocked != kNoParent) {
      folder_causes_.try_emplace(blocked, cause);
    }
    if (first_error_ == ERROR_SUCCESS) {
      first_path_ = path;
      first_error_ = error;
      first_link_ = link;
      first_reason_ = reason;
    }
    left_ += items;
    if (IsWorthWaitingFor(error, true))
      ++waited_in_vain_;
    if (blocked != kNoParent)
      blocked_.push_back(blocked);
  }

  // Marks the folders that hold something left behind; they are counted as left and not tried.
  void SpreadBlocked(std::vector<char>& blocked) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t index : blocked_) {
      while (index != kNoParent && !blocked[index]) {
        blocked[index] = 1;
        ++left_;
        const auto own = folder_causes_.find(index);
        left_items_.push_back({WithoutExtendedPrefix(folders_[index].path), true,
                               own == folder_causes_.end() ? LeftCause::HoldsItems : own->second,
                               folders_[index].identity});
        index = folders_[index].parent;
      }
    }
    blocked_.clear();
  }

  void RemoveFolders() {
    std::vector<char> blocked(folders_.size(), 0);
    unsigned deepest = 0;
    for (const Folder& folder : folders_)
      deepest = std::max(deepest, folder.depth);
    std::vector<std::vector<size_t>> by_depth(deepest + 1);
    for (size_t i = 0; i < folders_.size(); ++i)
      by_depth[folders_[i].depth].push_back(i);
    for (unsigned depth = deepest + 1; depth-- > 0;) {
      SpreadBlocked(blocked);
      std::vector<size_t> level;
      for (size_t index : by_depth[depth]) {
        if (!blocked[index])
          level.push_back(index);
      }
      for (size_t start = 0; start < level.size(); start += kFilesPerTask) {
        const size_t end = std::min(level.size(), start + kFilesPerTask);
        Share(end - start, [this, slice = std::vector<size_t>(level.begin() + start, level.begin() + end)] {
          for (size_t index : slice) {
            const Folder& folder = folders_[index];
            std::wstring reason;
            if (const DWORD error = RemoveOneFolder(folder.path, folder.identity, Patient(), reason))
              Fail(folder.path, error, false, 0, index, reason, CauseOf(error, reason));
          }
        });
      }
      WaitIdle();
    }
    SpreadBlocked(blocked);
  }

  const TreeBounds bounds_;
  const std::function<bool(const FileIdentity&)>& never_remove_;
  const DeleteTreeSteps& steps_;
  std::vector<Folder> folders_;  // read and grown by the calling thread only, while workers run
  std::mutex mutex_;
  std::vector<size_t> blocked_;
  std::wstring first_path_;
  DWORD first_error_ = ERROR_SUCCESS;
  bool first_link_ = false;
  std::wstring first_reason_;
  size_t left_ = 0;
  std::vector<LeftItem> left_items_;
  std::map<size_t, LeftCause> folder_causes_;  // a folder's own failure, by its index in folders_
  std::atomic<size_t> waited_in_vain_{0};
  const unsigned workers_;
  size_t items_ = 0;       // shared out so far, by the calling thread
  size_t lost_tasks_ = 0;  // run on the calling thread and ended by an exception
  // Last, so that it is built after and joined before what its tasks use, also when Run throws.
  std::optional<WorkerPool> pool_;
};

// The absolute form in which any length works; trailing backslashes go, except a root's own.
std::wstring LongPathOf(const std::wstring& path) {
  RefuseEmbeddedNul(path, L"the path");
  std::wstring full = ExtendedLengthPath(FullPathName(path));
  while (full.size() > 1 && full.back() == L'\\' && full[full.size() - 2] != L':')
    full.pop_back();
  return full;
}

unsigned WorkerCount() {
  return std::clamp(std::thread::hardware_concurrency(), 2u, kMaxWorkers);
}

}  // namespace

void DeleteTree(const std::wstring& folder,
                const std::vector<FileIdentity>& never_remove,
                const DeleteTreeSteps& steps) {
  DeleteTreeSparing(
      folder, [&never_remove](const FileIdentity& identity) { return IsProtected(identity, never_remove); }, steps);
}

void DeleteTreeSparing(const std::wstring& folder,
                       const std::function<bool(const FileIdentity&)>& never_remove,
                       const DeleteTreeSteps& steps) {
  if (folder.empty())
    throw OsError(L"Could not delete a folder: no folder was named", ERROR_INVALID_NAME);
  const std::wstring path = LongPathOf(folder);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (IsGone(error))
      return;
    throw OsError(FailureMessage(path, error, false), error);
  }
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw OsError(FailureMessage(path, ERROR_DIRECTORY, false), ERROR_DIRECTORY);
  }
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    std::wstring reason;
    bool mount = false;
    if (const DWORD error = RemoveLink(path, 0, nullptr, true, reason, mount))
      throw OsError(FailureMessage(path, error, true, reason), error);
    return;
  }
  const ResolvedPath root = ResolvePath(path);
  if (root.final_path.empty() || !root.identity.known)
    throw OsError(FailureMessage(path, GetLastError(), false), GetLastError());
  if (never_remove(root.identity))
    throw OsError(FailureMessage(path, ERROR_NOT_SUPPORTED, false, kProtectedReason), ERROR_NOT_SUPPORTED);
  TreeBounds bounds{root.final_path, root.identity.volume, MountPointsBelow(root.final_path)};
  TreeDeletion(WorkerCount(), std::move(bounds), never_remove, steps).Run(path, root.identity.index);
}

void DeleteFileOrThrow(const std::wstring& path) {
  const std::wstring full = LongPathOf(path);
  // Only the file of that very name in that very folder: never what a link of that name leads to.
  const std::wstring folder = ResolvePath(full.substr(0, full.find_last_of(L'\\') + 1)).final_path;
  const std::wstring expected = folder.empty() ? L"" : IncludeTrailingBackslash(folder) + ExtractFileName(full);
  const auto refusal = [&expected](const std::wstring& final_path) {
    return !expected.empty() && EqualsIgnoreAsciiCase(final_path, expected) ? L"" : L"it leads to " + final_path;
  };
  std::wstring reason;
  const DWORD error = DeleteOneFile(full, {}, false, true, refusal, reason);
  if (error)
    throw OsError(FailureMessage(full, error, false, reason), error);
}

void CopyFileOrThrow(const std::wstring& from, const std::wstring& to) {
  const std::wstring source = LongPathOf(from);
  const std::wstring target = LongPathOf(to);
  if (!CopyFileW(source.c_str(), target.c_str(), TRUE)) {
    const DWORD error = GetLastError();
    throw OsError(L"Could not copy \"" + WithoutExtendedPrefix(source) + L"\" to \"" + WithoutExtendedPrefix(target) +
                      L"\": " + SystemErrorText(error),
                  error);
  }
}

}  // namespace platform
