#pragma once

// Under Wine 8 a process that ends while one of its threads is still starting can die of a segmentation
// fault in Wine's own code (the ending kills the thread before Wine has set it up). The tests' entry point
// waits, before it returns, until no thread is starting.
namespace test_support {

// Whether another thread of this process exists that has not started its own code yet (or has ended it and
// is not yet gone).
bool SomeThreadIsStarting();

// Waits until no thread is starting, up to a bound; says so on stderr when the bound is reached.
void WaitUntilNoThreadIsStarting();

}  // namespace test_support
