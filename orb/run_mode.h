#pragma once
// Whether this run may show windows. A "-silent" run sets it, so that nothing waits for a click.

namespace orb {

void SetWindowlessRun(bool windowless);
bool WindowlessRun();

}  // namespace orb
