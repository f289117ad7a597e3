#pragma once
// How the removal guards compare names without regard to case: as the system compares file and key names
// (an ordinal comparison that ignores case), through a map the Windows host installs at start.

#include <string>
#include <string_view>

namespace app {

// Maps a name so that two names are one name for the system exactly when their maps are equal; the same
// length as the name.
using NameCaseMap = std::wstring (*)(std::wstring_view name);

// Installs the system's map (app/name_case_win); nullptr brings the stand-in back. Called at start, before
// any name is compared.
void InstallNameCaseMap(NameCaseMap map);

// `name` through the installed map, its ASCII letters then lowered, so that it also compares with a
// lowercase ASCII literal ("software").
std::wstring FoldNameCase(std::wstring_view name);

// The map where the system's is not installed (the native build): the case pairs of the Latin-1, Latin
// Extended-A, modern Greek and Cyrillic letters that user and folder names are written in, lowered.
std::wstring StandInNameCase(std::wstring_view name);

}  // namespace app
