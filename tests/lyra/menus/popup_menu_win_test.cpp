// The popup menu on real windows: sizes, placement near the desktop's bottom with the upward growth, the
// mouse and the keys, checks and radio groups, submenus, the chain closing when the focus goes elsewhere,
// the flat and square looks, freeing a menu while it opens or shows, and the control base and drop-down
// button opening it. Every level takes the display's focus when it opens, and the focus closes menus, so
// all of these carry "Focus" in their name and run alone.

#include "lyra/control_test_support_win.h"

#include <memory>
#include <vector>

#include "lyra/controls/blur_material_win.h"
#include "lyra/controls/button_win.h"
#include "lyra/forms/control_types.h"
#include "lyra/menus/popup_menu_win.h"

namespace control_test {
namespace {

using lyra::FXAnimateSelection;
using lyra::FXPopupComponent;
using lyra::FXPopupItem;
using lyra::FXPopupMenu;

// Screen coordinates of the whole level window. The level must have a window, which is not so
// before the first opening or after a refused one.
RECT WindowRect(const FXPopupComponent& level) {
  RECT r{};
  GetWindowRect(level.LevelWindow()->WindowHandle(), &r);
  return r;
}

// Sizes and positions are final only once the opening animation has ended, so tests wait for this
// before measuring.
bool Settled(const FXPopupComponent& level) {
  return level.LevelOpen() && !level.Animating();
}

// The mouse helpers send to the material's window, while keys go to the level's own window.
HWND MaterialHandle(const FXPopupComponent& level) {
  return level.LevelMaterial()->WindowHandle();
}

// Packs the middle of the item as client coordinates, x in the low word: bounds {10, 5, 215, 40}
// give (112, 22).
LPARAM Centre(const lyra::FXPopupContainer& item) {
  const platform::Rect b = item.Bounds();
  return MAKELPARAM((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
}

// SendMessageW returns after the window procedure has run, so the highlight can be checked without
// pumping messages.
void HoverItem(const FXPopupComponent& level, const lyra::FXPopupContainer& item) {
  SendMessageW(MaterialHandle(level), WM_MOUSEMOVE, 0, Centre(item));
}

// Nothing touches the level or the item after the button-up, because a click handler may free the
// whole menu. Keep any added step before that last message.
void ClickItem(const FXPopupComponent& level, const lyra::FXPopupContainer& item) {
  HoverItem(level, item);
  SendMessageW(MaterialHandle(level), WM_LBUTTONDOWN, MK_LBUTTON, Centre(item));
  SendMessageW(MaterialHandle(level), WM_LBUTTONUP, 0, Centre(item));
}

// Sent straight to the level, so the test chooses which level of a chain gets the key, whatever
// window has the focus.
void Key(const FXPopupComponent& level, WORD key) {
  SendMessageW(level.LevelWindow()->WindowHandle(), WM_KEYDOWN, key, 0);
}

// The theme manager is shared by the whole process, so the theme is forced before each menu is
// made; otherwise colours would depend on the machine or on the test before.
struct MenuFixture {
  explicit MenuFixture(FXAnimateSelection animation = FXAnimateSelection::Instant, bool dark = false) {
    lyra::ThemeManager().SetDarkThemeMode(dark ? lyra::FXDarkSetting::ForceDark : lyra::FXDarkSetting::ForceLight);
    menu = std::make_unique<FXPopupMenu>(nullptr);
    menu->SetAnimationType(animation);
  }
  // The cast relies on a menu's list creating FXPopupItem objects. The list owns the item, so
  // callers keep the pointer without freeing it. The text "-" makes a separator.
  FXPopupItem* Add(const std::wstring& text, FXPopupComponent* parent = nullptr) {
    auto* item = static_cast<FXPopupItem*>((parent ? parent : menu.get())->Items().AddNew());
    item->SetText(text);
    return item;
  }
  // Popup can return while the level is still animating, so messages are pumped until it settles;
  // false means it never did.
  bool Open(int x = 200, int y = 150) {
    menu->Popup(x, y);
    return PumpUntil([&] { return Settled(*menu); });
  }

  // Held by pointer so that a test can free the menu early, even from inside a handler.
  std::unique_ptr<FXPopupMenu> menu;
};

TEST(PopupMenuFocusTest, TwoPlainItemsOpenEightyHighAndTwoHundredFifteenWide) {
  // However the level grows or fades in, it must end at the same place, size and full opacity. The
  // height is 5 + 35 + 35 + 5 and the width is the 215 minimum.
  for (FXAnimateSelection animation : {FXAnimateSelection::Instant, FXAnimateSelection::Linear,
                                       FXAnimateSelection::Square, FXAnimateSelection::Opacity}) {
    MenuFixture f(animation);
    f.Add(L"Open");
    f.Add(L"Save");
    ASSERT_TRUE(f.Open(120, 100));
    const RECT r = WindowRect(*f.menu);
    EXPECT_EQ(r.right - r.left, 215) << static_cast<int>(animation);
    EXPECT_EQ(r.bottom - r.top, 80) << static_cast<int>(animation);
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(f.menu->LevelWindow()->AlphaBlendValue(), 255);
    EXPECT_EQ(f.menu->LevelWindow()->Caption(), L"Popup Menu");
    EXPECT_EQ(f.menu->LevelWindow()->TransparentColorValue(), lyra::kPopupKeyColor);
  }
}

// The handler is asked on every call, with the requested point, and its answer decides. A refused
// call creates no window and raises no OnPopup, which is why two points are recorded but only one
// opening.
TEST(PopupMenuFocusTest, BeforePopupCanRefuseAndPopupFollowsTheOpening) {
  MenuFixture f;
  f.Add(L"Open");
  bool allow = false;
  std::vector<platform::Point> asked;
  int popped = 0;
  f.menu->OnBeforePopup = [&](FXPopupMenu& sender, bool& can_popup, platform::Point point) {
    EXPECT_EQ(&sender, f.menu.get());
    asked.push_back(point);
    can_popup = allow;
  };
  f.menu->OnPopup = [&](FXPopupMenu&) { ++popped; };
  f.menu->Popup(60, 70);
  EXPECT_EQ(f.menu->LevelWindow(), nullptr) << "refused: no window at all";
  EXPECT_EQ(popped, 0);
  allow = true;
  ASSERT_TRUE(f.Open(80, 90));
  EXPECT_EQ(popped, 1);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], (platform::Point{60, 70}));
  EXPECT_EQ(asked[1], (platform::Point{80, 90}));
}

// The height is 5 + 35 + 1 + 35 + 5. The separator keeps index 1, so one step down goes from 0 to
// 2.
TEST(PopupMenuFocusTest, SeparatorAddsOnePixelAndArrowsSkipIt) {
  MenuFixture f;
  f.Add(L"Cut");
  f.Add(L"-");
  f.Add(L"Paste");
  ASSERT_TRUE(f.Open());
  EXPECT_EQ(WindowRect(*f.menu).bottom - WindowRect(*f.menu).top, 81);
  EXPECT_EQ(f.menu->HoverOver(), 0) << "the first item is highlighted at first";
  Key(*f.menu, VK_DOWN);
  EXPECT_EQ(f.menu->HoverOver(), 2);
  Key(*f.menu, VK_DOWN);
  EXPECT_EQ(f.menu->HoverOver(), 2) << "nothing below";
  Key(*f.menu, VK_UP);
  EXPECT_EQ(f.menu->HoverOver(), 0);
}

TEST(PopupMenuFocusTest, MenuNearTheBottomOpensAboveThePointerAndGrowsUpwards) {
  MenuFixture f(FXAnimateSelection::Linear);
  f.Add(L"Open");
  f.Add(L"Save");
  // The virtual screen can start above or below zero when there are several monitors, so its
  // bottom is the origin plus the height.
  const int bottom = GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  const platform::Point at{100, bottom - 20};
  // The pointer is moved to the drop point because a menu that doesn't fit below is placed against
  // the pointer, not the requested point.
  ASSERT_TRUE(SetCursorPos(at.X, at.Y));
  f.menu->Popup(at.X, at.Y);
  // Read before any messages are pumped, while the animation is still at a short height. Pumping
  // first would let it grow.
  const RECT first = WindowRect(*f.menu);
  EXPECT_LT(first.bottom - first.top, 80) << "the first step is short";
  EXPECT_EQ(first.bottom, at.Y) << "the bottom edge stays on the drop point";
  ASSERT_TRUE(PumpUntil([&] { return Settled(*f.menu); }));
  const RECT last = WindowRect(*f.menu);
  EXPECT_EQ(last.top, at.Y - 80);
  EXPECT_EQ(last.bottom, at.Y);
}

TEST(PopupMenuFocusTest, ClickOnAnItemWithAHandlerClosesTheChain) {
  MenuFixture f;
  FXPopupItem* more = f.Add(L"More");
  FXPopupItem* run = f.Add(L"Run", more);
  int clicks = 0;
  int item_clicks = 0;
  run->OnClick = [&](lyra::FXPopupContainer&) { ++clicks; };
  // Set on the root, yet called for an item one level down: clicks in submenus are reported to the
  // menu that started the chain.
  f.menu->OnItemClick = [&](FXPopupMenu&, FXPopupComponent& item, int index) {
    EXPECT_EQ(&item, run);
    EXPECT_EQ(index, 0);
    ++item_clicks;
  };
  ASSERT_TRUE(f.Open());
  HoverItem(*f.menu, *more);
  // The click needs the submenu's material window and the item's bounds, so the level has to be
  // open first.
  ASSERT_TRUE(PumpUntil([&] { return Settled(*more); }));
  ClickItem(*more, *run);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(item_clicks, 1);
  // Checked without pumping: both levels must already be closed when the click returns.
  EXPECT_FALSE(more->LevelOpen());
  EXPECT_FALSE(f.menu->LevelOpen());
}

TEST(PopupMenuFocusTest, AutoCheckItemTogglesAndKeepsTheMenuOpen) {
  MenuFixture f;
  FXPopupItem* wrap = f.Add(L"Word wrap");
  wrap->SetAutoCheck(true);
  int checks = 0;
  wrap->OnCheck = [&](lyra::FXPopupContainer&) { ++checks; };
  ASSERT_TRUE(f.Open());
  ClickItem(*f.menu, *wrap);
  EXPECT_TRUE(wrap->Checked());
  EXPECT_TRUE(f.menu->LevelOpen());
  // Return acts on the highlighted item, which is still the one ClickItem hovered. OnCheck counts
  // clearing as well as setting, so two toggles give two calls.
  Key(*f.menu, VK_RETURN);
  EXPECT_FALSE(wrap->Checked());
  EXPECT_TRUE(f.menu->LevelOpen());
  EXPECT_EQ(checks, 2);
  // Changed while the menu is open: the flags are read at the click, not copied at opening.
  f.menu->CloseFlags.CloseOnCheck = true;
  Key(*f.menu, VK_SPACE);
  EXPECT_TRUE(wrap->Checked());
  EXPECT_FALSE(f.menu->LevelOpen()) << "CloseOnCheck";
}

TEST(PopupMenuFocusTest, RadioItemsFormOneGroupAndASeparatorSplitsIt) {
  MenuFixture f;
  std::vector<FXPopupItem*> items;
  for (const wchar_t* text : {L"Small", L"Medium", L"Large", L"-", L"Other"}) {
    FXPopupItem* item = f.Add(text);
    // The separator must stay a plain row, since it is what breaks the run of radio items.
    if (!item->IsSeparator()) {
      item->SetRadioItem(true);
      item->SetAutoCheck(true);
    }
    items.push_back(item);
  }
  ASSERT_TRUE(f.Open());
  // AutoCheck makes a click set the check and also keeps the menu open for the next one. The click
  // on item 2 clears item 0 in its own run but leaves item 4.
  ClickItem(*f.menu, *items[0]);
  ClickItem(*f.menu, *items[4]);
  ClickItem(*f.menu, *items[2]);
  EXPECT_FALSE(items[0]->Checked());
  EXPECT_FALSE(items[1]->Checked());
  EXPECT_TRUE(items[2]->Checked());
  EXPECT_TRUE(items[4]->Checked()) << "behind the separator: another group";
  // An ordinary AutoCheck item would be cleared by a second click; in a radio group that would
  // leave nothing chosen.
  ClickItem(*f.menu, *items[2]);
  EXPECT_TRUE(items[2]->Checked()) << "a checked radio item stays checked";
}

TEST(PopupMenuFocusTest, SubmenuOpensToTheRightOverlappingTenPixelsAndLeftOrEscapeCloseIt) {
  MenuFixture f;
  f.Add(L"Open");
  FXPopupItem* more = f.Add(L"More");
  f.Add(L"Zoom in", more);
  f.Add(L"Zoom out", more);
  ASSERT_TRUE(f.Open());
  Key(*f.menu, VK_DOWN);
  Key(*f.menu, VK_RIGHT);
  ASSERT_TRUE(PumpUntil([&] { return Settled(*more); }));
  const RECT parent = WindowRect(*f.menu);
  const RECT child = WindowRect(*more);
  // With the root at x = 200 and 215 wide, the child starts at 415 - 10 = 405. Its top lines up
  // with the row that opened it.
  EXPECT_EQ(child.left, parent.right - 10);
  EXPECT_EQ(child.top, parent.top + more->Bounds().Top);
  EXPECT_EQ(more->ParentPopup(), f.menu.get());
  EXPECT_EQ(more->ParentMenu(), f.menu.get());
  EXPECT_EQ(f.menu->OpenChildLevel(), more);

  // The key goes to the child level, and just that level closes. Escape does the same, but on the
  // root it closes the menu where Left has no effect.
  Key(*more, VK_LEFT);
  EXPECT_FALSE(more->LevelOpen());
  EXPECT_TRUE(f.menu->LevelOpen());
  Key(*f.menu, VK_LEFT);
  EXPECT_TRUE(f.menu->LevelOpen()) << "Left does nothing on the root";

  HoverItem(*f.menu, *more);
  ASSERT_TRUE(PumpUntil([&] { return Settled(*more); }));
  Key(*more, VK_ESCAPE);
  EXPECT_FALSE(more->LevelOpen());
  EXPECT_TRUE(f.menu->LevelOpen());
  Key(*f.menu, VK_ESCAPE);
  EXPECT_FALSE(f.menu->LevelOpen());
}

TEST(PopupMenuFocusTest, FocusGoingToAnotherWindowClosesTheWholeChain) {
  MenuFixture f;
  FXPopupItem* more = f.Add(L"More");
  f.Add(L"Deeper", more);
  ASSERT_TRUE(f.Open());
  HoverItem(*f.menu, *more);
  ASSERT_TRUE(PumpUntil([&] { return Settled(*more); }));
  // The submenu took the focus from the root without closing it; a window outside the chain must
  // close both levels. That happens while messages are pumped, so the test waits.
  auto other = MakeForm(200, 100);
  other->SetFocus();
  EXPECT_TRUE(PumpUntil([&] { return !f.menu->LevelOpen() && !more->LevelOpen(); }));
}

// A backdrop of a known picture: blue and green spell the image's x, red its y.
class TestBlurSource : public lyra::FXBlurSource {
 public:
  explicit TestBlurSource(platform::Rect desktop) : desktop_(desktop) {}
  platform::Rect VirtualDesktop() override { return desktop_; }
  // A value different from the one at the last build makes the wallpaper images be captured again.
  int32_t WallpaperStamp() override { return stamp; }
  bool CaptureWallpaper(platform::Bitmap& image, const platform::Rect& desktop) override {
    // Only wallpaper captures are counted; screen captures are not.
    ++wallpaper_captures;
    Fill(image, desktop);
    return true;
  }
  bool CaptureScreen(platform::Bitmap& image, const platform::Rect& desktop) override {
    Fill(image, desktop);
    return true;
  }
  // Time stands still, so nothing in a test depends on how long it takes.
  std::chrono::steady_clock::time_point Now() override { return std::chrono::steady_clock::time_point{}; }
  // x is spread over two bytes and stays exact up to 65535, while y repeats every 256 rows. At
  // (300, 260) blue is 44, green 1 and red 4.
  static TColor At(int x, int y) { return lyra::RGBColor(y & 0xFF, (x >> 8) & 0xFF, x & 0xFF); }

