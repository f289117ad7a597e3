#pragma once
// The programs that hold files, as a Restart Manager would name them, and the removals left for the next
// start of the system, recorded.

#include <map>
#include <string>
#include <vector>

#include "app/host_restart.h"

namespace app::testing {

class FakeRestart : public virtual HostRestart {
 public:
  std::vector<FileHolder> HoldersOf(const std::vector<std::wstring>& files) override {
    holders_asked.push_back(files);
    std::vector<FileHolder> found;
    for (const std::wstring& file : files) {
      if (const auto it = holders.find(file); it != holders.end())
        found.insert(found.end(), it->second.begin(), it->second.end());
    }
    return found;
  }
  std::wstring RemoveAtRestart(const std::vector<platform::RestartRemoval>& removals) override {
    if (!restart_refusal.empty())
      return restart_refusal;
    for (const platform::RestartRemoval& removal : removals)
      at_restart.push_back(removal);
    return L"";
  }

  std::map<std::wstring, std::vector<FileHolder>> holders;  // by the file's path as asked
  std::vector<std::vector<std::wstring>> holders_asked;
  std::wstring restart_refusal;  // why removals cannot be left for a restart, or "" when they can
  std::vector<platform::RestartRemoval> at_restart;
};

}  // namespace app::testing
