#include "app/wizard_pictures_win.h"

#include <windows.h>

#include "app/wizard_resources.h"

namespace app {

namespace {

// The decoding of a picture embedded in the program's resources, or nullptr when there is none. The bytes
// are mapped with the program, so they outlive any decoding.
std::unique_ptr<platform::PictureDecoding> DecodeResource(int id) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (found == nullptr)
    return nullptr;
  HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (bytes == nullptr)
    return nullptr;
  return std::make_unique<platform::PictureDecoding>(bytes, SizeofResource(module, found));
}

std::unique_ptr<platform::Picture> Take(std::unique_ptr<platform::PictureDecoding>& decoding) {
  return decoding ? decoding->Take() : nullptr;
}

}  // namespace

WizardPictures::WizardPictures()
    : cover_(DecodeResource(kCoverPictureResource)), logo_(DecodeResource(kLogoPictureResource)) {}

std::unique_ptr<platform::Picture> WizardPictures::TakeCover() {
  return Take(cover_);
}

std::unique_ptr<platform::Picture> WizardPictures::TakeLogo() {
  return Take(logo_);
}

}  // namespace app
