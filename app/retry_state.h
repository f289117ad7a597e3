#pragma once
// What a run that did not finish leaves for the next one: the program a registry record's uninstall command
// starts (kept in the install folder until the end), and the line that says what was removed and what stays.

#include <string>

#include "app/uninstall_runner.h"

namespace app {

// The program that the command `command` starts (a record's "UninstallString"): the quoted first part, or
// the text up to the end of its first ".exe", or up to the first blank; "" for an empty command.
std::wstring CommandProgram(const std::wstring& command);

// What the run removed and what it kept, in one line, for a run that did not uninstall everything ("" for
// one that did, and for one that removed nothing because its targets were refused). `closed_early`: the
// window was closed before the last step.
std::wstring RunSummary(const UninstallRunner& runner, bool closed_early);

}  // namespace app
