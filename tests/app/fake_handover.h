#pragma once
// The hand-over of a silent run as the original and the copy see it, recorded.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/host_handover.h"
#include "fake_files.h"
#include "fake_process.h"

namespace app::testing {

class FakeHandover : public virtual HostHandover, public virtual OnFakeDisk {
 public:
  RelocatingParent WaitForRelocatingParent(const std::wstring& install_folder) override {
    waited_for_parent.push_back(install_folder);
    return {!original_stays, relocating_parent_file};
  }
  CopyOutcome RunRelocatedCopy(const std::wstring& file,
                               const std::wstring& params,
                               const std::wstring& folder,
                               int limit_ms,
                               const std::function<void(const std::wstring&)>& on_line) override {
    copy_runs.push_back({file, true, params, folder, false});
    copy_limit_ms = limit_ms;
    for (const auto& line : copy_lines)
      on_line(line);
    return copy_outcome;
  }
  // The offer of a real original unless a test changes what the machine says of it.
  HandoverOffer OpenHandover() override {
    if (handover_original.empty())
      return {};
    HandoverOffer offer = handover;
    offer.offered = true;
    offer.original_file = handover_original;
    if (offer.parent_image.empty() && !handover_image_unreadable)
      offer.parent_image = handover_original;
    return offer;
  }
  void DropHandover() override { ++handover_drops; }
  bool WaitForOriginal() override {
    ++waits_for_original;
    if (while_waiting_for_original)
      while_waiting_for_original();
    return !original_stays;
  }
  void HandoverLine(const std::wstring& line) override {
    handover_lines.push_back(line);
    if (!handover_verdicts.empty())
      throw std::logic_error("a line after the verdict");
  }
  void HandoverVerdict(int code) override {
    handover_verdicts.push_back(code);
    verdict_before_deletions = Disk().deleted.size();
  }

  std::vector<std::wstring> waited_for_parent;
  std::wstring relocating_parent_file;  // the file of the program in the install folder that relocated this one
  bool original_stays = false;
  // The relocated copy as the original sees it, and the channel as the copy sees it.
  std::vector<Launch> copy_runs;
  int copy_limit_ms = 0;
  std::vector<std::wstring> copy_lines;
  CopyOutcome copy_outcome{CopyOutcome::End::Verdict, 0, L""};
  std::wstring handover_original;
  // What the machine says of the process that made the offer; its image is the original's file unless set.
  HandoverOffer handover{true, L"", L"", 600, true, true, L"", 600};
  bool handover_image_unreadable = false;
  int handover_drops = 0;
  int waits_for_original = 0;
  std::function<void()> while_waiting_for_original;
  std::vector<std::wstring> handover_lines;
  std::vector<int> handover_verdicts;
  size_t verdict_before_deletions = 0;
};

}  // namespace app::testing
