/*
 * Compares the blur of three-byte pixels with a plain reference implementation, byte for byte, on
 * random and on smooth images. Further tests check properties that hold without a reference: the
 * size and sum of the kernel, flat areas that keep their level, and a single point that spreads
 * evenly. Images are blurred in place, so each comparison first copies the input and blurs the
 * copy with the other algorithm.
 */
#include "lyra/drawing/gaussian_blur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "lyra/gaussian_blur_reference.h"

namespace {

struct Image {
  int width;
  int height;
  std::ptrdiff_t stride;  // padded like a DIB row
  std::vector<uint8_t> bytes;

  // Rows are rounded up to a multiple of four bytes: 3 pixels take 9 bytes and get a stride of 12.
  // The bytes member is sized from stride and so has to be declared after it.
  Image(int w, int h, uint8_t fill = 0)
      : width(w), height(h), stride((w * 3 + 3) / 4 * 4), bytes(static_cast<size_t>(stride * h), fill) {}
  uint8_t* Row0() { return bytes.data(); }
};

Image RandomImage(int w, int h, unsigned seed) {
  Image image(w, h);
  std::mt19937 random(seed);
  // Padding gets random values as well, so a blur that writes into it shows up in the comparison.
  for (auto& b : image.bytes)
    b = static_cast<uint8_t>(random());
  return image;
}

struct BlurCase {
  int width;
  int height;
  double radius;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameters, so it
// must stay in the namespace of the struct.
void PrintTo(const BlurCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height << " radius " << c.radius;
}

class BlurMatchesReferenceTest : public testing::TestWithParam<BlurCase> {};

// Same bytes as the plain algorithm, padding included, top-down and bottom-up.
TEST_P(BlurMatchesReferenceTest, BitIdentical) {
  const BlurCase c = GetParam();
  for (bool bottom_up : {false, true}) {
    Image fast = RandomImage(c.width, c.height, static_cast<unsigned>(c.width * 131 + c.height));
    Image plain = fast;
    // Bottom-up images start at the last row in memory and walk backwards. For 3x67 the stride is
    // 12, so the pointer begins at byte 66 * 12 = 792 and steps by -12.
    const std::ptrdiff_t offset = bottom_up ? (c.height - 1) * fast.stride : 0;
    const std::ptrdiff_t stride = bottom_up ? -fast.stride : fast.stride;
    lyra::GaussianBlurPixels(fast.Row0() + offset, c.width, c.height, stride, c.radius);
    lyra_test::ReferenceGaussianBlur(plain.Row0() + offset, c.width, c.height, stride, c.radius);
    ASSERT_EQ(fast.bytes, plain.bytes) << c.width << "x" << c.height << " radius " << c.radius;
  }
}

// Includes images smaller than the kernel, such as 5x5 with a huge radius, where the edge handling
// reaches every pixel, and a negative radius.
INSTANTIATE_TEST_SUITE_P(OddSizesAndRadii,
                         BlurMatchesReferenceTest,
                         testing::Values(BlurCase{1, 1, 3},
                                         BlurCase{2, 9, 1},
                                         BlurCase{9, 2, 0.4},
                                         BlurCase{13, 7, 2.5},
                                         BlurCase{37, 23, 8},
                                         BlurCase{101, 3, 17.3},
                                         BlurCase{3, 67, 5},
                                         BlurCase{45, 41, 60},
                                         BlurCase{23, 29, -4},
                                         BlurCase{70, 19, 0.05},
                                         BlurCase{5, 5, 1e9}));

// Flat blocks and ramps, as wallpapers and screenshots have them: sums land exactly on or just above whole
// levels there, where a rounding error would show.
TEST(GaussianBlurTest, FlatAreasAndRampsMatchThePlainAlgorithm) {
  const int w = 61, h = 47;
  Image smooth(w, h);
  std::mt19937 random(5);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = smooth.Row0() + y * smooth.stride + x * 3;
      // The three channels carry different shapes: a hard step at x = 30, a diagonal ramp that
      // wraps around after 255, and three flat bands starting at rows 0, 15 and 31.
      p[0] = static_cast<uint8_t>(x < w / 2 ? 255 : 1);
      p[1] = static_cast<uint8_t>((x * 4 + y) & 0xFF);
      p[2] = static_cast<uint8_t>(y < h / 3 ? 0 : (y < 2 * h / 3 ? 128 : 254));
    }
  }
  for (double radius : {0.3, 0.4, 1.0, 3.0, 8.0, 17.3, 60.0, 0.05}) {
    Image fast = smooth;
    Image plain = smooth;
    lyra::GaussianBlurPixels(fast.Row0(), w, h, fast.stride, radius);
    lyra_test::ReferenceGaussianBlur(plain.Row0(), w, h, plain.stride, radius);
    ASSERT_EQ(fast.bytes, plain.bytes) << "radius " << radius;
  }
}

