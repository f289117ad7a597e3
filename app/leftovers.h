#pragma once
// What step 2 left of the folders it removes: told to people (the first few paths and a count, and who
// holds them), and which of it may wait for the system's next start.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/host_restart.h"
#include "platform/tree_leftovers.h"

namespace app {

// How many paths the console, the log and the error page name before they only count.
inline constexpr size_t kLeftPathsShown = 3;

// What the deletion of one target folder left.
struct LeftTree {
  std::wstring folder;  // the target folder, as full path, that the removal guard accepted
  std::vector<platform::LeftItem> left;
};

// Every item left, in the order people read them: files in use first, then the other files, then the
// folders, deepest first.
std::vector<platform::LeftItem> InReadingOrder(const std::vector<LeftTree>& trees);

// The files left in use, to ask who holds them.
std::vector<std::wstring> FilesInUse(const std::vector<LeftTree>& trees);

// "3 items were left: "a" (in use), "b", "c"." or "12 items were left, among them ... and 9 more."; each
// path on one line (control characters written out). `separator` goes before each path, after the comma (a
// blank for a line, a line break for the page).
std::wstring LeftItemsText(const std::vector<LeftTree>& trees,
                           const std::wstring& separator = L" ",
                           size_t shown = kLeftPathsShown);

// "Held by Notepad (process 12)." or, when the system names none, "No program that holds them is known.";
// "" when no file is left in use.
std::wstring HoldersText(const std::vector<LeftTree>& trees, const std::vector<FileHolder>& holders);

// Why what was left may not wait for the next start, or "" when it may: only files in use, and the folders
// that hold them, inside the target folder whose deletion left them, wait.
std::wstring RestartRefusal(const std::vector<LeftTree>& trees);

// The removals at the next start, in their order: every file first, then the folders, deepest first.
std::vector<platform::RestartRemoval> RestartPlan(const std::vector<LeftTree>& trees);

// "1 file in use and 2 folders are removed when the computer restarts."
std::wstring AtRestartText(const std::vector<LeftTree>& trees);

// `text` with a line break after a backslash wherever a word (the run between blanks and line breaks) is
// wider than `width`, so that a long path is shown whole on several lines; `measure` tells a piece's width.
std::wstring BreakLongPaths(const std::wstring& text,
                            int width,
                            const std::function<int(const std::wstring&)>& measure);

}  // namespace app
