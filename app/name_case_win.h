#pragma once
// The system's map for app/name_case: each name upper-cased as the system's ordinal comparison that
// ignores case (CompareStringOrdinal, the file system's names) upper-cases it.

#include <string>
#include <string_view>

namespace app {

// `name` upper-cased by the invariant locale's simple mapping (one unit for one unit, the same for every
// user's language); the stand-in's map where the system gives none.
std::wstring SystemNameCase(std::wstring_view name);

}  // namespace app