  int32_t stamp = 1234;  // the wallpaper file's size
  int wallpaper_captures = 0;

 private:
  static void Fill(platform::Bitmap& image, const platform::Rect& desktop) {
    image = platform::Bitmap(desktop.Width(), desktop.Height(), platform::PixelFormat::Bits24);
    for (int y = 0; y < image.Height(); ++y) {
      uint8_t* row = image.ScanLine(y);
      for (int x = 0; x < image.Width(); ++x) {
        const TColor c = At(x, y);
        // A 24-bit scan line stores blue, green, red in that order.
        row[x * 3] = lyra::BlueOf(c);
        row[x * 3 + 1] = lyra::GreenOf(c);
        row[x * 3 + 2] = lyra::RedOf(c);
      }
    }
  }
  platform::Rect desktop_;
};

// Installs the known picture as the shared blur source. The destructor takes it out again even
// when a failed assertion leaves the test early, so the next test doesn't inherit it.
struct SourceScope {
  explicit SourceScope(platform::Rect desktop) : source(std::make_shared<TestBlurSource>(desktop)) {
    lyra::SetBlurSource(source);
  }
  ~SourceScope() { lyra::SetBlurSource(nullptr); }
  std::shared_ptr<TestBlurSource> source;
};

TEST(PopupMenuFocusTest, FlatMenuPaintsNoBlurAndSquareCornersHaveNoBorder) {
  SourceScope source({0, 0, 1280, 800});
  for (bool flat : {false, true}) {
    MenuFixture f;
    f.menu->SetFlatMenu(flat);
    f.Add(L"One");
    ASSERT_TRUE(f.Open(300, 200));
    lyra::FXBlurMaterial* material = f.menu->LevelMaterial();
    EXPECT_EQ(material->Version(), flat ? lyra::FXBlurVersion::None : lyra::FXBlurVersion::Screenshot);
    // Row 2 lies in the top padding, below the border line and above the first item, so it shows
    // the bare background.
    const TColor padding = PixelOf(material->FrontBuffer(), 100, 2);
    if (flat)
      EXPECT_EQ(Hex(padding), Hex(lyra::RGBColor(255, 255, 255))) << "the plain background";
    else
      EXPECT_NE(Hex(padding), Hex(lyra::RGBColor(255, 255, 255))) << "the backdrop under the tint";
    // The level window treats this colour as transparent, so a pixel of it is a hole in the menu
    // and makes the corner look round.
    EXPECT_EQ(Hex(PixelOf(material->FrontBuffer(), 0, 0)), Hex(lyra::kPopupKeyColor)) << "cut corner";
    EXPECT_EQ(Hex(PixelOf(material->FrontBuffer(), 100, 0)), Hex(f.menu->DrawColors().Accent)) << "border";
  }
  MenuFixture square;
  square.menu->SetFlatMenu(true);
  square.menu->SetEnableRadius(false);
  square.Add(L"One");
  ASSERT_TRUE(square.Open(300, 200));
  lyra::FXBlurMaterial* material = square.menu->LevelMaterial();
  // With the radius off the corner is filled like the rest, and the top line shows background
  // where the accent border was.
  EXPECT_EQ(Hex(PixelOf(material->FrontBuffer(), 0, 0)), Hex(lyra::RGBColor(255, 255, 255)));
  EXPECT_EQ(Hex(PixelOf(material->FrontBuffer(), 100, 0)), Hex(lyra::RGBColor(255, 255, 255)));
}

struct MaterialFixture {
  MaterialFixture(bool dark, lyra::FXBlurVersion version, platform::Rect desktop = {0, 0, 1280, 800})
      : source(desktop) {
    lyra::ThemeManager().SetDarkThemeMode(dark ? lyra::FXDarkSetting::ForceDark : lyra::FXDarkSetting::ForceLight);
    form = MakeForm(300, 250);
    // The form owns the material, so the fixture keeps a plain pointer to it.
    material = new lyra::FXBlurMaterial(form.get());
    material->SetBounds(30, 20, 150, 200);
    material->SetParent(form.get());
    material->UpdateTheme(false);
    material->SetVersion(version);
  }
  TColor At(int x, int y) { return PixelOf(material->FrontBuffer(), x, y); }
  // What the image holds under the material's pixel (x, y).
  TColor Behind(int x, int y, platform::Rect desktop = {0, 0, 1280, 800}) {
    // The image starts at the desktop's top left corner, so that corner is subtracted: with a left
    // of -300, screen x = 50 is image column 350.
    const platform::Point screen = material->ClientToScreen({x, y});
    return TestBlurSource::At(screen.X - desktop.Left, screen.Y - desktop.Top);
  }

