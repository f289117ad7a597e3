#include <windows.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/extended_path.h"
#include "platform/files_win.h"
#include "platform/final_path_win.h"
#include "platform/folder_delete_win.h"
#include "platform/os_error.h"
#include "platform/system_error_text_win.h"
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
// Under Wine every deletion passes through the single wineserver: more threads than this gain nothing.
constexpr unsigned kMaxWorkers = 4;
constexpr DWORD kAttributesThatBlock = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

bool IsBriefLock(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
}

bool IsGone(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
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

std::wstring Join(const std::wstring& folder, const wchar_t* name) {
  std::wstring path;
  path.reserve(folder.size() + 1 + wcslen(name));
  path = folder;
  if (path.empty() || path.back() != L'\\')
    path.push_back(L'\\');
  path += name;
  return path;
}

// `final_path` lies below `folder` (a final path too): what a link leads to does not.
bool IsWithin(const std::wstring& final_path, const std::wstring& folder) {
  const std::wstring prefix = folder.empty() || folder.back() == L'\\' ? folder : folder + L'\\';
  return final_path.size() > prefix.size() && EqualsIgnoreAsciiCase(final_path.substr(0, prefix.size()), prefix);
}

HANDLE OpenForDeletion(const std::wstring& path, DWORD more_access) {
  return CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES | more_access,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Deletes one file through a handle to the file itself, and only when `allowed` accepts its final path:
// where the system shows a link to a file as a plain file (Wine), deleting by name would delete the
// file it leads to. `refused` gets the final path of a file that was not allowed.
template <class Allowed>
DWORD DeleteOneFile(const std::wstring& path,
                    bool missing_is_done,
                    bool patient,
                    Allowed allowed,
                    std::optional<std::wstring>& refused) {
  const DWORD error = Retrying(
      [&]() -> DWORD {
        HANDLE handle = OpenForDeletion(path, FILE_WRITE_ATTRIBUTES);
        // A file may grant the deletion but not the change of its attributes (which it then need not have).
        if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
          handle = OpenForDeletion(path, 0);
        if (handle == INVALID_HANDLE_VALUE)
          return GetLastError();
        DWORD result = ERROR_SUCCESS;
        const std::wstring final_path = FinalPathOfHandle(handle);
        FILE_BASIC_INFO basic{};
        FILE_DISPOSITION_INFO disposition{TRUE};
        if (final_path.empty() || !allowed(final_path)) {
          refused = final_path;
          result = ERROR_NOT_SUPPORTED;
        } else if (GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) &&
                   (basic.FileAttributes & kAttributesThatBlock) != 0) {
          // A read-only file is not deleted until the attribute is cleared.
          basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
          SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic);
        }
        if (result == ERROR_SUCCESS &&
            !SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition)) {
          result = GetLastError();
        }
        CloseHandle(handle);
        return result;
      },
      false, patient);
  return missing_is_done && IsGone(error) ? ERROR_SUCCESS : error;
}

DWORD RemoveOneFolder(const std::wstring& path, DWORD attributes, bool patient) {
  if (attributes & FILE_ATTRIBUTE_READONLY)
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  // A folder stays "not empty" while a deleted file in it is still held open by someone else.
  const DWORD error = Retrying(
      [&]() -> DWORD { return RemoveDirectoryW(path.c_str()) ? ERROR_SUCCESS : GetLastError(); }, true, patient);
  return IsGone(error) ? ERROR_SUCCESS : error;
}

// Removes a directory link or junction through a handle to the link itself. Where the system opens the
// target instead (Wine resolves links to Unix symlinks), the handle shows no reparse point, and deleting
// through it would remove the target: that is refused.
DWORD RemoveLink(const std::wstring& path, bool patient) {
  const DWORD error = Retrying(
      [&]() -> DWORD {
        HANDLE handle = OpenForDeletion(path, 0);
        if (handle == INVALID_HANDLE_VALUE)
          return GetLastError();
        DWORD result = ERROR_SUCCESS;
        FILE_ATTRIBUTE_TAG_INFO tag{};
        FILE_DISPOSITION_INFO disposition{TRUE};
        if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag)) {
          result = GetLastError();
        } else if (!(tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
          result = ERROR_NOT_SUPPORTED;
        } else if (!SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition)) {
          result = GetLastError();
        }
        CloseHandle(handle);
        return result;
      },
      false, patient);
  return IsGone(error) ? ERROR_SUCCESS : error;
}

