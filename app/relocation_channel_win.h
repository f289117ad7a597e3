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

// The copy's side. Open answers what the process that started this one offers and what the machine says
// of it (app/handover_trust judges it); it keeps that process open by handle, so that its end is waited
// for on the process itself and never on another that got its id later.
class HandoverChannel {
 public:
  HandoverChannel() = default;
  ~HandoverChannel();
  HandoverChannel(const HandoverChannel&) = delete;
  HandoverChannel& operator=(const HandoverChannel&) = delete;

  HandoverOffer Open();
  void Line(const std::wstring& line);
  void Verdict(int code);
  // Lets go of the channel and of the offering process without a word.
  void Drop();
  // Waits at most `limit_ms` for the offering process to end; false when it still runs or is not held.
  bool WaitForOriginal(unsigned long limit_ms);

 private:
  void Write(const std::string& message);
  void Close();
  void ReadOfferingProcess(HandoverOffer& offer);

  void* pipe_ = nullptr;
  void* original_ = nullptr;  // the process that made the offer
};

}  // namespace app