  // Declared first, so the picture is installed before the material exists and removed after the
  // form and its material are gone.
  SourceScope source;
  std::unique_ptr<platform::Form> form;
  lyra::FXBlurMaterial* material = nullptr;
};

TEST(BlurMaterialWinTest, NonePaintsOnlyTheBackgroundOfTheTheme) {
  for (bool dark : {false, true}) {
    MaterialFixture f(dark, lyra::FXBlurVersion::None);
    const TColor expected = dark ? lyra::RGBColor(0, 0, 0) : lyra::RGBColor(255, 255, 255);
    // First, middle and last pixel of the 150 x 200 material.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{75, 100}, std::pair{149, 199}})
      EXPECT_EQ(Hex(f.At(x, y)), Hex(expected)) << dark;
  }
}

// White at 200 in the light theme, black at 75 in the dark one, over the unblurred wallpaper piece.
TEST(BlurMaterialWinTest, TintIsWhiteAt200InLightAndBlackAt75InDark) {
  for (bool dark : {false, true}) {
    MaterialFixture f(dark, lyra::FXBlurVersion::Wallpaper);
    const TColor under = f.Behind(40, 60);
    const int alpha = dark ? 75 : 200;
    const int tint = dark ? 0 : 255;
    // Adding 127 rounds to nearest. A channel of 100 gives (100 x 55 + 255 x 200 + 127) / 255 =
    // 222 in light and (100 x 180 + 127) / 255 = 71 in dark.
    auto blend = [&](int channel) { return (channel * (255 - alpha) + tint * alpha + 127) / 255; };
    const TColor expected =
        lyra::RGBColor(blend(lyra::RedOf(under)), blend(lyra::GreenOf(under)), blend(lyra::BlueOf(under)));
    EXPECT_TRUE(Near(f.At(40, 60), expected, 2)) << Hex(f.At(40, 60)) << " " << Hex(expected) << " dark " << dark;
    // Without the tint the plain wallpaper must come through exactly, so no tolerance is used
    // here.
    f.material->SetEnableTinting(false);
    EXPECT_EQ(Hex(f.At(40, 60)), Hex(under));
  }
}

TEST(BlurMaterialWinTest, PieceIsShiftedByANegativeDesktopLeft) {
  const platform::Rect desktop{-300, -40, 1280, 800};
  MaterialFixture f(false, lyra::FXBlurVersion::Wallpaper, desktop);
  f.material->SetEnableTinting(false);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{100, 150}}) {
    EXPECT_EQ(Hex(f.At(x, y)), Hex(f.Behind(x, y, desktop))) << x << "," << y;
  }
  const platform::Point screen = f.material->ClientToScreen({0, 0});
  // Rebuilds the image column from the pixel itself, independently of Behind: the shift binds
  // before the or, and column 350 reads as 94 + 1 x 256.
  EXPECT_EQ(lyra::BlueOf(f.At(0, 0)) | lyra::GreenOf(f.At(0, 0)) << 8, screen.X + 300);
}