struct KernelCase {
  double radius;
  int size;
};

void PrintTo(const KernelCase& c, std::ostream* os) {
  *os << "radius " << c.radius;
}

class BlurKernelSizeTest : public testing::TestWithParam<KernelCase> {};

TEST_P(BlurKernelSizeTest, TrimsTheTailsAndKeepsTheCentreBonus) {
  const lyra::BlurKernel k = lyra::MakeBlurKernel(GetParam().radius);
  EXPECT_EQ(k.size, GetParam().size);
  double sum = 0;
  // The size counts the taps on one side, so the kernel has 2 * size + 1 of them.
  for (int j = -k.size; j <= k.size; ++j)
    sum += k.Weight(j);
  // The sum lies a millionth above 1. Were it slightly below, a flat area of 255 could come out as
  // 254.99 and be truncated to 254. The tolerance alone would still let 1.0 pass, hence the strict
  // check that follows.
  EXPECT_NEAR(sum, 1.000001, 1e-6);
  EXPECT_GT(sum, 1.0) << "a uniform area must not lose a level to truncation";
  EXPECT_EQ(k.Weight(-1), k.Weight(1));
}

// The trim runs at least once (49 is the widest), a tiny radius keeps three taps, and the tails
// of a radius of 8 are cut where less than 1/510 of the weight lies beyond them.
INSTANTIATE_TEST_SUITE_P(Radii,
                         BlurKernelSizeTest,
                         testing::Values(KernelCase{0.1, 1},
                                         KernelCase{0.5, 1},
                                         KernelCase{1000, 49},
                                         KernelCase{1e9, 49},
                                         KernelCase{8, 24},
                                         KernelCase{-8, 24}));

TEST(GaussianBlurTest, UniformAreasStayUniform) {
  for (double radius : {0.3, 1.0, 4.0, 8.0, 25.0, 300.0}) {
    // The two ends of the range are the critical levels: 255 must neither drop by one nor wrap
    // past the top, and 0 must not rise.
    for (uint8_t level : {uint8_t{0}, uint8_t{255}}) {
      Image image(31, 17, level);
      lyra::GaussianBlurPixels(image.Row0(), image.width, image.height, image.stride, radius);
      for (int y = 0; y < image.height; ++y) {
        // Covers the pixel bytes only, 93 of the 96 in a row.
        for (int i = 0; i < image.width * 3; ++i) {
          ASSERT_EQ(image.bytes[static_cast<size_t>(y * image.stride + i)], level) << radius;
        }
      }
    }
  }
}

TEST(GaussianBlurTest, SpreadsAPointSymmetrically) {
  Image image(21, 21);
  // The point sits 10 pixels from every edge, so any edge effect is the same on all sides and the
  // symmetry checks stay valid.
  image.Row0()[10 * image.stride + 10 * 3 + 1] = 255;  // green at the centre
  lyra::GaussianBlurPixels(image.Row0(), 21, 21, image.stride, 2);
  auto green = [&](int x, int y) { return image.bytes[static_cast<size_t>(y * image.stride + x * 3 + 1)]; };
  EXPECT_GT(green(10, 10), green(11, 10));
  EXPECT_GT(green(11, 10), 0);
  EXPECT_EQ(green(9, 10), green(11, 10));
  EXPECT_EQ(green(10, 9), green(10, 11));
  // This is the first channel of the pixel to the right of the centre, whose second channel did
  // receive some of the light.
  EXPECT_EQ(image.bytes[static_cast<size_t>(10 * image.stride + 11 * 3)], 0) << "channels stay apart";
}

// Radius 0 divides by zero in the weights; the pixels are left as they were instead of turning to garbage.
TEST(GaussianBlurTest, RadiusWithoutKernelLeavesPixels) {
  // NaN compares unequal to everything, so a test for zero alone would not catch it.
  for (double radius : {0.0, std::numeric_limits<double>::quiet_NaN()}) {
    Image image = RandomImage(9, 8, 7);
    const std::vector<uint8_t> before = image.bytes;
    lyra::GaussianBlurPixels(image.Row0(), 9, 8, image.stride, radius);
    EXPECT_EQ(image.bytes, before);
  }
}

}  // namespace
