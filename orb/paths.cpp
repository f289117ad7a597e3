/*
 * Maps a kind of user folder to the registry value name that holds its path, and a flag to its
 * text. The names are lookup keys, not paths or captions, so they must stay exactly as written.
 */
#include "orb/paths.h"

namespace orb {

std::wstring UserFolderValueName(TUserFolder kind) {
  switch (kind) {
    case TUserFolder::UserProfile:
      return {};
    case TUserFolder::AppData:
      return L"AppData";
    case TUserFolder::LocalAppData:
      return L"Local AppData";
    case TUserFolder::Documents:
      return L"Personal";
    case TUserFolder::Pictures:
      return L"My Pictures";
    case TUserFolder::Desktop:
      return L"Desktop";
    case TUserFolder::Music:
      return L"My Music";
    case TUserFolder::Videos:
      return L"My Video";
    case TUserFolder::NetworkShortcuts:
      return L"NetHood";
    case TUserFolder::Recent:
      return L"Recent";
    case TUserFolder::StartMenu:
      return L"Start Menu";
    case TUserFolder::Startup:
      return L"Startup";
    case TUserFolder::Downloads:
      // Downloads is stored under its known-folder GUID, not a readable name.
      return L"{374DE290-123F-4565-9164-39C4925E467B}";
    case TUserFolder::Programs:
      return L"Programs";
  }
  // Reached only by a value outside the enumeration; without a default case, compilers can warn
  // about an unhandled kind.
  return {};
}

std::wstring BooleanToText(bool flag) {
  return flag ? L"true" : L"false";
}

}  // namespace orb