// With Automatic the form's move brings the piece under the new place; with Manual the old piece stays
// until SyncroniseImage.
TEST(BlurMaterialWinTest, MovingTheFormRepaintsInAutomaticAndWaitsForSyncroniseInManual) {
  MaterialFixture f(false, lyra::FXBlurVersion::Wallpaper);
  f.material->SetEnableTinting(false);
  auto move_by = [&](int dx) {
    f.form->SetBounds(f.form->Left() + dx, f.form->Top(), f.form->Width(), f.form->Height());
    // Sent directly, so the material has dealt with the move by the time the pixel is read.
    SendMessageW(f.material->WindowHandle(), lyra::FXM_FORM_MOVED, 0, 0);
  };
  const TColor before = f.At(10, 10);
  EXPECT_EQ(Hex(before), Hex(f.Behind(10, 10)));
  move_by(50);
  EXPECT_EQ(Hex(f.At(10, 10)), Hex(f.Behind(10, 10)));
  // Guards the comparison above: if both places showed the same colour, a missed repaint would
  // pass unnoticed.
  EXPECT_NE(Hex(f.At(10, 10)), Hex(before));

  f.material->SetRefreshMode(lyra::FXGlassRefreshMode::Manual);
  const TColor kept = f.At(10, 10);
  move_by(30);
  EXPECT_EQ(Hex(f.At(10, 10)), Hex(kept)) << "Manual keeps the old piece";
  f.material->SyncroniseImage();
  EXPECT_EQ(Hex(f.At(10, 10)), Hex(f.Behind(10, 10)));
}

