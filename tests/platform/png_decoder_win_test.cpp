// Our PNG decoder against Wine's GDI+, the decoder it stands in for, and what it spares the process.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/wizard_resources.h"
#include "platform/os_error.h"
#include "platform/picture_samples.h"
#include "platform/picture_win.h"
#include "platform/png_decoder.h"
#include "platform/png_fixtures.h"
#include "support/gdiplus_decode_win.h"

namespace {

using platform::Picture;
using testing_support::DecodeWithGdiplus;
using testing_support::GdiplusPixels;

using Bytes = std::vector<uint8_t>;

// Takes the test program's own path and cuts it at the last backslash. Without a backslash,
// find_last_of gives npos and the path comes back whole.
std::wstring ThisFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring folder(path);
  return folder.substr(0, folder.find_last_of(L'\\'));
}

// A picture of the program's resources, as the built uninstaller.exe beside the tests holds it.
Bytes ProgramPicture(int id) {
  const std::wstring program = ThisFolder() + L"\\uninstaller.exe";
  // Mapped as data, the program can be searched for resources without its code being run or its
  // imports loaded.
  HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  Bytes bytes;
  // An empty result stands for a missing program as well as a missing resource, so callers check
  // for it before decoding.
  if (!module)
    return bytes;
  // The type is spelled with the W macro to suit FindResourceW whether or not UNICODE is defined.
  if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10))) {  // RT_RCDATA
    const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
    if (data)
      bytes.assign(data, data + SizeofResource(module, found));
  }
  // Comes after the copy, because the locked pointer refers to memory of the mapped module.
  FreeLibrary(module);
  return bytes;
}

// Gives an empty string when all pixels agree. The loop runs over the expected pixels and indexes
// the picture with the same i, so both sizes must be known to match before the call. With a width
// of 225, index 229 is reported as pixel (4, 1).
std::string FirstDifference(const Picture& picture, const GdiplusPixels& expected) {
  const uint32_t* pixels = picture.Pixels();
  for (size_t i = 0; i < expected.pixels.size(); ++i) {
    if (pixels[i] != expected.pixels[i]) {
      char text[96];
      std::snprintf(text, sizeof text, "pixel (%u, %u) is %08x, GDI+ gives %08x",
                    static_cast<unsigned>(i % expected.width), static_cast<unsigned>(i / expected.width), pixels[i],
                    expected.pixels[i]);
      return text;
    }
  }
  return "";
}

// The ASSERT lines leave only this function; the calling test goes on with its next file.
void ExpectSameAsGdiplus(const Bytes& file, const std::string& name) {
  const GdiplusPixels expected = DecodeWithGdiplus(file);
  ASSERT_FALSE(expected.pixels.empty()) << name << ": GDI+ cannot decode it";
  const std::unique_ptr<Picture> picture = Picture::FromBytes(file.data(), file.size());
  EXPECT_EQ(picture->Format(), platform::PictureFormat::Png) << name;
  // Width and height must match before FirstDifference runs, or it would read past the picture's
  // pixels.
  ASSERT_EQ(picture->Width(), static_cast<int>(expected.width)) << name;
  ASSERT_EQ(picture->Height(), static_cast<int>(expected.height)) << name;
  EXPECT_EQ(picture->FrameCount(), 1) << name;
  EXPECT_EQ(picture->FrameDelayMs(0), 0) << name;
  EXPECT_EQ(FirstDifference(*picture, expected), "") << name;
}

TEST(PngDecoderWinTest, EveryTestFileDecodesAsGdiplusDecodesIt) {
  for (const auto& file : png_fixtures::kGoodFiles) {
    ExpectSameAsGdiplus(Bytes(file.bytes, file.bytes + file.size), file.name);
    // Decoded again because the helper keeps its picture to itself. Bit depth and alpha are
    // checked against the fixture, as the helper does not compare them.
    const std::unique_ptr<Picture> picture = Picture::FromBytes(file.bytes, file.size);
    EXPECT_EQ(picture->BitDepth(), file.bit_depth) << file.name;
    EXPECT_EQ(picture->HasAlpha(), file.has_alpha) << file.name;
  }
}

