#pragma once
// The machine as the uninstaller sees it: files and folders. The deleting and copying operations raise
// platform::OsError.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_identity.h"

namespace app {

// A report's bytes, or why they could not be read.
struct ReportBytes {
  std::optional<std::string> bytes;
  std::wstring failure;  // without bytes: the system's reason (a sharing violation, access denied...)
};

class HostFiles {
 public:
  virtual ~HostFiles() = default;

  virtual bool FileExists(const std::wstring& path) = 0;
  virtual bool DirectoryExists(const std::wstring& path) = 0;
  virtual std::vector<std::wstring> ListWorkingFolder() = 0;
  virtual ReportBytes ReadReportBytes(const std::wstring& path) = 0;
  virtual std::wstring DecodeAnsi(std::string_view bytes) = 0;
  virtual std::wstring FullPath(const std::wstring& path) = 0;
  // Where `path` leads once every link on the way is followed, with the long name of each part; "" when
  // nothing is there.
  virtual std::wstring FinalPath(const std::wstring& path) = 0;
  // What the file or folder at `path` is (volume and index), once every link is followed; unknown when
  // nothing is there.
  virtual platform::FileIdentity IdentityOf(const std::wstring& path) = 0;
  virtual void DeleteOneFile(const std::wstring& path) = 0;
  virtual void DeleteTree(const std::wstring& folder) = 0;
  // DeleteTree, but the files `kept` directly inside `folder` stay, and with them the folder itself.
  virtual void DeleteTreeExcept(const std::wstring& folder, const std::vector<std::wstring>& kept) = 0;
  virtual void CopyOneFile(const std::wstring& from, const std::wstring& to) = 0;
};

}  // namespace app
