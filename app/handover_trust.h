#pragma once
// Whether a hand-over comes from this copy's real original: the program in the install folder that copied
// itself to the temporary folder and waits for the copy's verdict. Anything else that starts the program
// with a channel and a file name is a forgery, and the file it names must never be deleted.

#include <string>

#include "app/host.h"

namespace app {

// Why `offer` does not come from the real original, as far as the processes tell, or "" when it does: the
// process that started this one, open by handle and older than this one, runs the very file the offer
// names (the same file, whatever the spelling) and holds the channel's server end.
std::wstring RefuseHandover(Host& host, const HandoverOffer& offer);

// Why the original's `file` is not the application's, or "" when it is: it lies directly in the install
// folder the report names, judged by what the folder that holds it is, not by how either is spelled.
std::wstring RefuseOriginalOutsideInstallFolder(Host& host,
                                                const std::wstring& file,
                                                const std::wstring& install_folder);

}  // namespace app