TEST(PngDecoderWinTest, TheWizardPicturesDecodeAsGdiplusDecodesThem) {
  struct Case {
    int id;
    int width;
    int height;
  };
  // Agreement with GDI+ does not show that the right resource was read, so the sizes are pinned as
  // well.
  for (const Case& c : {Case{kCoverPictureResource, 225, 433}, Case{kLogoPictureResource, 80, 70}}) {
    const Bytes file = ProgramPicture(c.id);
    ASSERT_FALSE(file.empty()) << "resource " << c.id << " of uninstaller.exe";
    ExpectSameAsGdiplus(file, "resource " + std::to_string(c.id));
    const std::unique_ptr<Picture> picture = Picture::FromBytes(file.data(), file.size());
    EXPECT_EQ(picture->Width(), c.width);
    EXPECT_EQ(picture->Height(), c.height);
  }
}

// DecodePng reports a reason for each of these files, but Picture raises the same message for them
// all.
TEST(PngDecoderWinTest, DamagedFilesRaiseTheDecodingError) {
  for (const auto& file : png_fixtures::kDamagedFiles) {
    if (!platform::IsPng(file.bytes, file.size))
      continue;  // those go to GDI+
    try {
      Picture::FromBytes(file.bytes, file.size);
      // Reached only if FromBytes did not throw.
      ADD_FAILURE() << file.name << " decoded";
    } catch (const platform::OsError& error) {
      EXPECT_EQ(error.Message(), L"Cannot decode the picture") << file.name;
    }
  }
}

// The point of the decoder: under Wine, GDI+ decodes pictures through the imaging component, whose
// libraries stay loaded for the rest of the run. ctest runs each test in a process of its own.
TEST(PngDecoderWinTest, DecodingAPngLeavesTheImagingComponentUnloaded) {
  // With other tests in the process, one of them may have loaded the component, and this test is
  // skipped. Running alone, the same finding is a failure, since no picture has been decoded yet.
  const bool alone = testing::UnitTest::GetInstance()->test_to_run_count() == 1;
  if (GetModuleHandleW(L"windowscodecs.dll") != nullptr) {
    ASSERT_FALSE(alone) << "the imaging component is loaded before any picture is";
    GTEST_SKIP() << "an earlier test of this process decoded a picture through GDI+";
  }
  // GDI+ may be present already without the imaging component, so its absence is checked at the
  // end only if it was absent here.
  const bool gdiplus_before = GetModuleHandleW(L"gdiplus.dll") != nullptr;
  const Bytes cover = ProgramPicture(kCoverPictureResource);
  ASSERT_FALSE(cover.empty());
  EXPECT_EQ(Picture::FromBytes(cover.data(), cover.size())->Width(), 225);
  for (const auto& file : png_fixtures::kGoodFiles)
    EXPECT_EQ(Picture::FromBytes(file.bytes, file.size)->Width(), file.width) << file.name;
  // Has to come before the GIF below, which brings the component in for the rest of the process.
  EXPECT_EQ(GetModuleHandleW(L"windowscodecs.dll"), nullptr);
  if (!gdiplus_before) {
    EXPECT_EQ(GetModuleHandleW(L"gdiplus.dll"), nullptr) << "a PNG needs no GDI+";
  }

  // What the check looks for is what GDI+ decoding loads: a GIF, which still goes through it.
  EXPECT_EQ(Picture::FromBytes(picture_samples::kTwoFrameGif, sizeof picture_samples::kTwoFrameGif)->FrameCount(), 2);
  // Shows that the null handle above meant something: the same query does find the component once
  // GDI+ has decoded a picture.
  EXPECT_NE(GetModuleHandleW(L"windowscodecs.dll"), nullptr);
}

}  // namespace