// Where a link that the system cannot remove as a link leads, for the message.
std::wstring LinkReason(const std::wstring& path) {
  const std::wstring target = ResolvePath(path).final_path;
  return L"it is a link to " + (target.empty() ? std::wstring(L"a place that cannot be told") : target) +
         L", and the system can remove it only by following it";
}

// `reason` replaces the system's error text where the deletion itself refused.
std::wstring FailureMessage(const std::wstring& path, DWORD error, bool link, const std::wstring& reason = L"") {
  std::wstring message = link ? L"Could not remove the link \"" : L"Could not delete \"";
  message += WithoutExtendedPrefix(path);
  message += L"\": ";
  message += reason.empty() ? SystemErrorText(error) : reason;
  return message;
}

std::wstring LeadsOutside(const std::wstring& final_path) {
  return final_path.empty() ? L"it cannot be told where it leads"
                            : L"it leads to " + final_path + L", outside the folder being deleted";
}

bool IsProtected(const FileIdentity& identity, const std::vector<FileIdentity>& never_remove) {
  for (const FileIdentity& kept : never_remove) {
    if (kept == identity)
      return true;
  }
  return false;
}

constexpr wchar_t kProtectedReason[] = L"it is a folder that must never be deleted";

// Deletes one folder tree. The calling thread reads the folders, depth first; workers delete the files of
// each folder as soon as it has been read. The folders then go, deepest first, one depth at a time.
class TreeDeletion {
 public:
  TreeDeletion(unsigned workers, std::wstring root_final_path, const std::vector<FileIdentity>& never_remove)
      : root_final_path_(std::move(root_final_path)), never_remove_(never_remove), pool_(workers) {}

  void Run(const std::wstring& root, DWORD root_attributes) {
    folders_.push_back({root, kNoParent, 0, root_attributes});
    std::vector<size_t> pending{0};
    while (!pending.empty()) {
      const size_t index = pending.back();
      pending.pop_back();
      ReadFolder(index, pending);
    }
    pool_.WaitIdle();
    RemoveFolders();
    pool_.WaitIdle();
    if (const size_t lost = pool_.FailedTasks()) {
      // Only running out of memory makes a task throw; what it held is still on disk.
      Fail(root, ERROR_NOT_ENOUGH_MEMORY, false, lost, kNoParent);
    }
    if (left_ > 0) {
      throw OsError(FailureMessage(first_path_, first_error_, first_link_, first_reason_) + L" (" +
                        std::to_wstring(left_) + (left_ == 1 ? L" item was left)" : L" items were left)"),
                    first_error_);
    }
  }

 private:
  static constexpr size_t kNoParent = static_cast<size_t>(-1);

  struct Folder {
    std::wstring path;
    size_t parent;
    unsigned depth;
    DWORD attributes;
  };

  struct FileEntry {
    std::wstring name;
    DWORD attributes;
  };

