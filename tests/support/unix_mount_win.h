#pragma once
// Mounts made with the system's own mount command under Wine, for tests of what a mount point changes.

#include <windows.h>

#include <string>

#include "platform/final_path_win.h"
#include "support/directory_link_win.h"
#include "support/machine_checks_win.h"

namespace testing_support {

// A file system mounted with the system's own mount command under Wine, unmounted when this goes.
// Mounting needs root and the right to mount; Made() tells whether it worked.
class UnixMount {
 public:
  UnixMount(const std::string& how, const std::wstring& point, const std::wstring& failed_marker)
      : point_(point), before_(IdentityOf(point)) {
    const std::string unix_point = testing_support::WineUnixPath(point);
    const std::string unix_marker = testing_support::WineUnixPath(failed_marker);
    if (unix_point.empty() || unix_marker.empty() || !before_.known)
      return;
    testing_support::RunUnixCommand(
        "/bin/sh -c \"/bin/mount " + how + " '" + unix_point + "' || : > '" + unix_marker + "'\"",
        [&] { return Changed() || ExistsAsNamed(failed_marker); });
    made_ = Changed();
  }
  ~UnixMount() {
    if (made_) {
      testing_support::RunUnixCommand("/bin/sh -c \"/bin/umount -l '" + testing_support::WineUnixPath(point_) + "'\"",
                                      [&] { return !Changed(); });
    }
  }
  UnixMount(const UnixMount&) = delete;
  UnixMount& operator=(const UnixMount&) = delete;
  bool Made() const { return made_; }

 private:
  static platform::FileIdentity IdentityOf(const std::wstring& path) { return platform::ResolvePath(path).identity; }
  bool Changed() const {
    const platform::FileIdentity now = IdentityOf(point_);
    return now.known && !(now == before_);
  }

  std::wstring point_;
  platform::FileIdentity before_;
  bool made_ = false;
};

}  // namespace testing_support
