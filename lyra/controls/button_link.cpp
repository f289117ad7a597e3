/*
 * Decides from the text alone whether a link may be opened: http or https with a host, or mailto
 * with something after it.
 */
#include "lyra/controls/button_link.h"

#include "platform/strings.h"

namespace lyra {

bool IsOpenableLink(const std::wstring& Url) {
  for (wchar_t c : Url) {
    if (c <= L' ' || c == 0x7F)
      return false;
  }
  for (const wchar_t* scheme : {L"http://", L"https://"}) {
    const std::wstring prefix = scheme;
    if (platform::StartsWith(platform::LowerAscii(Url), prefix)) {
      // A host must follow the scheme.
      const std::wstring rest = Url.substr(prefix.size());
      return !rest.empty() && rest[0] != L'/' && rest[0] != L'\\';
    }
  }
  const std::wstring mail = L"mailto:";
  return platform::StartsWith(platform::LowerAscii(Url), mail) && Url.size() > mail.size();
}

}  // namespace lyra