// Captures are counted instead of comparing pixels, because a rebuild of the same picture would
// look identical.
TEST(BlurMaterialWinTest, WallpaperOfAnotherSizeRebuildsTheImagesAndOneOfTheSameSizeDoesNot) {
  MaterialFixture f(false, lyra::FXBlurVersion::WallpaperBlurred);
  TestBlurSource& source = *f.source.source;
  EXPECT_EQ(source.wallpaper_captures, 1) << "built at the first synchronisation";
  f.material->SyncroniseImage();
  EXPECT_EQ(source.wallpaper_captures, 1);
  source.stamp = 4096;
  f.material->SyncroniseImage();
  EXPECT_EQ(source.wallpaper_captures, 2);
  f.material->SetVersion(lyra::FXBlurVersion::Wallpaper);
  EXPECT_EQ(source.wallpaper_captures, 2) << "the two wallpaper images are built together";
  // Losing the file is a change of stamp like any other and leads to one more capture.
  source.stamp = -1;  // the file went away
  f.material->SyncroniseImage();
  EXPECT_EQ(source.wallpaper_captures, 3);
}

TEST(PopupMenuFocusTest, FreeingAMenuWhileItOpensOrWhileALevelShowsIsSafe) {
  {
    MenuFixture f(FXAnimateSelection::Opacity);
    f.Add(L"One");
    f.Add(L"Two");
    f.menu->Popup(100, 100);
    ASSERT_TRUE(f.menu->Animating());
    // Saved while the menu still exists; afterwards the handle is the one way left to ask about
    // its window, which may go away only once messages are pumped.
    HWND window = f.menu->LevelWindow()->WindowHandle();
    f.menu.reset();
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
  }
  {
    MenuFixture f;
    FXPopupItem* more = f.Add(L"More");
    FXPopupItem* inner = f.Add(L"Inner", more);
    ASSERT_TRUE(f.Open());
    HoverItem(*f.menu, *more);
    ASSERT_TRUE(PumpUntil([&] { return Settled(*more); }));
    HWND child = more->LevelWindow()->WindowHandle();
    inner->OnClick = [&](lyra::FXPopupContainer&) { f.menu.reset(); };  // freed from inside its own click
    ClickItem(*more, *inner);
    // From here more and inner point to freed items, so the checks use just the fixture's pointer
    // and the saved handle.
    EXPECT_FALSE(f.menu);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(child); }));
  }
}

