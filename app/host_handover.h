#pragma once
// The machine as the uninstaller sees it: a silent run handed over to its copy in the temporary folder,
// from the original's side and from the copy's.

#include <functional>
#include <string>

namespace app {

// How the relocated copy of a silent run ended for the original that waits for it.
struct CopyOutcome {
  enum class End { Verdict, EndedWithoutVerdict, NoVerdictInTime, NotStarted };
  End end = End::NotStarted;
  int verdict = 1;      // the copy's exit code, handed back before it ended
  std::wstring reason;  // why it could not be started
};

// What the process that started this one offers when it hands a silent run over, and what the machine
// says of that process. Nothing of it is trusted before app/handover_trust has judged it.
struct HandoverOffer {
  bool offered = false;              // the channel's variable was there
  std::wstring unusable;             // why the offer cannot be taken at all (no pipe behind it...), or ""
  std::wstring original_file;        // the file it names as the original's
  unsigned long parent_id = 0;       // the process that started this one; 0 when unknown
  bool parent_open = false;          // that process is open by handle
  bool parent_older = false;         // and was created before this one (its id was not reused)
  std::wstring parent_image;         // its image's full path, read through that handle; "" when unreadable
  unsigned long pipe_server_id = 0;  // the process holding the channel's server end; 0 when unknown
};

// The program in the install folder that relocated this one, as this one waited for it.
struct RelocatingParent {
  bool ended = true;  // it has ended, or there was none to wait for
  std::wstring file;  // its file in the install folder; "" when the parent is no such program
};

class HostHandover {
 public:
  virtual ~HostHandover() = default;

  // Waits, bounded, for the parent process to end when it is the copy of this program in `install_folder`
  // that started this one. Answers that parent's file ("" when the parent is no such copy) and whether it
  // has ended.
  virtual RelocatingParent WaitForRelocatingParent(const std::wstring& install_folder) = 0;
  // The original's side of a silent relocation: starts `file` shown normally in `folder` with a private
  // channel, passes each line the copy sends to `on_line`, and answers once the copy has handed back its
  // verdict, has ended without one, or `limit_ms` have passed (the copy is then ended).
  virtual CopyOutcome RunRelocatedCopy(const std::wstring& file,
                                       const std::wstring& parameters,
                                       const std::wstring& folder,
                                       int limit_ms,
                                       const std::function<void(const std::wstring&)>& on_line) = 0;
  // The copy's side: what the process that started this one offers through that channel. The channel and
  // that process's handle stay open until DropHandover (or the verdict, for the channel).
  virtual HandoverOffer OpenHandover() = 0;
  // Ignores the offer: closes the channel without a word and lets go of the offering process.
  virtual void DropHandover() = 0;
  // Waits, bounded, for the process that made the offer to end; false when it still runs.
  virtual bool WaitForOriginal() = 0;
  virtual void HandoverLine(const std::wstring& line) = 0;
  // Hands the verdict back and closes the channel.
  virtual void HandoverVerdict(int code) = 0;
};

}  // namespace app
