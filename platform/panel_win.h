#pragma once
// A plain container: filled with its colour, an optional bevel, and its caption centred.

#include "platform/custom_control_win.h"

namespace platform {

enum class Bevel { None, Lowered, Raised };
enum class TextAlignment { Left, Center, Right };

class Panel : public CustomControl {
 public:
  explicit Panel(Component* owner);

  const std::wstring& Caption() const { return Text(); }
  void SetCaption(const std::wstring& caption) { SetText(caption); }
  bool ShowCaption() const { return show_caption_; }
  void SetShowCaption(bool on);
  Bevel BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(Bevel bevel);
  Bevel BevelInner() const { return bevel_inner_; }
  void SetBevelInner(Bevel bevel);
  int BevelWidth() const { return bevel_width_; }
  void SetBevelWidth(int width);
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment);
  // Repaint the whole panel on every resize (the default), not only the uncovered parts.
  bool FullRepaint() const { return full_repaint_; }
  void SetFullRepaint(bool on) { full_repaint_ = on; }
  // Kept for the framework, which switches it off; this layer draws no themed background either way.
  bool ParentBackground() const { return parent_background_; }
  void SetParentBackground(bool on) { parent_background_ = on; }

 protected:
  void Paint() override;
  void Resized() override;
  void CreateParams(platform::CreateParams& params) override;

 private:
  bool show_caption_ = true;
  Bevel bevel_outer_ = Bevel::Raised;
  Bevel bevel_inner_ = Bevel::None;
  int bevel_width_ = 1;
  TextAlignment alignment_ = TextAlignment::Center;
  bool full_repaint_ = true;
  bool parent_background_ = true;
};

}  // namespace platform
