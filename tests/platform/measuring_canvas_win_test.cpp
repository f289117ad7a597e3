/*
 * Checks that a measuring canvas gives text a positive width by default, and a greater one when
 * built with a larger font.
 */
#include "platform/measuring_canvas_win.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(MeasuringCanvasTest, MeasuresTextInItsFont) {
  Font large;
  large.SetName(L"Tahoma");
  large.SetHeight(-40);
  MeasuringCanvas plain;
  MeasuringCanvas measuring(large);
  EXPECT_GT(plain.Canvas().TextWidth(L"Remove"), 0);
  EXPECT_GT(measuring.Canvas().TextWidth(L"Remove"), plain.Canvas().TextWidth(L"Remove"));
}

}  // namespace
}  // namespace platform