TEST(PopupMenuFocusTest, RightClickOnAControlAndTheDropDownButtonOpenTheMenu) {
  MenuFixture f;
  f.Add(L"Copy");
  auto form = MakeForm(300, 200);
  auto* control = new TestControl(form.get(), form.get(), {10, 10, 100, 50}, false, lyra::RGBColor(10, 20, 30));
  // The token goes along with the raw pointer because it expires when the menu is freed, which the
  // pointer alone can't show.
  control->SetPopupMenu(f.menu.get(), f.menu->LifetimeToken());
  SendMessageW(control->WindowHandle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 30));
  SendMessageW(control->WindowHandle(), WM_RBUTTONUP, 0, MAKELPARAM(20, 30));
  ASSERT_TRUE(PumpUntil([&] { return Settled(*f.menu); }));
  const platform::Point at = control->ClientToScreen({20, 30});
  EXPECT_EQ(WindowRect(*f.menu).left, at.X);
  EXPECT_EQ(WindowRect(*f.menu).top, at.Y);
  // Without closing the menu here, the second wait would be met at once by the level that is still
  // open.
  f.menu->CloseMenu(false);

  auto* button = new lyra::FXButton(form.get());
  button->SetBounds(20, 100, 140, 35);
  button->SetButtonKind(lyra::FXButtonKind::Dropdown);
  button->SetParent(form.get());
  button->SetDropDown(f.menu.get(), f.menu->LifetimeToken());
  button->Click();
  ASSERT_TRUE(PumpUntil([&] { return Settled(*f.menu); }));
  // The menu drops 5 pixels below the button, whose height is 35.
  const platform::Point below = button->ClientToScreen({0, 35 + 5});
  EXPECT_EQ(WindowRect(*f.menu).left, below.X);
  EXPECT_EQ(WindowRect(*f.menu).top, below.Y);
}

