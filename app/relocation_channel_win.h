#pragma once
// The channel between the original of a relocated silent run and its copy in the temporary folder.
//
// The original makes a named pipe of its own (one instance, local clients only), opens the client end
// itself as an inheritable handle, and starts the copy with only that handle inherited. Nobody else can
// connect, so what arrives is the copy's. The copy finds the handle value and the original's file in
// an environment variable, writes its console lines and finally its verdict, and closes the handle. A
// broken pipe before the verdict means that the copy has ended without one.

#include <functional>
#include <string>

#include "app/host.h"

namespace app {

// The original's side: starts `file` and relays its lines until its verdict, its end or `limit_ms`.
CopyOutcome RunCopyWithChannel(const std::wstring& file,
                               const std::wstring& parameters,
                               const std::wstring& folder,
                               int limit_ms,
                               const std::function<void(const std::wstring&)>& on_line);

// The copy's side. Open answers the original's file, or "" when this process was not started that way.
class HandoverChannel {
 public:
  HandoverChannel() = default;
  ~HandoverChannel();
  HandoverChannel(const HandoverChannel&) = delete;
  HandoverChannel& operator=(const HandoverChannel&) = delete;

  std::wstring Open();
  void Line(const std::wstring& line);
  void Verdict(int code);

 private:
  void Write(const std::string& message);
  void Close();

  void* pipe_ = nullptr;
};

}  // namespace app
