/*
 * Checks that a picture started with PictureDecoding and collected with Take equals the one
 * Picture::FromBytes gives for the same bytes. The comparison starts all its decodings first, then
 * takes them in order and compares properties and the pixels of every frame. The other tests cover
 * bytes that cannot be decoded and the moment gdiplus.dll enters the process, which can only be
 * observed if nothing loaded it earlier.
 */
#include "platform/picture_decoding_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/picture_samples.h"

namespace {

using platform::Picture;
using platform::PictureDecoding;

struct Sample {
  const char* name;
  // Not owned: the array has to outlive the sample.
  const unsigned char* bytes;
  size_t size;
};

// N is deduced from the array itself, so the size cannot disagree with the bytes; a plain pointer
// does not compile here.
template <size_t N>
Sample Of(const char* name, const unsigned char (&bytes)[N]) {
  return {name, bytes, N};
}

// Every frame's pixels, in order.
std::vector<uint32_t> AllPixels(Picture& picture) {
  std::vector<uint32_t> pixels;
  for (int frame = 0; frame < picture.FrameCount(); ++frame) {
    // Pixels gives the active frame, so the frame is switched before its pixels are copied.
    picture.SetActiveFrame(frame);
    const size_t count = static_cast<size_t>(picture.Width()) * static_cast<size_t>(picture.Height());
    pixels.insert(pixels.end(), picture.Pixels(), picture.Pixels() + count);
  }
  picture.SetActiveFrame(0);
  return pixels;
}

TEST(PictureDecodingWinTest, GivesThePictureThatDecodingOnTheCallersThreadGives) {
  using namespace picture_samples;
  const Sample samples[] = {Of("rgba png", kRgbaPng), Of("grey png", kGreyAlphaPng), Of("rgb png", kRgbPng),
                            Of("two-frame gif", kTwoFrameGif)};
  // All started before the first is taken, as a window's pictures are.
  std::vector<std::unique_ptr<PictureDecoding>> decodings;
  for (const Sample& sample : samples)
    decodings.push_back(std::make_unique<PictureDecoding>(sample.bytes, sample.size));
  for (size_t i = 0; i < std::size(samples); ++i) {
    const Sample& sample = samples[i];
    std::unique_ptr<Picture> expected = Picture::FromBytes(sample.bytes, sample.size);
    std::unique_ptr<Picture> taken = decodings[i]->Take();
    // Stops the test here, because the lines below dereference the picture.
    ASSERT_NE(taken, nullptr) << sample.name;
    EXPECT_EQ(taken->Format(), expected->Format()) << sample.name;
    EXPECT_EQ(taken->Width(), expected->Width()) << sample.name;
    EXPECT_EQ(taken->Height(), expected->Height()) << sample.name;
    EXPECT_EQ(taken->HasAlpha(), expected->HasAlpha()) << sample.name;
    EXPECT_EQ(taken->FrameCount(), expected->FrameCount()) << sample.name;
    // Only the GIF has a frame 1; for the PNGs both pictures must merely answer alike.
    EXPECT_EQ(taken->FrameDelayMs(1), expected->FrameDelayMs(1)) << sample.name;
    EXPECT_EQ(AllPixels(*taken), AllPixels(*expected)) << sample.name;
    // Taken once: the picture is the caller's now.
    EXPECT_EQ(decodings[i]->Take(), nullptr) << sample.name;
  }
}

TEST(PictureDecodingWinTest, BytesThatAreNoPictureGiveNothing) {
  // A whole PNG signature and three stray bytes: the data passes for a PNG and fails after that.
  // Take then gives null, where Picture::FromBytes throws.
  const unsigned char damaged[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x01, 0x02};
  PictureDecoding decoding(damaged, sizeof damaged);
  EXPECT_EQ(decoding.Take(), nullptr);
}

// GDI+ is loaded by the first picture that it decodes, not before: a PNG is decoded without it.
TEST(PictureDecodingWinTest, GdiplusLoadsWithTheFirstPictureItDecodes) {
  if (GetModuleHandleW(L"gdiplus.dll") != nullptr)
    GTEST_SKIP() << "an earlier test of this process loaded GDI+ (ctest runs each test alone)";
  PictureDecoding png(picture_samples::kRgbPng, sizeof picture_samples::kRgbPng);
  std::unique_ptr<Picture> picture = png.Take();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 2);
  EXPECT_EQ(GetModuleHandleW(L"gdiplus.dll"), nullptr);
  PictureDecoding gif(picture_samples::kTwoFrameGif, sizeof picture_samples::kTwoFrameGif);
  picture = gif.Take();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 4);
  EXPECT_NE(GetModuleHandleW(L"gdiplus.dll"), nullptr);
}

}  // namespace
