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
  bool fixed_point;  // which of the two sums the radius takes
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameters, so it
// must stay in the namespace of the struct.
void PrintTo(const BlurCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height << " radius " << c.radius;
}

// Every path this processor runs, natively and under Wine alike.
std::vector<lyra::BlurPath> MachinePaths() {
  return lyra::BlurPathsFor(lyra::ReadCpuFeatures());
}

class BlurMatchesReferenceTest : public testing::TestWithParam<BlurCase> {};

// Same bytes as the plain algorithm on every path, padding included, top-down and bottom-up.
TEST_P(BlurMatchesReferenceTest, BitIdentical) {
  const BlurCase c = GetParam();
  ASSERT_EQ(lyra::BlurRunsInFixedPoint(c.radius), c.fixed_point);
  for (bool bottom_up : {false, true}) {
    const Image source = RandomImage(c.width, c.height, static_cast<unsigned>(c.width * 131 + c.height));
    Image plain = source;
    const std::ptrdiff_t offset = bottom_up ? (c.height - 1) * source.stride : 0;
    const std::ptrdiff_t stride = bottom_up ? -source.stride : source.stride;
    lyra_test::ReferenceGaussianBlur(plain.Row0() + offset, c.width, c.height, stride, c.radius);
    for (lyra::BlurPath path : MachinePaths()) {
      Image fast = source;
      lyra::GaussianBlurPixels(fast.Row0() + offset, c.width, c.height, stride, c.radius, path);
      ASSERT_EQ(fast.bytes, plain.bytes) << lyra::BlurPathName(path) << (bottom_up ? ", bottom-up" : "");
    }
  }
}

// Sizes around the vector widths (8, 16 and 32 values) and the vertical pass's band of 64 byte columns,
// images smaller than their kernel, and radii on both sides of where the fixed-point sums stop being exact.
INSTANTIATE_TEST_SUITE_P(OddSizesAndRadii,
                         BlurMatchesReferenceTest,
                         testing::Values(BlurCase{1, 1, 3, true},
                                         BlurCase{2, 9, 1, true},
                                         BlurCase{9, 2, 0.4, true},
                                         BlurCase{13, 7, 2.5, true},
                                         BlurCase{37, 23, 8, true},
                                         BlurCase{101, 3, 17.3, true},
                                         BlurCase{3, 67, 5, true},
                                         BlurCase{45, 41, 60, true},
                                         BlurCase{23, 29, -4, true},
                                         BlurCase{70, 19, 0.05, true},
                                         BlurCase{5, 5, 1e9, true},
                                         BlurCase{21, 33, 8, true},
                                         BlurCase{22, 16, 1.5, true},
                                         BlurCase{11, 12, 0.2, true},
                                         BlurCase{128, 40, 3, true},
                                         BlurCase{171, 6, 12, true},
                                         BlurCase{6, 100, 25, true},
                                         BlurCase{37, 23, 0.1, false},
                                         BlurCase{21, 17, 0.15, false},
                                         BlurCase{66, 5, 0.18, false},
                                         BlurCase{1, 9, 0.12, false},
                                         BlurCase{129, 3, 0.16, false}));

// Flat blocks and ramps, as wallpapers and screenshots have them: sums land exactly on or just above whole
// levels there, where a rounding error would show.
TEST(GaussianBlurTest, FlatAreasAndRampsMatchThePlainAlgorithm) {
  const int w = 61, h = 47;
  Image smooth(w, h);
  std::mt19937 random(5);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = smooth.Row0() + y * smooth.stride + x * 3;
      p[0] = static_cast<uint8_t>(x < w / 2 ? 255 : 1);
      p[1] = static_cast<uint8_t>((x * 4 + y) & 0xFF);
      p[2] = static_cast<uint8_t>(y < h / 3 ? 0 : (y < 2 * h / 3 ? 128 : 254));
    }
  }
  for (double radius : {0.3, 0.4, 1.0, 3.0, 8.0, 17.3, 60.0, 0.05, 0.15}) {
    Image plain = smooth;
    lyra_test::ReferenceGaussianBlur(plain.Row0(), w, h, plain.stride, radius);
    for (lyra::BlurPath path : MachinePaths()) {
      Image fast = smooth;
      lyra::GaussianBlurPixels(fast.Row0(), w, h, fast.stride, radius, path);
      ASSERT_EQ(fast.bytes, plain.bytes) << "radius " << radius << ", " << lyra::BlurPathName(path);
    }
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
  for (double radius : {0.3, 1.0, 4.0, 8.0, 25.0, 300.0, 0.15}) {
    for (uint8_t level : {uint8_t{0}, uint8_t{255}}) {
      for (lyra::BlurPath path : MachinePaths()) {
        Image image(31, 17, level);
        lyra::GaussianBlurPixels(image.Row0(), image.width, image.height, image.stride, radius, path);
        for (int y = 0; y < image.height; ++y) {
          for (int i = 0; i < image.width * 3; ++i) {
            ASSERT_EQ(image.bytes[static_cast<size_t>(y * image.stride + i)], level)
                << radius << ", " << lyra::BlurPathName(path);
          }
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

struct PathCase {
  const char* name;
  lyra::CpuFeatures cpu;
  std::vector<lyra::BlurPath> paths;
};

void PrintTo(const PathCase& c, std::ostream* os) {
  *os << c.name;
}

lyra::CpuFeatures Cpu(bool avx, bool avx2, bool os_saves, std::uint64_t saved) {
  lyra::CpuFeatures cpu;
  cpu.Sse2 = true;
  cpu.Avx = avx;
  cpu.Avx2 = avx2;
  cpu.OsSavesState = os_saves;
  cpu.SavedState = saved;
  return cpu;
}

class BlurPathsTest : public testing::TestWithParam<PathCase> {};

TEST_P(BlurPathsTest, WideRegistersOnlyWhereTheSystemSavesThem) {
  EXPECT_EQ(lyra::BlurPathsFor(GetParam().cpu), GetParam().paths);
}

using lyra::BlurPath;

INSTANTIATE_TEST_SUITE_P(
    Cases,
    BlurPathsTest,
    testing::Values(
        PathCase{"SSE2 only", Cpu(false, false, false, 0), {BlurPath::Sse2}},
        PathCase{"AVX2 with the YMM state saved", Cpu(true, true, true, 0x7), {BlurPath::Sse2, BlurPath::Avx2}},
        PathCase{"AVX2, and AVX-512 state too", Cpu(true, true, true, 0xE7), {BlurPath::Sse2, BlurPath::Avx2}},
        PathCase{"AVX2 but a system that does not manage the state", Cpu(true, true, false, 0x7), {BlurPath::Sse2}},
        PathCase{"AVX2 but only the XMM state saved", Cpu(true, true, true, 0x3), {BlurPath::Sse2}},
        PathCase{"AVX2 but the YMM state without the XMM state", Cpu(true, true, true, 0x5), {BlurPath::Sse2}},
        PathCase{"AVX2 without AVX", Cpu(false, true, true, 0x7), {BlurPath::Sse2}},
        PathCase{"AVX without AVX2", Cpu(true, false, true, 0x7), {BlurPath::Sse2}}));

// What this processor says is what the blur takes.
TEST(BlurPathsTest, TheBlurTakesTheFastestPathOfThisProcessor) {
  const lyra::CpuFeatures cpu = lyra::ReadCpuFeatures();
  EXPECT_TRUE(cpu.Sse2) << "every processor the program runs on has SSE2";
  EXPECT_EQ(lyra::FastestBlurPath(), lyra::BlurPathsFor(cpu).back());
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
