#pragma once
// Resource numbers of the wizard's pictures (RCDATA in assets/uninstaller.rc).

#define WIZARD_COVER_PICTURE 101
#define WIZARD_LOGO_PICTURE 102

#ifdef __cplusplus
inline constexpr int kCoverPictureResource = WIZARD_COVER_PICTURE;
inline constexpr int kLogoPictureResource = WIZARD_LOGO_PICTURE;
#endif
