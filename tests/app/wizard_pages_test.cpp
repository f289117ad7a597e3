/*
 * Checks, with tables of cases, the rules that drive the wizard without opening a window: which
 * page follows which, how the navigation button looks on a page, and how the uninstall's ticks
 * turn into bar progress and a finish. The tests share no state; each feeds plain values to a
 * function and compares what comes back.
 */
#include "app/wizard_pages.h"

#include <gtest/gtest.h>

namespace app {
namespace {

struct PageCase {
  uint8_t current;
  bool running;
  uint8_t next;
  bool ends_run;
};

TEST(WizardPagesTest, NextPageFollowsTheWizardOrder) {
  // kNoPage as an answer does not by itself end the run: the processes page gives it while the
  // application is running, and EndsRun stays false there. As the current page, kNoPage leads to
  // the welcome page.
  const PageCase cases[] = {
      {kWelcomePage, false, kUninstallPage, false},
      {kWelcomePage, true, kUninstallPage, false},
      {kProcessesPage, true, kNoPage, false},
      {kProcessesPage, false, kUninstallPage, false},
      {kUninstallPage, false, kSuccessPage, false},
      {kSuccessPage, false, kNoPage, true},
      {kErrorPage, true, kNoPage, true},
      {kNoPage, false, kWelcomePage, false},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "page " << int(c.current) << " running " << c.running);
    EXPECT_EQ(NextPage(c.current, c.running), c.next);
    EXPECT_EQ(EndsRun(c.current), c.ends_run);
  }
}

TEST(WizardPagesTest, NavigationButtonPerPage) {
  const struct {
    uint8_t page;
    bool visible;
    const wchar_t* caption;
  } cases[] = {
      {kWelcomePage, true, L"Uninstall"}, {kProcessesPage, true, L"Next"}, {kUninstallPage, false, L"Next"},
      {kSuccessPage, true, L"Close"},     {kErrorPage, true, L"Close"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.page));
    EXPECT_EQ(NextButtonVisible(c.page), c.visible);
    EXPECT_EQ(NextButtonCaption(c.page), c.caption);
  }
}

TEST(WizardPagesTest, TicksFillTheBarThenFinish) {
  // Progress comes from the count before the tick, out of three: a count of 1 shows 33 and moves
  // on to 2. The tick at 3 fills the bar and finishes, while an error finishes at once with the
  // bar short, such as 67 at a count of 2.
  const struct {
    int step_count;
    bool error;
    UninstallTickResult expected;
  } cases[] = {
      {0, false, {0, 1, false, 1}},  {1, false, {33, 2, false, 2}}, {2, false, {67, 3, false, 3}},
      {3, false, {100, 4, true, 4}}, {2, true, {67, 3, true, 3}},   {1, true, {33, 2, true, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "steps " << c.step_count << " error " << c.error);
    const UninstallTickResult r = UninstallTick(c.step_count, c.error);
    EXPECT_EQ(r.progress, c.expected.progress);
    EXPECT_EQ(r.step_count, c.expected.step_count);
    EXPECT_EQ(r.finished, c.expected.finished);
    EXPECT_EQ(r.step, c.expected.step);
  }
}

TEST(WizardPagesTest, PercentRoundsHalvesToEven) {
  // 1/8 is 12.5 and goes down to 12, while 3/8 is 37.5 and goes up to 38. A zero divisor gives 0
  // instead of dividing.
  const struct {
    int value, divisor, percent;
  } cases[] = {{1, 8, 12},  {3, 8, 38}, {5, 8, 62},  {1, 3, 33}, {2, 3, 67},
               {3, 3, 100}, {1, 0, 0},  {1, 200, 0}, {3, 200, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << "/" << c.divisor);
    EXPECT_EQ(RoundedPercent(c.value, c.divisor), c.percent);
  }
}

}  // namespace
}  // namespace app
