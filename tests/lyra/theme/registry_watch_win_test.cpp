// The watch of registry keys against the real registry, below this test's own key: every kind of change
// of a watched key's values ends in a call on the main thread, whether or not the key existed before.

#include "lyra/theme/registry_watch_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "platform/thread_win.h"
#include "support/pump_win.h"
#include "support/test_registry_key_win.h"

namespace lyra {
namespace {

using testing_support::PumpUntil;
using testing_support::RawDeleteTree;
using testing_support::RawRead;
using testing_support::RawValue;
using testing_support::RawWriteDword;
using testing_support::TestRegistryKey;

void DeleteValue(const std::wstring& key, const wchar_t* name) {
  HKEY handle = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_SET_VALUE, &handle), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueW(handle, name), ERROR_SUCCESS);
  RegCloseKey(handle);
}

// What the watched key's value reads: its number, or -1 when it (or its key) is gone.
long long WatchedValue(const std::wstring& watched) {
  const RawValue value = RawRead(HKEY_CURRENT_USER, watched, L"Value");
  if (!value.found || value.bytes.size() != sizeof(DWORD))
    return -1;
  DWORD number = 0;
  std::memcpy(&number, value.bytes.data(), sizeof number);
  return number;
}

// What a step does to the registry, given the watched key's full path and the test's own key, and what the
// watched value reads afterwards.
struct Step {
  std::function<void(const std::wstring& watched, const TestRegistryKey& base)> change;
  long long then;
};

const Step kWrite{
    [](const std::wstring& watched, const TestRegistryKey&) { RawWriteDword(HKEY_CURRENT_USER, watched, L"Value", 7); },
    7};
const Step kWriteAnother{
    [](const std::wstring& watched, const TestRegistryKey&) { RawWriteDword(HKEY_CURRENT_USER, watched, L"Value", 8); },
    8};
const Step kDeleteValue{[](const std::wstring& watched, const TestRegistryKey&) { DeleteValue(watched, L"Value"); },
                        -1};
const Step kDeleteKey{
    [](const std::wstring& watched, const TestRegistryKey&) { RawDeleteTree(HKEY_CURRENT_USER, watched); }, -1};
const Step kDeleteAbove{
    [](const std::wstring&, const TestRegistryKey& base) { RawDeleteTree(HKEY_CURRENT_USER, base.Sub(L"Outer")); }, -1};

struct WatchCase {
  const char* name;
  bool key_exists;  // the watched key Outer\Inner, with a value, before the watch starts
  std::vector<Step> steps;
};

void PrintTo(const WatchCase& c, std::ostream* os) {
  *os << c.name;
}

class WatchUserKeysTest : public testing::TestWithParam<WatchCase> {};

// One change may reach the watch as more than one call (a tree deleted part by part), so each step waits
// for a call that saw what the step made, not for a number of calls.
TEST_P(WatchUserKeysTest, EveryChangeOfTheValuesEndsInACall) {
  const WatchCase& c = GetParam();
  TestRegistryKey base;
  const std::wstring watched = base.Sub(L"Outer\\Inner");
  if (c.key_exists)
    kWrite.change(watched, base);
  int calls = 0;
  long long seen = -2;  // what the last call read
  auto watch = WatchUserKeys({watched + L"\\"}, [&] {
    ++calls;
    seen = WatchedValue(watched);
  });
  ASSERT_NE(watch, nullptr);
  // The call after the start.
  ASSERT_TRUE(PumpUntil([&] { return calls >= 1; }));
  for (size_t i = 0; i < c.steps.size(); ++i) {
    const int before = calls;
    c.steps[i].change(watched, base);
    EXPECT_TRUE(PumpUntil([&] { return calls > before && seen == c.steps[i].then; }))
        << "step " << i + 1 << ": the last call read " << seen;
  }
  EXPECT_FALSE(watch->Lost());
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         WatchUserKeysTest,
                         testing::Values(WatchCase{"a value of an existing key", true, {kWriteAnother, kWrite}},
                                         WatchCase{"a value removed", true, {kDeleteValue}},
                                         WatchCase{"a key made with its value", false, {kWrite, kWriteAnother}},
                                         WatchCase{"a key deleted and made again", true, {kDeleteKey, kWrite}},
                                         WatchCase{"the key above deleted", true, {kDeleteAbove, kWrite}}));

TEST(WatchUserKeysWinTest, SeveralKeysInOneWatch) {
  TestRegistryKey base;
  int calls = 0;
  auto watch = WatchUserKeys({base.Sub(L"First"), base.Sub(L"Second\\Below")}, [&] { ++calls; });
  ASSERT_TRUE(PumpUntil([&] { return calls == 1; }));
  RawWriteDword(HKEY_CURRENT_USER, base.Sub(L"Second\\Below"), L"Value", 1);
  EXPECT_TRUE(PumpUntil([&] { return calls == 2; }));
  RawWriteDword(HKEY_CURRENT_USER, base.Sub(L"First"), L"Value", 1);
  EXPECT_TRUE(PumpUntil([&] { return calls == 3; }));
}

TEST(WatchUserKeysWinTest, ARecheckIsACallOfItsOwn) {
  TestRegistryKey base;
  int calls = 0;
  auto watch = WatchUserKeys({base.Sub(L"Key")}, [&] { ++calls; });
  ASSERT_TRUE(PumpUntil([&] { return calls == 1; }));
  watch->Recheck();
  EXPECT_TRUE(PumpUntil([&] { return calls == 2; }));
}

// Calls already queued when the watch goes find nothing: everything queued before the marker has run.
TEST(WatchUserKeysWinTest, NoCallAfterTheWatchIsGone) {
  TestRegistryKey base;
  int calls = 0;
  auto watch = WatchUserKeys({base.Sub(L"Key")}, [&] { ++calls; });
  watch->Recheck();
  RawWriteDword(HKEY_CURRENT_USER, base.Sub(L"Key"), L"Value", 1);
  watch.reset();  // the worker has ended: whatever it queued is in the queue now
  bool marker = false;
  ASSERT_TRUE(platform::PostToMainThread([&] { marker = true; }));
  ASSERT_TRUE(PumpUntil([&] { return marker; }));
  EXPECT_EQ(calls, 0);
}

// Nothing would run the calls of a watch made off the main thread.
TEST(WatchUserKeysWinTest, OffTheMainThreadThereIsNoWatch) {
  TestRegistryKey base;
  bool made = true;
  std::thread other([&] { made = WatchUserKeys({base.Sub(L"Key")}, [] {}) != nullptr; });
  other.join();
  EXPECT_FALSE(made);
}

}  // namespace
}  // namespace lyra