  void ReadFolder(size_t index, std::vector<size_t>& pending) {
    const std::wstring folder = folders_[index].path;  // copied: folders_ grows below
    const unsigned depth = folders_[index].depth;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileExW(Join(folder, L"*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (!IsGone(error))
        Fail(folder, error, false, 0, index);
      return;
    }
    auto files = std::make_shared<std::vector<FileEntry>>();
    DWORD error = ERROR_SUCCESS;
    do {
      const wchar_t* name = data.cFileName;
      if (name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0)))
        continue;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        PostLink(Join(folder, name), index);
      } else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        const std::wstring path = Join(folder, name);
        // Never entered: a folder that another name of a protected place reached, or one that leads out.
        const ResolvedPath resolved = ResolvePath(path);
        if (IsProtected(resolved.identity, never_remove_)) {
          Fail(path, ERROR_NOT_SUPPORTED, false, 1, index, kProtectedReason);
        } else if (!IsWithin(resolved.final_path, root_final_path_)) {
          Fail(path, ERROR_NOT_SUPPORTED, false, 1, index, LeadsOutside(resolved.final_path));
        } else {
          pending.push_back(folders_.size());
          folders_.push_back({path, index, depth + 1, data.dwFileAttributes});
        }
      } else {
        files->push_back({name, data.dwFileAttributes});
        if (files->size() == kFilesPerTask) {
          PostFiles(folder, index, std::move(files));
          files = std::make_shared<std::vector<FileEntry>>();
        }
      }
    } while (FindNextFileW(find, &data));
    error = GetLastError();
    FindClose(find);
    if (error != ERROR_NO_MORE_FILES)
      Fail(folder, error, false, 0, index);
    if (!files->empty())
      PostFiles(folder, index, std::move(files));
  }

  void PostFiles(const std::wstring& folder, size_t index, std::shared_ptr<std::vector<FileEntry>> files) {
    pool_.Post([this, folder, index, files = std::move(files)] {
      for (const FileEntry& file : *files) {
        const std::wstring path = Join(folder, file.name.c_str());
        std::optional<std::wstring> refused;
        const auto inside = [this](const std::wstring& final_path) { return IsWithin(final_path, root_final_path_); };
        if (const DWORD error = DeleteOneFile(path, true, Patient(), inside, refused))
          Fail(path, error, false, 1, index, refused ? LeadsOutside(*refused) : L"");
      }
    });
  }

  void PostLink(std::wstring path, size_t index) {
    pool_.Post([this, path = std::move(path), index] {
      if (const DWORD error = RemoveLink(path, Patient())) {
        Fail(path, error, true, 1, index, error == ERROR_NOT_SUPPORTED ? LinkReason(path) : L"");
      }
    });
  }

  bool Patient() const { return waited_in_vain_.load() < kPatientFailures; }

  // Records a failure: `items` were left, and the folder `blocked` (with all above it) cannot go.
  void Fail(const std::wstring& path,
            DWORD error,
            bool link,
            size_t items,
            size_t blocked,
            const std::wstring& reason = L"") {
    std::lock_guard<std::mutex> lock(mutex_);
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
        pool_.Post([this, slice = std::vector<size_t>(level.begin() + start, level.begin() + end)] {
          for (size_t index : slice) {
            const Folder& folder = folders_[index];
            if (const DWORD error = RemoveOneFolder(folder.path, folder.attributes, Patient())) {
              Fail(folder.path, error, false, 0, index);
            }
          }
        });
      }
      pool_.WaitIdle();
    }
    SpreadBlocked(blocked);
  }

  const std::wstring root_final_path_;
  const std::vector<FileIdentity>& never_remove_;
  std::vector<Folder> folders_;  // read and grown by the calling thread only, while workers run
  std::mutex mutex_;
  std::vector<size_t> blocked_;
  std::wstring first_path_;
  DWORD first_error_ = ERROR_SUCCESS;
  bool first_link_ = false;
  std::wstring first_reason_;
  size_t left_ = 0;
  std::atomic<size_t> waited_in_vain_{0};
  // Last, so that it is built after and joined before what its tasks use, also when Run throws.
  WorkerPool pool_;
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

void DeleteTree(const std::wstring& folder, const std::vector<FileIdentity>& never_remove) {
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
    if (const DWORD error = RemoveLink(path, true)) {
      throw OsError(FailureMessage(path, error, true, error == ERROR_NOT_SUPPORTED ? LinkReason(path) : L""), error);
    }
    return;
  }
  const ResolvedPath root = ResolvePath(path);
  if (root.final_path.empty())
    throw OsError(FailureMessage(path, GetLastError(), false), GetLastError());
  if (IsProtected(root.identity, never_remove))
    throw OsError(FailureMessage(path, ERROR_NOT_SUPPORTED, false, kProtectedReason), ERROR_NOT_SUPPORTED);
  TreeDeletion(WorkerCount(), root.final_path, never_remove).Run(path, attributes);
}

void DeleteFileOrThrow(const std::wstring& path) {
  const std::wstring full = LongPathOf(path);
  // Only the file of that very name in that very folder: never what a link of that name leads to.
  const std::wstring folder = ResolvePath(full.substr(0, full.find_last_of(L'\\') + 1)).final_path;
  const std::wstring expected = folder.empty() ? L"" : IncludeTrailingBackslash(folder) + ExtractFileName(full);
  const auto same = [&expected](const std::wstring& final_path) {
    return !expected.empty() && EqualsIgnoreAsciiCase(final_path, expected);
  };
  std::optional<std::wstring> refused;
  const DWORD error = DeleteOneFile(full, false, true, same, refused);
  if (error)
    throw OsError(FailureMessage(full, error, false, refused ? L"it leads to " + *refused : L""), error);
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
