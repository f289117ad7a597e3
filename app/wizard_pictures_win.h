#pragma once
// The wizard's two pictures, PNG files in the program's resources, decoded when the window takes them (a
// picture of another format would decode on a worker from the moment it is asked for).

#include <memory>

#include "platform/picture_decoding_win.h"

namespace app {

class WizardPictures {
 public:
  WizardPictures();
  WizardPictures(const WizardPictures&) = delete;
  WizardPictures& operator=(const WizardPictures&) = delete;

  // Wait for the picture; nullptr when the resource is missing or cannot be decoded, or was taken before.
  std::unique_ptr<platform::Picture> TakeCover();
  std::unique_ptr<platform::Picture> TakeLogo();

 private:
  std::unique_ptr<platform::PictureDecoding> cover_;
  std::unique_ptr<platform::PictureDecoding> logo_;
};

}  // namespace app
