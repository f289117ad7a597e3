#include "app/handover_trust.h"

#include "platform/file_paths.h"

namespace app {

namespace {

std::wstring Quoted(const std::wstring& text) {
  return L"\"" + text + L"\"";
}

// "C:\a\b\" -> "C:\a\b"; a root keeps its backslash.
std::wstring WithoutTrailingBackslash(std::wstring folder) {
  while (folder.size() > 3 && folder.back() == L'\\')
    folder.pop_back();
  return folder;
}

}  // namespace

std::wstring RefuseHandover(Host& host, const HandoverOffer& offer) {
  if (!offer.unusable.empty())
    return offer.unusable;
  if (!offer.parent_open)
    return L"the process that started this one (" + std::to_wstring(offer.parent_id) + L") cannot be opened";
  if (!offer.parent_older) {
    return L"process " + std::to_wstring(offer.parent_id) +
           L" was started after this one: it is not the process that started it";
  }
  if (offer.pipe_server_id == 0)
    return L"the process holding the channel cannot be told";
  if (offer.pipe_server_id != offer.parent_id) {
    return L"the channel is held by process " + std::to_wstring(offer.pipe_server_id) +
           L", not by the process that started this one (" + std::to_wstring(offer.parent_id) + L")";
  }
  const platform::FileIdentity named = host.IdentityOf(offer.original_file);
  if (!named.known)
    return L"the file it names, " + Quoted(offer.original_file) + L", is not there";
  if (offer.parent_image.empty())
    return L"the image of the process that started this one cannot be read";
  if (!(host.IdentityOf(offer.parent_image) == named)) {
    return L"the process that started this one runs " + Quoted(offer.parent_image) + L", not " +
           Quoted(offer.original_file);
  }
  return L"";
}

std::wstring RefuseOriginalOutsideInstallFolder(Host& host,
                                                const std::wstring& file,
                                                const std::wstring& install_folder) {
  const std::wstring found = host.FinalPath(file);
  if (found.empty())
    return L"the original's file " + Quoted(file) + L" is not there";
  const platform::FileIdentity holder = host.IdentityOf(WithoutTrailingBackslash(platform::ExtractFilePath(found)));
  const platform::FileIdentity install = host.IdentityOf(WithoutTrailingBackslash(install_folder));
  if (!(holder == install)) {
    return L"the original's file " + Quoted(file) + L" (" + Quoted(found) + L") is not in the install folder " +
           Quoted(install_folder) + L" the report names";
  }
  return L"";
}

}  // namespace app
