/*
 * Presents a picture control to accessibility clients as a read-only graphic named by its hint.
 */
#include "lyra/controls/image_view_win.h"

#include "lyra/forms/accessible_description.h"

namespace lyra {

void FXImageView::ReadAccessible(FXAccessibleDescription& Description) {
  Description.Role = FXAccessibleRole::Graphic;
  Description.Name = Hint();
  Description.States.ReadOnly = true;
  DescribeWindowStates(*this, Description.States);
}

LRESULT FXImageView::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_GETOBJECT) {
    // A request that AnswerGetObject declines falls through to the base, like every other message.
    if (LRESULT answer = 0; AnswerGetObject(*this, *this, WParam, LParam, answer))
      return answer;
  }
  return orb::OrbImage::WndProc(Msg, WParam, LParam);
}

}  // namespace lyra