TEST(PopupMenuFocusTest, StoredItemsReadBackAsMenuItemsWithTheirLevels) {
  MenuFixture f;
  FXPopupItem* view = f.Add(L"View");
  f.Add(L"Details", view)->SetRadioItem(true);
  f.Add(L"-");
  f.Add(L"Exit")->SetShortcut(L"Alt+F4");
  const auto bytes = f.menu->Items().SaveToStream();
  FXPopupMenu copy(nullptr);
  copy.Items().LoadFromStream(bytes.data(), bytes.size());
  EXPECT_EQ(copy.ToRecord().Items, f.menu->ToRecord().Items);
  // Plain containers would pass the record comparison but have no level to open, so the type is
  // checked at both depths.
  auto* read_view = dynamic_cast<FXPopupItem*>(copy.Items().Item(0));
  ASSERT_NE(read_view, nullptr) << "read back as menu items";
  ASSERT_NE(dynamic_cast<FXPopupItem*>(read_view->Items().Item(0)), nullptr);
  copy.SetAnimationType(FXAnimateSelection::Instant);
  copy.Popup(150, 150);
  ASSERT_TRUE(PumpUntil([&] { return Settled(copy); }));
  // View, the separator and Exit, with the padding: 81. Details belongs to the submenu and adds
  // nothing here.
  EXPECT_EQ(WindowRect(copy).bottom - WindowRect(copy).top, 5 + 35 + 1 + 35 + 5);
}

}  // namespace
}  // namespace control_test
