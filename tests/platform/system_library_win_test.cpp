/*
 * Checks how system DLLs and their exported functions are looked up, and that the kernel reports a
 * plausible version. Something absent has to come back as nullptr, so callers can test for it.
 */
#include "platform/system_library_win.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using TickCountFn = DWORD(WINAPI*)();

TEST(SystemLibraryTest, LoadsFromTheSystemFolderOnly) {
  EXPECT_NE(LoadSystemLibrary(L"uxtheme.dll"), nullptr);
  EXPECT_EQ(LoadSystemLibrary(L"no_such_library_of_the_system.dll"), nullptr);
}

TEST(SystemLibraryTest, AnEntryThatIsMissingIsNull) {
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  const auto tick_count = SystemEntry<TickCountFn>(kernel, "GetTickCount");
  ASSERT_NE(tick_count, nullptr);
  EXPECT_EQ(tick_count, reinterpret_cast<TickCountFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "GetTickCount"))));
  EXPECT_EQ(SystemEntry<TickCountFn>(kernel, "NoSuchEntryOfKernel32"), nullptr);
  EXPECT_EQ(SystemEntry<TickCountFn>(nullptr, "GetTickCount"), nullptr);
  // Entries can also be asked for by ordinal; the WORD argument selects that form, and 65535 is
  // the highest value it can hold.
  EXPECT_EQ(SystemEntry<TickCountFn>(kernel, WORD{65535}), nullptr);
  // Takes a module name instead of a handle and has to arrive at the same address.
  EXPECT_EQ(LoadedSystemEntry<TickCountFn>(L"kernel32.dll", "GetTickCount"), tick_count);
  EXPECT_EQ(LoadedSystemEntry<TickCountFn>(L"no_such_library_of_the_system.dll", "GetTickCount"), nullptr);
}

TEST(SystemLibraryTest, TheKernelTellsTheVersion) {
  const std::optional<OSVERSIONINFOW> version = KernelVersion();
  ASSERT_TRUE(version.has_value());
  EXPECT_GE(version->dwMajorVersion, 5u);
  EXPECT_GT(version->dwBuildNumber, 0u);
}

}  // namespace
}  // namespace platform
