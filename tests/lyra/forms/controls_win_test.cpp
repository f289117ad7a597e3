/*
 * Checks on real windows the drawing, layout and input behaviour that framework controls share. A
 * test typically builds a form, hangs coloured containers and controls in it, acts on one of them
 * and reads pixels from two places: the front buffer, which holds the frame a control drew, and
 * the window, which shows what reached the screen. Counters on the test controls, such as paints
 * and compositions, tell whether work was repeated or skipped; set-up may already have raised
 * them, so tests usually note them before the act. Creation order matters, because a later sibling
 * lies above an earlier one and a transparent control is composed from what lies behind it.
 */
#include "lyra/control_test_support_win.h"

#include <functional>
#include <tuple>

#include "lyra/animation/animation_component.h"
#include "lyra/drawing/gdi_win.h"

namespace control_test {
namespace {

using lyra::FXControlState;
using lyra::FXFocusFlag;
using lyra::FXRedrawFlag;

// The colours are far enough apart that a single pixel tells whose drawing it shows, even where a
// comparison allows a small tolerance.
constexpr TColor kRed = lyra::RGBColor(200, 30, 40);
constexpr TColor kGreen = lyra::RGBColor(20, 180, 60);
constexpr TColor kBlue = lyra::RGBColor(30, 60, 210);
constexpr TColor kWhite = lyra::RGBColor(255, 255, 255);
constexpr TColor kBlack = 0;

TEST(ControlBaseWinTest, TransparentControlShowsTheContainerAndPicksUpARecolourOnlyWhenRedrawn) {
  auto form = MakeForm();
  auto* container = new TestContainer(form.get(), form.get(), TRect::FromSize(0, 0, 300, 200), kRed);
  auto* control = new TestControl(form.get(), container, TRect::FromSize(20, 30, 60, 40), true);
  ASSERT_TRUE(control->HandleAllocated());
  // The same spot seen from two sides: the control sits at (20, 30), so its own point (20, 20) is
  // the container's point (40, 50).
  EXPECT_EQ(PixelOf(container->FrontBuffer(), 40, 50), kRed);
  EXPECT_EQ(Hex(PixelOf(control->FrontBuffer(), 20, 20)), Hex(kRed));
  EXPECT_EQ(Hex(WindowPixel(control->WindowHandle(), 20, 20)), Hex(kRed));

  // Recolouring alone draws nothing; the container's new frame is not yet behind the control.
  container->SetColor(kGreen);
  EXPECT_EQ(Hex(PixelOf(container->FrontBuffer(), 40, 50)), Hex(kRed));
  // These two flags renew only the container's own frame and window. The transparent child keeps
  // the red it composed earlier until it is redrawn itself.
  container->Redraw(FXRedrawFlag::RedrawBuffer | FXRedrawFlag::Paint);
  EXPECT_EQ(Hex(PixelOf(container->FrontBuffer(), 40, 50)), Hex(kGreen));
  EXPECT_EQ(Hex(PixelOf(control->FrontBuffer(), 20, 20)), Hex(kRed));
  // Redrawing the child composes its background again, this time from the container's green frame.
  control->Redraw();
  EXPECT_EQ(Hex(PixelOf(control->FrontBuffer(), 20, 20)), Hex(kGreen));
  EXPECT_EQ(Hex(WindowPixel(control->WindowHandle(), 20, 20)), Hex(kGreen));

  // The container's full redraw takes its transparent children along.
  container->SetColor(kBlue);
  container->Redraw();
  EXPECT_EQ(Hex(PixelOf(control->FrontBuffer(), 20, 20)), Hex(kBlue));
}

// A transparent control keeps the background it composed while nothing it was made of changed, and composes
// it again when the parent's frame, a lower sibling's frame, place or opacity, or its own colour changed; its
// frame and its window show what a composition from scratch gives.
TEST(ControlBaseWinTest, AReusedBackgroundIsComposedAgainWhenWhatLiesBehindChanges) {
  auto form = MakeForm();
  auto* container = new TestContainer(form.get(), form.get(), TRect::FromSize(0, 0, 300, 200), kRed);
  auto* low = new TestControl(form.get(), container, TRect::FromSize(0, 0, 40, 40), false, kBlue);
  // This control covers 20 to 80 and the lower sibling 0 to 40. Its point (5, 5) is (25, 25) in
  // the container, on the sibling; its point (25, 25) is (45, 45), beside the sibling until that
  // moves to (20, 20) and covers 20 to 60.
  auto* top = new TestControl(form.get(), container, TRect::FromSize(20, 20, 60, 60), true);
  const uint8_t half = lyra::OpacityToAlpha(50);
  const auto over = [half](TColor above, TColor below) {
    // Weighs the upper colour with alpha and the lower one with 255 - alpha, then divides with
    // truncation. Rounding can differ slightly from the real drawing, so the comparisons below
    // allow a tolerance of 2.
    const auto mix = [half](int a, int b) { return static_cast<uint8_t>((a * half + b * (255 - half)) / 255); };
    return lyra::RGBColor(mix(lyra::RedOf(above), lyra::RedOf(below)), mix(lyra::GreenOf(above), lyra::GreenOf(below)),
                          mix(lyra::BlueOf(above), lyra::BlueOf(below)));
  };
  // One change and what must follow from it. The steps build on each other: each starts from what
  // the earlier ones left behind, so the half transparent white sibling over green stays in force
  // to the end, and a step cannot be moved without working out the colours again.
  struct Step {
    const char* what;
    std::function<void()> act;
    bool composes;
    TColor at_5_5;    // over the lower sibling's first place
    TColor at_25_25;  // over its second place only
  };
  const Step steps[] = {
      {"its own redraw, nothing changed", [&] { top->Redraw(); }, false, kBlue, kRed},
      {"the container's redraw to the same pixels", [&] { container->Redraw(); }, false, kBlue, kRed},
      {"the container recoloured",
       [&] {
         // Setting the colour draws nothing by itself; the redraw is what changes the frame behind
         // the control.
         container->SetColor(kGreen);
         container->Redraw();
       },
       true, kBlue, kGreen},
      {"the lower sibling recoloured",
       [&] {
         low->SetFill(kWhite);
         low->UpdateTheme(false);
         low->Redraw();
       },
       true, kWhite, kGreen},
      {"the lower sibling half transparent", [&] { low->SetOpacity(50); }, true, over(kWhite, kGreen), kGreen},
      {"the lower sibling moved", [&] { low->SetBounds(20, 20, 40, 40); }, true, over(kWhite, kGreen),
       over(kWhite, kGreen)},
      {"its own colour, under the container's copy",
       [&] {
         // The control's own colour lies underneath the container's copy, so the expected pixels
         // stay as they were. The composition must run again all the same, which only the counter
         // can show.
         top->SetColor(kBlack);
         top->Redraw();
       },
       true, over(kWhite, kGreen), over(kWhite, kGreen)},
      {"the lower sibling's redraw to the same pixels", [&] { low->Redraw(); }, false, over(kWhite, kGreen),
       over(kWhite, kGreen)},
  };
  for (const Step& step : steps) {
    // Creation and earlier steps have already composed, so only the increase during this step
    // counts.
    const int before = top->compositions;
    step.act();
    // Only whether it composed is compared, not how often: a single step may cause more than one
    // composition.
    EXPECT_EQ(top->compositions > before, step.composes) << step.what;
    // Both points are read from the frame and from the window, so a correct frame that never
    // reached the window fails too.
    for (const auto& [x, y, expected] : {std::tuple{5, 5, step.at_5_5}, std::tuple{25, 25, step.at_25_25}}) {
      EXPECT_TRUE(Near(PixelOf(top->FrontBuffer(), x, y), expected, 2))
          << step.what << " at " << x << "," << y << ": " << Hex(PixelOf(top->FrontBuffer(), x, y));
      EXPECT_TRUE(Near(WindowPixel(top->WindowHandle(), x, y), expected, 2))
          << step.what << " on the window at " << x << "," << y << ": " << Hex(WindowPixel(top->WindowHandle(), x, y));
    }
  }
}

// A frame of one colour keeps no pixels until something reads them; on the window, behind a child and
// drawn by a sibling it shows the same as one that has them, half transparent too.
TEST(ControlBaseWinTest, AFrameOfOneColourShowsAsOneWithPixels) {
  auto form = MakeForm();
  auto* container = new TestContainer(form.get(), form.get(), TRect::FromSize(0, 0, 300, 200), kRed);
  auto* low = new TestContainer(form.get(), container, TRect::FromSize(0, 0, 40, 40), kBlue);
  auto* top = new TestControl(form.get(), container, TRect::FromSize(20, 20, 60, 60), true);
  // Reads the front buffer of the topmost control only; the other two are looked at through their
  // windows. Reading their front buffers here would give them pixels before the first case has
  // been checked. Point (5, 5) of the top control lies over the lower sibling, and (30, 30) is
  // (50, 50) in the container, clear of it.
  const auto check = [&](const char* what, TColor over_low) {
    EXPECT_EQ(Hex(PixelOf(top->FrontBuffer(), 5, 5)), Hex(over_low)) << what;
    EXPECT_EQ(Hex(PixelOf(top->FrontBuffer(), 30, 30)), Hex(kRed)) << what;
    EXPECT_EQ(Hex(WindowPixel(top->WindowHandle(), 5, 5)), Hex(over_low)) << what;
    EXPECT_EQ(Hex(WindowPixel(container->WindowHandle(), 150, 150)), Hex(kRed)) << what;
    EXPECT_EQ(Hex(WindowPixel(low->WindowHandle(), 5, 5)), Hex(over_low)) << what;
  };
  check("drawn from frames without pixels", kBlue);
  // Read, the frames get their pixels, and the next composition reads those.
  EXPECT_EQ(Hex(PixelOf(low->FrontBuffer(), 30, 30)), Hex(kBlue));
  EXPECT_EQ(Hex(PixelOf(container->FrontBuffer(), 150, 150)), Hex(kRed));
  // From here on the two lower frames have been read once, so the same checks now cover frames
  // whose pixels existed before the new colour.
  low->SetColor(kGreen);
  low->Redraw();
  check("after a new colour", kGreen);
  low->SetColor(kBlue);
  low->Redraw();
  check("after the old colour again", kBlue);
  // Half transparent, the sibling is blended over the container's colour behind the control; on its own
  // window, an opaque control blends over its own colour.
  low->SetOpacity(50);
  const uint8_t half = lyra::OpacityToAlpha(50);
  // Blue at half opacity over the container's red, channel by channel. This is what the control
  // above must show where it overlaps the sibling.
  const auto mix = [half](int a, int b) { return static_cast<uint8_t>((a * half + b * (255 - half)) / 255); };
  const TColor blended =
      lyra::RGBColor(mix(lyra::RedOf(kBlue), lyra::RedOf(kRed)), mix(lyra::GreenOf(kBlue), lyra::GreenOf(kRed)),
                     mix(lyra::BlueOf(kBlue), lyra::BlueOf(kRed)));
  EXPECT_TRUE(Near(PixelOf(top->FrontBuffer(), 5, 5), blended, 2)) << Hex(PixelOf(top->FrontBuffer(), 5, 5));
  EXPECT_TRUE(Near(WindowPixel(top->WindowHandle(), 5, 5), blended, 2)) << Hex(WindowPixel(top->WindowHandle(), 5, 5));
  // On its own window the sibling blends a blue frame over its own blue colour, so the result is
  // exactly blue, with no trace of the red container.
  EXPECT_EQ(Hex(WindowPixel(low->WindowHandle(), 5, 5)), Hex(kBlue));
}

TEST(ControlBaseWinTest, OpaqueControlIsNotRedrawnByItsContainer) {
  auto form = MakeForm();
  auto* container = new TestContainer(form.get(), form.get(), TRect::FromSize(0, 0, 300, 200), kRed);
  auto* transparent = new TestControl(form.get(), container, TRect::FromSize(10, 10, 40, 40), true);
  auto* opaque = new TestControl(form.get(), container, TRect::FromSize(100, 10, 40, 40), false, kBlue);
  const int transparent_before = transparent->paints;
  const int opaque_before = opaque->paints;
  container->Redraw();
  // Exactly one more paint: the container's redraw takes the transparent child along once, not
  // once for the frame and again for the window.
  EXPECT_EQ(transparent->paints, transparent_before + 1);
  EXPECT_EQ(opaque->paints, opaque_before);
  EXPECT_EQ(Hex(PixelOf(opaque->FrontBuffer(), 5, 5)), Hex(kBlue));
}

TEST(ControlBaseWinTest, OpacityMultipliesThroughATransparentParent) {
  auto form = MakeForm();
  auto* parent = new TestControl(form.get(), form.get(), TRect::FromSize(0, 0, 200, 150), true);
  parent->SetOpacity(50);
  auto* child = new TestControl(form.get(), parent, TRect::FromSize(10, 10, 50, 50), false, kBlack);
  child->SetOpacity(50);
  EXPECT_FLOAT_EQ(parent->EffectiveOpacity(), 50);
  // The child's own 50 percent is applied to the parent's 50 percent, which leaves 25.
  EXPECT_FLOAT_EQ(child->EffectiveOpacity(), 25);
  // A quarter of 255 is 63.75, rounded up to 64.
  EXPECT_EQ(lyra::OpacityToAlpha(child->EffectiveOpacity()), 64);

  // A black frame at alpha 64 over white leaves 255 - 64 = 191.
  platform::Bitmap target(60, 60);
  target.GetCanvas().Brush().SetColor(kWhite);
  target.GetCanvas().FillRect({0, 0, 60, 60});
  // DrawTo applies the effective opacity, not just the child's own. The target is larger than the
  // rectangle drawn, so the pixel at (55, 55) shows that nothing is painted outside it.
  child->DrawTo(target.GetCanvas(), {0, 0, 50, 50});
  EXPECT_TRUE(Near(PixelOf(target, 25, 25), lyra::RGBColor(191, 191, 191))) << Hex(PixelOf(target, 25, 25));
  EXPECT_EQ(PixelOf(target, 55, 55), kWhite);

  // An opaque parent passes on only its own opacity.
  parent->SetTransparent(false);
  EXPECT_FLOAT_EQ(child->EffectiveOpacity(), 25);
  parent->SetOpacity(100);
  // With the parent back at 100 only the child's own 50 percent is left.
  EXPECT_FLOAT_EQ(child->EffectiveOpacity(), 50);
}

TEST(ControlBaseWinTest, OpacityAndInvisibleProperties) {
  auto form = MakeForm();
  auto* control = new TestControl(form.get(), form.get(), TRect::FromSize(0, 0, 50, 50), false, kRed);
  // The steps run on one control and build on each other. Opacity and invisibility share a single
  // stored value: invisible writes 0 and visible writes 100, so an earlier 70 is not restored.
  // Values outside 0 to 100 leave the old one in place.
  const struct {
    const char* step;
    std::function<void()> act;
    float opacity;
    bool invisible;
  } steps[] = {
      {"seventy", [&] { control->SetOpacity(70); }, 70, false},
      {"above range ignored", [&] { control->SetOpacity(101); }, 70, false},
      {"below range ignored", [&] { control->SetOpacity(-1); }, 70, false},
      {"invisible stores zero", [&] { control->SetInvisible(true); }, 0, true},
      {"visible again stores a hundred", [&] { control->SetInvisible(false); }, 100, false},
      {"seventy again", [&] { control->SetOpacity(70); }, 70, false},
      {"visible stores a hundred even from seventy", [&] { control->SetInvisible(false); }, 100, false},
  };
  for (const auto& s : steps) {
    s.act();
    EXPECT_FLOAT_EQ(control->Opacity(), s.opacity) << s.step;
    EXPECT_EQ(control->Invisible(), s.invisible) << s.step;
  }
}

// Behind an opaque control lies its own colour: it keeps no bitmap of what lies behind it, also when it is
// shown half transparent; a transparent one keeps the one it composes.
TEST(ControlBaseWinTest, AnOpaqueControlKeepsNoBackgroundBitmapAndBlendsOverItsColour) {
  auto form = MakeForm();
  auto* container = new TestContainer(form.get(), form.get(), TRect::FromSize(0, 0, 300, 200), kGreen);
  auto* opaque = new TestControl(form.get(), container, TRect::FromSize(10, 10, 60, 40), false, kBlack);
  auto* transparent = new TestControl(form.get(), container, TRect::FromSize(100, 10, 60, 40), true);
  // White is the colour behind the frame, while the frame itself is filled with black. Keeping the
  // two apart makes the blend at half opacity visible as a grey.
  opaque->SetColor(kWhite);
  opaque->SetOpacity(50);
  // A width of 0 means that no bitmap was made. The transparent control has one as wide as itself.
  EXPECT_EQ(opaque->BackgroundBitmap().Width(), 0);
  EXPECT_EQ(transparent->BackgroundBitmap().Width(), 60);
  EXPECT_TRUE(RepaintAndWait(form->WindowHandle()));
  // A black frame adds nothing, so each channel is white's share, 255 - alpha. The container's
  // green must not appear in it.
  const int half = 255 - lyra::OpacityToAlpha(50);
  EXPECT_TRUE(Near(WindowPixel(opaque->WindowHandle(), 30, 20), lyra::RGBColor(half, half, half), 2))
      << Hex(WindowPixel(opaque->WindowHandle(), 30, 20));
  EXPECT_EQ(Hex(WindowPixel(transparent->WindowHandle(), 30, 20)), Hex(kGreen));
  // Turned transparent, it composes what lies behind it.
  opaque->SetTransparent(true);
  EXPECT_EQ(opaque->BackgroundBitmap().Width(), 60);
}

TEST(ControlBaseWinTest, InvisibleControlPresentsWhatLiesBehindIt) {
  auto form = MakeForm();
  auto* container = new TestContainer(form.get(), form.get(), TRect::FromSize(0, 0, 300, 200), kGreen);
  auto* control = new TestControl(form.get(), container, TRect::FromSize(20, 20, 50, 50), false, kRed);
  control->SetTransparent(true);
  control->SetFill(kRed);
  EXPECT_EQ(Hex(WindowPixel(control->WindowHandle(), 10, 10)), Hex(kGreen));
  // Invisible stores an opacity of 0, so the control's frame adds nothing and the window shows the
  // container's green.
  control->SetInvisible(true);
  EXPECT_EQ(Hex(WindowPixel(control->WindowHandle(), 10, 10)), Hex(kGreen));
}

TEST(ControlBaseWinTest, MovingAControlRedrawsTheControlsAboveItsOldAndNewPlace) {
  auto form = MakeForm();
  auto* container = new TestContainer(form.get(), form.get(), TRect::FromSize(0, 0, 300, 200), kWhite);
  auto* low = new TestControl(form.get(), container, TRect::FromSize(10, 10, 50, 50), false, kRed);
  auto* above_old = new TestControl(form.get(), container, TRect::FromSize(30, 30, 50, 50), true);
  auto* above_new = new TestControl(form.get(), container, TRect::FromSize(150, 10, 50, 50), true);
  // Point (5, 5) of this control is (35, 35) in the container, inside the red one that covers 10
  // to 60. The other transparent control starts at 150 and so still shows white.
  EXPECT_EQ(Hex(PixelOf(above_old->FrontBuffer(), 5, 5)), Hex(kRed));
  EXPECT_EQ(Hex(PixelOf(above_new->FrontBuffer(), 5, 5)), Hex(kWhite));
  // Only siblings that are higher and overlap the control are listed, so the one at 150 is absent
  // for now.
  const std::vector<lyra::FXWindowsControl*> expected_above{above_old};
  EXPECT_EQ(low->GetControlsAbove(), expected_above);

  low->SetBounds(140, 0, 50, 50);
  // No redraw is asked for: SetBounds alone has to refresh both neighbours. The red control now
  // covers 140 to 190 across and 0 to 50 down, so it has left the point (35, 35) and lies under
  // (155, 15), which is point (5, 5) of the other neighbour.
  EXPECT_EQ(Hex(PixelOf(above_old->FrontBuffer(), 5, 5)), Hex(kWhite));
  EXPECT_EQ(Hex(PixelOf(above_new->FrontBuffer(), 5, 5)), Hex(kRed));
  EXPECT_EQ(Hex(WindowPixel(above_old->WindowHandle(), 5, 5)), Hex(kWhite));

  // Setting the same bounds again draws nothing.
  const int paints = low->paints;
  low->SetBounds(140, 0, 50, 50);
  // The width is 50 already, so this too must end without a new frame.
  low->SetWidth(50);
  EXPECT_EQ(low->paints, paints);
}

// A page that slides moves without a change of content: neither it nor its children draw a frame again, and
// the window system shows them at the new place. A resize, or a transparent control that moves (what lies
// behind it changed), draws anew.
TEST(ControlBaseWinTest, AnOpaqueControlThatOnlyMovesKeepsItsFramesAndItsChildrens) {
  auto form = MakeForm();
  auto* page = new TestContainer(form.get(), form.get(), TRect::FromSize(0, 0, 200, 150), kWhite);
  auto* label = new TestControl(form.get(), page, TRect::FromSize(10, 10, 50, 50), true);
  auto* box = new TestControl(form.get(), page, TRect::FromSize(80, 10, 50, 50), false, kRed);
  auto* floating = new TestControl(form.get(), form.get(), TRect::FromSize(250, 10, 40, 40), true);
  // The counts are taken after the set-up, whose own drawing must not be mistaken for drawing
  // caused by the moves.
  const int page_paints = page->paints;
  const int label_paints = label->paints;
  const int box_paints = box->paints;

  // Ten moves: a jump from 0 to 90 and then back to 0 in steps of 10. Only the position changes,
  // never the size.
  for (int left = 90; left >= 0; left -= 10)
    page->SetLeft(left);
  EXPECT_EQ(page->paints, page_paints);
  EXPECT_EQ(label->paints, label_paints);
  EXPECT_EQ(box->paints, box_paints);
  // The window may still have an area waiting to be painted after the moves. The pixels are read
  // once the box has no update region left.
  ASSERT_TRUE(PumpUntil([&] { return !GetUpdateRect(box->WindowHandle(), nullptr, FALSE); }));
  EXPECT_EQ(Hex(WindowPixel(box->WindowHandle(), 5, 5)), Hex(kRed));
  EXPECT_EQ(Hex(WindowPixel(label->WindowHandle(), 5, 5)), Hex(kWhite));

  // Ten pixels more make this a resize, which needs a new frame for the page and for the
  // transparent label that is composed from it.
  page->SetWidth(210);
  EXPECT_GT(page->paints, page_paints);
  EXPECT_GT(label->paints, label_paints);
  // Counted only now, because earlier steps may have redrawn this control: at left 90 the page
  // reached from 90 to 290 and lay under it.
  const int floating_paints = floating->paints;
  floating->SetLeft(240);
  EXPECT_GT(floating->paints, floating_paints);
}

TEST(ControlBaseWinTest, LowerSiblingShowsThroughATransparentControl) {
  auto form = MakeForm();
  auto* container = new TestContainer(form.get(), form.get(), TRect::FromSize(0, 0, 300, 200), kWhite);
  // The pointer is not kept because the form owns the control and frees it; the test needs only
  // the blue it leaves behind the one above.
  new TestControl(form.get(), container, TRect::FromSize(0, 0, 40, 40), false, kBlue);
  auto* top = new TestControl(form.get(), container, TRect::FromSize(20, 20, 60, 60), true);
  EXPECT_EQ(Hex(PixelOf(top->FrontBuffer(), 5, 5)), Hex(kBlue));
  // Point (30, 30) is (50, 50) in the container, outside the blue sibling that ends at 40, so the
  // container's white shows.
  EXPECT_EQ(Hex(PixelOf(top->FrontBuffer(), 30, 30)), Hex(kWhite));
}

TEST(ControlBaseWinTest, ALaterControlLiesAboveAnEarlierOneOnScreen) {
  auto form = MakeForm();
  auto* container = new TestContainer(form.get(), form.get(), TRect::FromSize(0, 0, 300, 200), kWhite);
  auto* lower = new TestControl(form.get(), container, TRect::FromSize(10, 10, 60, 60), false, kRed);
  auto* upper = new TestControl(form.get(), container, TRect::FromSize(40, 40, 60, 60), false, kBlue);
  // GW_HWNDPREV gives the next window higher in the z-order, so the later control must be directly
  // above the earlier one.
  EXPECT_EQ(GetWindow(lower->WindowHandle(), GW_HWNDPREV), upper->WindowHandle());
  // Drawing the lower one again does not cover the upper one.
  lower->Redraw();
  EXPECT_EQ(Hex(WindowPixel(container->WindowHandle(), 50, 50)), Hex(kBlue));
  // Point (45, 45) of the lower control is (55, 55) in the container, where the upper one covers
  // it from 40 on. Reading it through the lower window still gives blue, the colour on top at that
  // spot; (20, 20) is (30, 30), which only the lower one covers.
  EXPECT_EQ(Hex(WindowPixel(lower->WindowHandle(), 45, 45)), Hex(kBlue));
  EXPECT_EQ(Hex(WindowPixel(lower->WindowHandle(), 20, 20)), Hex(kRed));
}

// A form that makes its windows while it is still being built.
class EagerForm : public platform::Form {
 public:
  // The call to HandleNeeded at the end creates the windows while the constructor is still
  // running, hence before BuildForm has finished. The children are made before it and have their
  // bounds and parents by then.
  explicit EagerForm(platform::Component* owner) : platform::Form(owner) {
    SetBorderStyle(platform::BorderStyle::None);
    SetBounds(40, 40, 200, 150);
    container = new TestContainer(this, this, TRect::FromSize(0, 0, 200, 150), kGreen);
    child = new TestControl(this, container, TRect::FromSize(10, 10, 50, 50), true);
    HandleNeeded();
  }
  // Plain pointers for the tests to look through. The form was passed to both as owner and frees
  // them.
  TestContainer* container;
  TestControl* child;
};

TEST(ControlBaseWinTest, WindowsMadeDuringTheBuildDrawOnceItEnds) {
  // BuildForm runs the constructor and finishes the build. The frames are read only after it
  // returns, and no redraw is asked for in between.
  std::unique_ptr<EagerForm> form(platform::BuildForm<EagerForm>(nullptr));
  ASSERT_TRUE(form->child->HandleAllocated());
  EXPECT_EQ(Hex(PixelOf(form->container->FrontBuffer(), 100, 100)), Hex(kGreen));
  EXPECT_EQ(Hex(PixelOf(form->child->FrontBuffer(), 20, 20)), Hex(kGreen));
}

// Windows are made children first when a built form is shown: a transparent control gets its first frame
// once, with its parent's, over the background that is then there; a hidden one draws when it is shown.
TEST(ControlBaseWinTest, WindowsMadeAtTheShowDrawTheirFirstFrameOnce) {
  std::unique_ptr<platform::Form> form(platform::BuildForm<platform::Form>(nullptr));
  form->SetBorderStyle(platform::BorderStyle::None);
  form->SetBounds(40, 40, 320, 220);
  auto* container = new TestContainer(form.get(), form.get(), TRect::FromSize(0, 0, 300, 200), kGreen);
  auto* middle = new TestControl(form.get(), container, TRect::FromSize(10, 10, 200, 150), true);
  auto* leaf = new TestControl(form.get(), middle, TRect::FromSize(10, 10, 80, 60), true);
  auto* hidden = new TestControl(form.get(), middle, TRect::FromSize(100, 10, 80, 60), true);
  // Hidden before the form is shown. It gets a window together with the others, but no frame until
  // it becomes visible.
  hidden->SetVisible(false);
  auto* opaque = new TestControl(form.get(), middle, TRect::FromSize(10, 80, 40, 40), false, kBlue);
  // Confirms the starting point: no window exists before Show, so the first frames counted below
  // come from it.
  ASSERT_FALSE(leaf->HandleAllocated());
  form->Show();
  ASSERT_TRUE(leaf->HandleAllocated());
  ASSERT_TRUE(hidden->HandleAllocated());
  struct Seen {
    const char* name;
    TestControl* control;
    int paints;
    TColor pixel;
  };
  for (const Seen& s :
       {Seen{"middle", middle, 1, kGreen}, Seen{"leaf", leaf, 1, kGreen}, Seen{"opaque", opaque, 1, kBlue}}) {
    // The count must be exactly one. A leaf drawn when its own window was made, before its parent
    // had a frame, would be drawn a second time with the parent and give 2.
    EXPECT_EQ(s.control->paints, s.paints) << s.name;
    EXPECT_EQ(Hex(PixelOf(s.control->FrontBuffer(), 5, 5)), Hex(s.pixel)) << s.name;
  }
  EXPECT_EQ(hidden->paints, 0);
  hidden->SetVisible(true);
  // Becoming visible brings the first frame at once, composed over the green that the parents show
  // by then.
  EXPECT_EQ(hidden->paints, 1);
  EXPECT_EQ(Hex(PixelOf(hidden->FrontBuffer(), 5, 5)), Hex(kGreen));
  EXPECT_TRUE(RepaintAndWait(form->WindowHandle()));
  EXPECT_EQ(Hex(WindowPixel(leaf->WindowHandle(), 5, 5)), Hex(kGreen));
}

// A frame drawn while the form's window is still hidden reaches no screen then: showing the form puts the
// last frame drawn there, without drawing it again.
TEST(ControlBaseWinTest, AFrameDrawnBeforeTheFormIsShownShowsOnceItIs) {
  std::unique_ptr<EagerForm> form(platform::BuildForm<EagerForm>(nullptr));
  // The form already has its windows but has not been shown, so this control gets a window that is
  // not visible yet.
  auto* opaque = new TestControl(form.get(), form->container, TRect::FromSize(80, 10, 60, 60), false, kRed);
  opaque->enabled_fill = kRed;
  opaque->disabled_fill = kBlue;
  ASSERT_TRUE(opaque->HandleAllocated());
  ASSERT_FALSE(IsWindowVisible(opaque->WindowHandle()));
  // Disabling switches the fill from red to blue and draws a new frame while nothing can be seen.
  // If the window later showed red, it would be showing an outdated frame.
  opaque->SetEnabled(false);
  EXPECT_EQ(Hex(PixelOf(opaque->FrontBuffer(), 5, 5)), Hex(kBlue));
  const int paints = opaque->paints;
  form->Show();
  ASSERT_TRUE(PumpUntil([&] { return NothingLeftToPaint(form->WindowHandle()); }));
  // Showing the form has to put the existing frame on the window; a rise in the count would mean
  // it was drawn again.
  EXPECT_EQ(opaque->paints, paints);
  EXPECT_EQ(Hex(WindowPixel(opaque->WindowHandle(), 5, 5)), Hex(kBlue));
  EXPECT_EQ(Hex(WindowPixel(form->child->WindowHandle(), 20, 20)), Hex(kGreen));
}

TEST(ControlBaseWinTest, SizeAndPositionObjectsMoveTheControl) {
  auto form = MakeForm();
  auto* control = new TestControl(form.get(), form.get(), TRect::FromSize(0, 0, 50, 50), false, kRed);
  // Size and position are objects of their own; a change made through them must reach the
  // control's bounds and the size of its front buffer.
  control->Size().SetX(120);
  control->Size().SetY(30);
  control->SetPosition({7, 9});
  EXPECT_EQ(control->BoundsRect(), TRect::FromSize(7, 9, 120, 30));
  EXPECT_EQ(control->Position().GetPoint(), (platform::Point{7, 9}));
  EXPECT_EQ(control->FrontBuffer().Width(), 120);
  // The first two values move the left and top edges out, and the last two are added to the size:
  // left 7 - 2 = 5, top 9 - 3 = 6, width 120 + 4 = 124, height 30 + 6 = 36.
  control->Inflate(2, 3, 4, 6);
  EXPECT_EQ(control->BoundsRect(), TRect::FromSize(5, 6, 124, 36));
}

TEST(ControlBaseWinTest, PropertiesAreReachableByName) {
  auto form = MakeForm();
  auto* control = new TestControl(form.get(), form.get(), TRect::FromSize(0, 0, 50, 50), false, kRed);
  // One name is written in lower case on purpose to the lookup: "top" must find the same property
  // as "Top". Every value goes in and comes out as an integer, also Opacity, which the control
  // holds as a float.
  const struct {
    const wchar_t* name;
    std::int64_t value;
  } cases[] = {{L"Left", 12}, {L"top", 7}, {L"Width", 80}, {L"Height", 33}, {L"Opacity", 40}, {L"Tag", 99}};
  for (const auto& c : cases) {
    lyra::SetPropertyValue(control, c.name, c.value);
    EXPECT_EQ(lyra::GetPropertyValue(control, c.name), c.value) << std::wstring(c.name).c_str();
  }
  // The values set by name must have arrived in the real bounds, not merely be returned by the
  // matching getter.
  EXPECT_EQ(control->BoundsRect(), TRect::FromSize(12, 7, 80, 33));
  EXPECT_FLOAT_EQ(control->Opacity(), 40);
  EXPECT_EQ(control->FrontBuffer().Width(), 80);
  // An unknown name is reported by an exception, not by a default value that could pass for a real
  // one.
  EXPECT_THROW(lyra::GetPropertyValue(control, L"NoSuchProperty"), platform::PropertyError);
}

TEST(ControlBaseWinTest, MarginsAndPaddingShapeTheRectangles) {
  auto form = MakeForm();
  auto* container = new TestContainer(form.get(), form.get(), TRect::FromSize(0, 0, 200, 100), kWhite);
  container->InnerMarginsFill().SetAround(5);
  container->PaddingFill().SetLeft(10);
  // Inner margins of 5 on each side turn the 200 by 100 area into 5, 5, 195, 95. Padding does not
  // touch this rectangle; it only narrows the content rectangle, whose left edge becomes 5 + 10 =
  // 15.
  EXPECT_EQ(container->ClientRect(), (TRect{5, 5, 195, 95}));
  EXPECT_EQ(container->ContentRect(), (TRect{15, 5, 195, 95}));
  auto* child = new TestControl(form.get(), container, TRect::FromSize(0, 0, 30, 30), false, kRed);
  child->MarginsFill().SetHorizontal(3);
  EXPECT_EQ(child->Margins().Left, 3);
  EXPECT_EQ(child->Margins().Right, 3);
  child->SetAlign(platform::Align::Top);
  // Aligned to the top, the child fills the width of the content rectangle less its own margins:
  // left 15 + 3 = 18, right 195 - 3 = 192. Its height of 30 is kept, so it reaches from 5 to 35.
  EXPECT_EQ(child->BoundsRect(), (TRect{18, 5, 192, 35}));
}

TEST(ControlBaseWinTest, AutoSizeReachesTheChildrenAndThePadding) {
  auto form = MakeForm();
  auto* container = new TestContainer(form.get(), form.get(), TRect::FromSize(0, 0, 200, 100), kWhite);
  new TestControl(form.get(), container, TRect::FromSize(20, 10, 50, 30), false, kRed);
  container->PaddingFill().SetAround(6);
  container->SetAutoSize(true);
  // The container shrinks from 200 by 100 to 76 by 46. The child's offset of 20 and 10 counts as
  // it stands, and only the padding on the far side is added.
  EXPECT_EQ(container->Width(), 20 + 50 + 6);
  EXPECT_EQ(container->Height(), 10 + 30 + 6);
}

TEST(ControlBaseWinTest, DisablingResetsTheStateAndRecolours) {
  auto form = MakeForm();
  auto* control = new TestControl(form.get(), form.get(), TRect::FromSize(10, 10, 60, 30), false);
  control->enabled_fill = kBlue;
  control->disabled_fill = lyra::RGBColor(128, 128, 128);
  // The fills were assigned after the control was built, so the theme is applied once more before
  // the first colour is checked.
  control->UpdateTheme(false);
  control->SetInteractionState(FXControlState::Hover);
  EXPECT_EQ(Hex(PixelOf(control->FrontBuffer(), 5, 5)), Hex(kBlue));
  const int updates = control->color_updates;

  control->SetEnabled(false);
  // A disabled control cannot stay hovered. The state falls back to none by itself, and the hover
  // it came from remains available as the previous state.
  EXPECT_EQ(control->InteractionState(), FXControlState::None);
  EXPECT_EQ(control->PreviousInteractionState(), FXControlState::Hover);
  EXPECT_GT(control->color_updates, updates);
  EXPECT_EQ(Hex(PixelOf(control->FrontBuffer(), 5, 5)), "#808080");
  // The window itself must be disabled as well, not only the control's look.
  EXPECT_FALSE(IsWindowEnabled(control->WindowHandle()));

  control->SetEnabled(true);
  EXPECT_EQ(Hex(PixelOf(control->FrontBuffer(), 5, 5)), Hex(kBlue));
}

class RecordingMenu : public lyra::IFXPopupMenu {
 public:
  // Only notes the point and returns at once, so the test can count requests without a real menu
  // waiting for the user.
  void PopupAtPoint(int X, int Y) override { shown_at.push_back({X, Y}); }
  std::vector<platform::Point> shown_at;
};

TEST(ControlBaseWinTest, MouseMessagesDriveTheInteractionState) {
  auto form = MakeForm();
  auto* control = new TestControl(form.get(), form.get(), TRect::FromSize(10, 10, 80, 40), false, kRed);
  RecordingMenu menu;
  // This token stands for the menu's lifetime. The control must not keep it alive, or the reset at
  // the end could not tell it that the menu is gone.
  auto menu_lifetime = std::make_shared<char>();
  control->SetPopupMenu(&menu, menu_lifetime);
  HWND hwnd = control->WindowHandle();
  const LPARAM at = MAKELPARAM(12, 8);
  // The messages form one sequence and each expected state depends on those before it. A left
  // press changes the state; a right press does not.
  const struct {
    const char* step;
    UINT msg;
    WPARAM keys;
    FXControlState expected;
  } steps[] = {
      {"enter", WM_MOUSEMOVE, 0, FXControlState::Hover},
      {"left down", WM_LBUTTONDOWN, MK_LBUTTON, FXControlState::Press},
      {"left up", WM_LBUTTONUP, 0, FXControlState::Hover},
      {"right down stays hover", WM_RBUTTONDOWN, MK_RBUTTON, FXControlState::Hover},
      {"right up", WM_RBUTTONUP, 0, FXControlState::Hover},
      {"leave", WM_MOUSELEAVE, 0, FXControlState::None},
  };
  for (const auto& s : steps) {
    // SendMessageW returns only after the message has been handled, so the state can be read
    // directly, without pumping.
    SendMessageW(hwnd, s.msg, s.keys, at);
    EXPECT_EQ(control->InteractionState(), s.expected) << s.step;
  }
  // Mouse messages carry client coordinates and the menu wants screen coordinates, so the expected
  // point is the converted one.
  const platform::Point screen = control->ClientToScreen({12, 8});
  // Of all the steps only the release of the right button may ask for the menu, and only once.
  ASSERT_EQ(menu.shown_at.size(), 1u);
  EXPECT_EQ(menu.shown_at[0], screen);

  // A menu that is gone is not shown.
  menu_lifetime.reset();
  SendMessageW(hwnd, WM_RBUTTONUP, 0, at);
  // The menu object still exists here, but its token has expired. The control must go by the
  // token, so the count stays at 1.
  EXPECT_EQ(menu.shown_at.size(), 1u);
}

TEST(ControlBaseWinTest, NoHitTestLetsTheMouseThrough) {
  auto form = MakeForm();
  auto* control = new TestControl(form.get(), form.get(), TRect::FromSize(10, 10, 80, 40), false, kRed);
  const platform::Point screen = control->ClientToScreen({5, 5});
  // WM_NCHITTEST takes screen coordinates, unlike the mouse messages of the test above.
  const LPARAM at = MAKELPARAM(screen.X, screen.Y);
  EXPECT_EQ(SendMessageW(control->WindowHandle(), WM_NCHITTEST, 0, at), HTCLIENT);
  control->SetHitTest(false);
  // HTTRANSPARENT makes the system offer the mouse to the window underneath that belongs to the
  // same thread.
  EXPECT_EQ(SendMessageW(control->WindowHandle(), WM_NCHITTEST, 0, at), HTTRANSPARENT);
}

TEST(ControlBaseWinTest, FocusFlagsKeepTheirKeysFromFocusNavigation) {
  auto form = MakeForm();
  auto* first = new TestControl(form.get(), form.get(), TRect::FromSize(10, 10, 80, 40), false, kRed);
  auto* second = new TestControl(form.get(), form.get(), TRect::FromSize(100, 10, 80, 40), false, kBlue);
  // Only the left and right arrows are claimed. Tab is not among the flags and still moves the
  // focus below.
  first->SetFocusFlags(FXFocusFlag::CatchLeft | FXFocusFlag::CatchRight);
  first->SetFocus();
  ASSERT_EQ(form->ActiveControl(), first);
  // False means that the key was not used for navigation, so it is left for the control; the
  // active control must stay the same.
  EXPECT_FALSE(first->DialogKey(VK_LEFT, 0));
  EXPECT_FALSE(first->DialogKey(VK_RIGHT, 0));
  EXPECT_EQ(form->ActiveControl(), first);
  EXPECT_TRUE(first->DialogKey(VK_TAB, 0));
  EXPECT_EQ(form->ActiveControl(), second);
  // Without flags the arrows navigate.
  EXPECT_TRUE(second->DialogKey(VK_LEFT, 0));
  EXPECT_EQ(form->ActiveControl(), first);
}

TEST(ControlBaseWinTest, FocusLineIsDrawnOnlyAfterKeyboardEntry) {
  auto form = MakeForm();
  auto* control = new TestControl(form.get(), form.get(), TRect::FromSize(10, 10, 80, 40), false, kBlue);
  control->SetAutoFocusLine(true);
  // Focus given by code does not count as entry by keyboard, so no line may appear yet.
  control->SetFocus();
  // The 2-pixel line is centred on the client rectangle's left edge.
  const TColor before = WindowPixel(control->WindowHandle(), 0, 20);
  EXPECT_EQ(Hex(before), Hex(kBlue));
  // Sets the mark of a keyboard entry directly instead of sending a Tab key. The line must then
  // appear without a further call.
  control->SetHasEnteredTab(true);
  EXPECT_TRUE(control->Focused());
  // Half of the line falls inside the control, so column 0 changes colour while a pixel well
  // inside stays blue.
  EXPECT_NE(Hex(WindowPixel(control->WindowHandle(), 0, 20)), Hex(kBlue));
  EXPECT_EQ(Hex(WindowPixel(control->WindowHandle(), 20, 20)), Hex(kBlue));
  // A press clears it.
  SendMessageW(control->WindowHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
  SendMessageW(control->WindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  SendMessageW(control->WindowHandle(), WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
  // The press must both clear the mark and remove the line from the window.
  EXPECT_FALSE(control->HasEnteredTab());
  EXPECT_EQ(Hex(WindowPixel(control->WindowHandle(), 0, 20)), Hex(kBlue));
}

TEST(ControlBaseWinTest, FrameworkMessagesReachEveryControlOfTheTree) {
  auto form = MakeForm();
  auto* container = new TestContainer(form.get(), form.get(), TRect::FromSize(0, 0, 300, 200), kWhite);
  auto* child = new TestControl(form.get(), container, TRect::FromSize(0, 0, 100, 100), true);
  auto* grandchild = new TestControl(form.get(), child, TRect::FromSize(0, 0, 50, 50), true);
  // The cases sit at the edges of the forwarded range: 1536 and 2036 are passed on, their outer
  // neighbours 1535 and 2037 are not.
  const struct {
    UINT msg;
    bool forwarded;
  } cases[] = {{1535, false}, {1536, true}, {lyra::FXM_FORM_MOVED, true}, {lyra::FXM_FORM_RESIZED, true},
               {2036, true},  {2037, false}};
  for (const auto& c : cases) {
    // The lists are emptied for each case so that an earlier message cannot satisfy a later
    // expectation.
    child->framework_messages.clear();
    grandchild->framework_messages.clear();
    SendMessageW(container->WindowHandle(), c.msg, 0, 0);
    // The message is sent to the container only and must be seen once by the child and once by the
    // grandchild. The comparison of whole lists also catches a message delivered twice.
    const std::vector<UINT> expected = c.forwarded ? std::vector<UINT>{c.msg} : std::vector<UINT>{};
    EXPECT_EQ(child->framework_messages, expected) << c.msg;
    EXPECT_EQ(grandchild->framework_messages, expected) << c.msg;
  }
}

TEST(ControlBaseWinTest, ANeighbourFreedDuringTheCascadeIsSkipped) {
  auto form = MakeForm();
  auto* container = new TestContainer(form.get(), form.get(), TRect::FromSize(0, 0, 300, 200), kWhite);
  auto* first = new TestControl(form.get(), container, TRect::FromSize(0, 0, 50, 50), true);
  auto* second = new TestControl(form.get(), container, TRect::FromSize(60, 0, 50, 50), true);
  // The token can still be asked after the control is gone, whereas the pointer must not be used
  // any more.
  const auto second_alive = second->LifetimeToken();
  bool freed = false;
  // Runs in the middle of the container's redraw, when the second control is still due to be
  // drawn. The flag is set before the delete, because this handler may run again and a second
  // delete of the same control would corrupt memory.
  first->OnPaint = [&](platform::Component&) {
    if (freed)
      return;
    freed = true;
    delete second;
  };
  container->Redraw();
  EXPECT_TRUE(freed);
  EXPECT_TRUE(second_alive.expired());
  // The freed control must also have left its parent's list of children, so only the first one
  // remains.
  EXPECT_EQ(container->ControlCount(), 1);
}

TEST(ControlBaseWinTest, RedrawIsDroppedWithoutAWindowUnlessForced) {
  auto form = MakeForm();
  // Without a parent the control has no window, so an ordinary redraw has nothing to show and is
  // dropped.
  auto* control = new TestControl(form.get(), nullptr, TRect::FromSize(0, 0, 40, 40), false, kRed);
  control->Redraw();
  EXPECT_EQ(control->paints, 0);
  // Force draws the frame into the front buffer even without a window, which is why the check
  // below reads the buffer and not the screen.
  control->Redraw(lyra::RedrawFlagsFor(false) | FXRedrawFlag::Force);
  EXPECT_EQ(control->paints, 1);
  EXPECT_EQ(Hex(PixelOf(control->FrontBuffer(), 3, 3)), Hex(kRed));
}

TEST(ControlBaseWinTest, DpiScaleChangeScalesBoundsFontAndSideValues) {
  auto form = MakeForm(600, 400);
  auto* container = new TestContainer(form.get(), form.get(), TRect::FromSize(10, 10, 200, 100), kWhite);
  auto* child = new TestControl(form.get(), container, TRect::FromSize(4, 6, 50, 20), true);
  container->InnerMarginsFill().SetLeft(5);
  const int rects = child->rect_updates;
  container->ChangeScale(3, 2, true);
  // Every value is multiplied by 3 and divided by 2: position 10 becomes 15, and 200 by 100
  // becomes 300 by 150. The child is scaled by the same call, from 4, 6, 50, 20 to 6, 9, 75, 30.
  EXPECT_EQ(container->BoundsRect(), TRect::FromSize(15, 15, 300, 150));
  EXPECT_EQ(child->BoundsRect(), TRect::FromSize(6, 9, 75, 30));
  EXPECT_EQ(container->InnerMarginsFill().Left(), 7);  // 7.5 truncated
  EXPECT_EQ(child->TextFont().Height(), 33);
  // The child's rectangles must be worked out again after the scaling, and its front buffer must
  // take the new width of 75.
  EXPECT_GT(child->rect_updates, rects);
  EXPECT_EQ(child->FrontBuffer().Width(), 75);
}

}  // namespace
}  // namespace control_test
