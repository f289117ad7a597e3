#include "app/application_process.h"

#include "platform/file_paths.h"

namespace app {

bool RunsExecutable(Host& host, const std::wstring& image, const platform::FileIdentity& executable) {
  if (image.empty() || !executable.known)
    return false;
  return host.IdentityOf(image) == executable;
}

std::optional<orb::TProcess> FindApplicationProcess(Host& host, const std::wstring& executable) {
  if (platform::ExtractFileName(executable).empty() || !host.FileExists(executable))
    return std::nullopt;
  const platform::FileIdentity identity = host.IdentityOf(executable);
  for (orb::TProcess process : host.RunningProcesses()) {
    const std::wstring image = host.ProcessImage(process.PID);
    if (RunsExecutable(host, image, identity)) {
      process.FileName = image;
      return process;
    }
  }
  return std::nullopt;
}

bool EndApplicationProcess(Host& host, const orb::TProcess& process, const std::wstring& executable) {
  if (process.PID == 0)
    return false;
  const platform::FileIdentity identity = host.IdentityOf(executable);
  return host.KillProcess(process, [&](const std::wstring& image) { return RunsExecutable(host, image, identity); });
}

}  // namespace app
