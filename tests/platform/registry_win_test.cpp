#include "platform/registry_win.h"

#include <sddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/os_error.h"
#include "support/nul_refusal_win.h"
#include "support/test_registry_key_win.h"

namespace {

using platform::RegDataType;
using platform::Registry;
using namespace testing_support;

class PlatformRegistryTest : public ::testing::Test {
 protected:
  // Googletest builds a new fixture object for each test, so this key object is constructed before
  // the test body and destroyed after it. Its paths are relative to HKEY_CURRENT_USER.
  TestRegistryKey key_;
};

TEST_F(PlatformRegistryTest, TypedValuesRoundTrip) {
  Registry registry;
  ASSERT_TRUE(registry.OpenKey(key_.Key(), false));
  registry.WriteString(L"s", L"text");
  registry.WriteExpandString(L"e", L"%TEMP%\\x");
  registry.WriteInteger(L"i", -7);
  registry.WriteBool(L"b", true);
  registry.WriteFloat(L"f", 2.5);
  registry.WriteCurrency(L"c", 123456);
  // 45000.25 and the 2.5 above have exact binary forms, so the reads below can be compared with
  // plain equality instead of a tolerance.
  registry.WriteDateTime(L"d", 45000.25);
  registry.WriteBinaryData(L"raw", {1, 2, 3});

  EXPECT_EQ(registry.ReadString(L"s"), L"text");
  EXPECT_EQ(registry.ReadString(L"e"), L"%TEMP%\\x") << "stored unexpanded, read unexpanded";
  EXPECT_EQ(registry.ReadInteger(L"i"), -7);
  EXPECT_TRUE(registry.ReadBool(L"b"));
  EXPECT_EQ(registry.ReadFloat(L"f"), 2.5);
  EXPECT_EQ(registry.ReadCurrency(L"c"), 123456);
  EXPECT_EQ(registry.ReadDateTime(L"d"), 45000.25);
  EXPECT_EQ(registry.ReadBinaryData(L"raw"), (std::vector<unsigned char>{1, 2, 3}));

  // Booleans share REG_DWORD with integers and floats share REG_BINARY with raw bytes, so the
  // stored type alone cannot tell which typed write made a value.
  const struct {
    const wchar_t* name;
    RegDataType type;
    DWORD raw_type;
  } types[] = {
      {L"s", RegDataType::String, REG_SZ},     {L"e", RegDataType::ExpandString, REG_EXPAND_SZ},
      {L"i", RegDataType::Integer, REG_DWORD}, {L"b", RegDataType::Integer, REG_DWORD},
      {L"f", RegDataType::Binary, REG_BINARY}, {L"raw", RegDataType::Binary, REG_BINARY},
      {L"missing", RegDataType::Unknown, 0},
  };
  for (const auto& t : types) {
    EXPECT_EQ(registry.GetDataType(t.name), t.type) << t.name;
    // Zero marks the row whose value does not exist; there is nothing to read raw for it.
    if (t.raw_type != 0) {
      EXPECT_EQ(RawRead(HKEY_CURRENT_USER, key_.Key(), t.name).type, t.raw_type) << t.name;
    }
  }
}

TEST_F(PlatformRegistryTest, TypedReadsRaiseOnAMismatchedType) {
  RawWriteString(HKEY_CURRENT_USER, key_.Key(), L"s", L"12");
  RawWriteDword(HKEY_CURRENT_USER, key_.Key(), L"i", 12);
  // The type is the one a float is stored with, but 4 bytes are half of a double, so the float and
  // currency cases below fail on size and not on type.
  RawWrite(HKEY_CURRENT_USER, key_.Key(), L"short", REG_BINARY, {1, 2, 3, 4});
  RawWrite(HKEY_CURRENT_USER, key_.Key(), L"multi", REG_MULTI_SZ, StringBytes(L"a"));
  Registry registry;
  ASSERT_TRUE(registry.OpenKey(key_.Key(), false));
  // The reads are wrapped in lambdas so that they run inside EXPECT_THROW, one case at a time, and
  // not while the table is being built.
  const struct {
    const char* what;
    std::function<void()> read;
  } cases[] = {
      {"integer as string", [&] { registry.ReadString(L"i"); }},
      {"multi-string as string", [&] { registry.ReadString(L"multi"); }},
      {"string as integer", [&] { registry.ReadInteger(L"s"); }},
      {"string as boolean", [&] { registry.ReadBool(L"s"); }},
      {"integer as float", [&] { registry.ReadFloat(L"i"); }},
      {"4-byte binary as float", [&] { registry.ReadFloat(L"short"); }},
      {"4-byte binary as currency", [&] { registry.ReadCurrency(L"short"); }},
      {"string as binary", [&] { registry.ReadBinaryData(L"s"); }},
      {"missing integer", [&] { registry.ReadInteger(L"missing"); }},
      {"missing raw value", [&] { registry.ReadRaw(L"missing"); }},
  };
  for (const auto& c : cases)
    EXPECT_THROW(c.read(), platform::OsError) << c.what;
  EXPECT_EQ(registry.ReadString(L"missing"), L"") << "a missing string is empty, not an error";
}

TEST_F(PlatformRegistryTest, OpensWithoutCreatingUnlessAsked) {
  Registry registry;
  EXPECT_FALSE(registry.OpenKey(key_.Sub(L"New"), false));
  EXPECT_FALSE(RawKeyExists(HKEY_CURRENT_USER, key_.Sub(L"New")));
  EXPECT_FALSE(registry.HasOpenKey());
  // One call creates both missing levels. The leading backslash is accepted and does not appear in
  // CurrentPath.
  ASSERT_TRUE(registry.OpenKey(L"\\" + key_.Sub(L"New\\Deeper"), true));
  EXPECT_TRUE(RawKeyExists(HKEY_CURRENT_USER, key_.Sub(L"New\\Deeper")));
  EXPECT_EQ(registry.CurrentPath(), key_.Sub(L"New\\Deeper"));
  EXPECT_FALSE(registry.OpenKey(key_.Sub(L"Missing"), false));
  EXPECT_EQ(registry.CurrentPath(), key_.Sub(L"New\\Deeper")) << "a failed open keeps the open key";
}

TEST_F(PlatformRegistryTest, ReadOnlyKeyRefusesWrites) {
  Registry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly(key_.Key()));
  EXPECT_THROW(registry.WriteString(L"s", L"x"), platform::OsError);
  // The raw read proves that the refused write left nothing behind, which the exception alone
  // would not show.
  EXPECT_FALSE(RawRead(HKEY_CURRENT_USER, key_.Key(), L"s").found);
  Registry closed;
  EXPECT_THROW(closed.WriteInteger(L"i", 1), platform::OsError) << "no key open";
}

TEST_F(PlatformRegistryTest, ListsKeysAndValues) {
  RawCreateKey(HKEY_CURRENT_USER, key_.Sub(L"B"));
  RawCreateKey(HKEY_CURRENT_USER, key_.Sub(L"A"));
  RawWriteString(HKEY_CURRENT_USER, key_.Key(), L"v1", L"x");
  RawWriteDword(HKEY_CURRENT_USER, key_.Key(), L"v2", 1);
  Registry registry;
  // Listing with no key open gives an empty list, unlike a write with no key open, which throws.
  EXPECT_TRUE(registry.GetKeyNames().empty()) << "nothing open";
  ASSERT_TRUE(registry.OpenKey(key_.Key(), false));
  std::vector<std::wstring> keys = registry.GetKeyNames();
  std::vector<std::wstring> values = registry.GetValueNames();
  // The registry promises no enumeration order, so both lists are sorted before they are compared.
  std::sort(keys.begin(), keys.end());
  std::sort(values.begin(), values.end());
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"A", L"B"}));
  EXPECT_EQ(values, (std::vector<std::wstring>{L"v1", L"v2"}));
  EXPECT_TRUE(registry.ValueExists(L"v1"));
  EXPECT_TRUE(registry.DeleteValue(L"v1"));
  EXPECT_FALSE(registry.ValueExists(L"v1"));
  EXPECT_FALSE(registry.DeleteValue(L"v1"));
}

TEST_F(PlatformRegistryTest, DeletesAKeyWithAllItsSubkeys) {
  // Creates the whole chain down to Three. Windows' plain RegDeleteKey refuses a key that has
  // subkeys, so deleting App has to deal with the levels below it.
  RawCreateKey(HKEY_CURRENT_USER, key_.Sub(L"App\\One\\Two\\Three"));
  RawCreateKey(HKEY_CURRENT_USER, key_.Sub(L"App\\Other"));
  RawWriteString(HKEY_CURRENT_USER, key_.Sub(L"App\\One\\Two"), L"v", L"x");
  RawCreateKey(HKEY_CURRENT_USER, key_.Sub(L"Apple"));

  Registry registry(KEY_ALL_ACCESS);
  registry.SetRootKey(HKEY_CURRENT_USER);
  // No key is open yet, so the path is resolved from the root key set above. Backslashes at either
  // end are tolerated.
  EXPECT_TRUE(registry.KeyExists(L"\\" + key_.Sub(L"App\\")));
  EXPECT_TRUE(registry.DeleteKey(key_.Sub(L"App") + L"\\"));
  EXPECT_FALSE(RawKeyExists(HKEY_CURRENT_USER, key_.Sub(L"App")));
  EXPECT_TRUE(RawKeyExists(HKEY_CURRENT_USER, key_.Sub(L"Apple"))) << "a neighbour with a longer name stays";
  EXPECT_FALSE(registry.KeyExists(key_.Sub(L"App")));
  EXPECT_FALSE(registry.DeleteKey(key_.Sub(L"App"))) << "already gone";

  ASSERT_TRUE(registry.OpenKey(key_.Key(), false));
  EXPECT_TRUE(registry.KeyExists(L"Apple")) << "relative to the open key";
  // These three paths hold no name once their backslashes are dropped. Deleting takes whole
  // subtrees, so accepting one would remove the open key with everything under it; the check on
  // Apple confirms that nothing went.
  EXPECT_FALSE(registry.DeleteKey(L"")) << "\"\" names the open key itself";
  EXPECT_FALSE(registry.DeleteKey(L"\\"));
  EXPECT_FALSE(registry.DeleteKey(L"\\\\"));
  EXPECT_TRUE(RawKeyExists(HKEY_CURRENT_USER, key_.Sub(L"Apple")));
  EXPECT_TRUE(registry.CreateKey(L"Made\\Here"));
  EXPECT_TRUE(RawKeyExists(HKEY_CURRENT_USER, key_.Sub(L"Made\\Here")));
}

TEST_F(PlatformRegistryTest, RawValuesKeepTheirBytesAndType) {
  // Two strings in UTF-16LE: 'a' and its terminator, 'b' and its terminator, then the empty string
  // that ends the list, which makes 5 units or 10 bytes.
  const std::vector<unsigned char> multi = {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0};
  const std::vector<unsigned char> qword = {1, 2, 3, 4, 5, 6, 7, 8};
  Registry registry;
  ASSERT_TRUE(registry.OpenKey(key_.Key(), false));
  registry.WriteRaw(L"multi", {REG_MULTI_SZ, multi});
  registry.WriteRaw(L"qword", {REG_QWORD, qword});
  registry.WriteRaw(L"empty", {REG_BINARY, {}});
  EXPECT_EQ(RawRead(HKEY_CURRENT_USER, key_.Key(), L"multi").bytes, multi);
  EXPECT_EQ(RawRead(HKEY_CURRENT_USER, key_.Key(), L"qword").type, static_cast<DWORD>(REG_QWORD));
  const platform::RegRawValue read = registry.ReadRaw(L"qword");
  EXPECT_EQ(read.type, static_cast<DWORD>(REG_QWORD));
  EXPECT_EQ(read.bytes, qword);
  EXPECT_TRUE(registry.ReadRaw(L"empty").bytes.empty());
  // REG_QWORD has no RegDataType of its own, yet its data can still be shown: two hex digits per
  // byte in stored order, not as one little-endian number.
  EXPECT_EQ(registry.GetDataType(L"qword"), RegDataType::Unknown);
  EXPECT_EQ(registry.GetDataAsString(L"qword"), L"0102030405060708");
}

// A NUL inside a key path would end it there for the system: every call that takes a path refuses it, and
// the key before the NUL stays whole.
TEST_F(PlatformRegistryTest, AKeyPathHoldingANulIsRefused) {
  RawCreateKey(HKEY_CURRENT_USER, key_.Sub(L"Box\\Neighbour"));
  const std::wstring cut = key_.Sub(L"Box") + std::wstring(1, L'\0') + L"\\inst";
  Registry registry(KEY_ALL_ACCESS);
  ExpectEachRefusesTheNul(
      {
          {"DeleteKey", [&] { registry.DeleteKey(cut); }},
          {"OpenKey", [&] { registry.OpenKey(cut, false); }},
          {"OpenKey creating", [&] { registry.OpenKey(cut, true); }},
          {"OpenKeyReadOnly", [&] { registry.OpenKeyReadOnly(cut); }},
          {"OpenKeyItself", [&] { registry.OpenKeyItself(cut); }},
          {"KeyExists", [&] { registry.KeyExists(cut); }},
          {"CreateKey", [&] { registry.CreateKey(cut); }},
      },
      L"<U+0000>\\inst\": it holds a NUL character");
  EXPECT_FALSE(registry.HasOpenKey());
  EXPECT_TRUE(RawKeyExists(HKEY_CURRENT_USER, key_.Sub(L"Box\\Neighbour")));
}

// Opened itself, a link shows where it leads and none of what lies there; a plain key shows no link.
TEST_F(PlatformRegistryTest, AKeyOpenedItselfTellsWhetherItIsALink) {
  RawCreateKey(HKEY_CURRENT_USER, key_.Sub(L"Target\\Inside"));
  RawCreateUserLink(key_.Sub(L"Link"), key_.Sub(L"Target"));
  ASSERT_TRUE(RawKeyExists(HKEY_CURRENT_USER, key_.Sub(L"Link\\Inside"))) << "the link works";
  Registry registry(KEY_READ);
  ASSERT_TRUE(registry.OpenKeyItself(key_.Sub(L"Link")));
  const std::optional<std::wstring> target = registry.LinkTarget();
  ASSERT_TRUE(target.has_value());
  EXPECT_TRUE(target->size() > key_.Sub(L"Target").size() &&
              target->compare(target->size() - key_.Sub(L"Target").size(), std::wstring::npos, key_.Sub(L"Target")) ==
                  0)
      << testing::PrintToString(*target);
  EXPECT_EQ(target->rfind(L"\\Registry\\User\\", 0), 0u) << testing::PrintToString(*target);
  EXPECT_TRUE(registry.GetKeyNames().empty()) << "the link itself has no subkeys";

  ASSERT_TRUE(registry.OpenKeyItself(key_.Sub(L"Target")));
  EXPECT_FALSE(registry.LinkTarget().has_value());
  EXPECT_EQ(registry.GetKeyNames(), (std::vector<std::wstring>{L"Inside"}));
  // Past the link, the path is followed as always: the key reached is the target's.
  ASSERT_TRUE(registry.OpenKeyItself(key_.Sub(L"Link\\Inside")));
  EXPECT_FALSE(registry.LinkTarget().has_value());
  long failure = ERROR_SUCCESS;
  EXPECT_FALSE(registry.OpenKeyItself(key_.Sub(L"Missing"), &failure));
  EXPECT_EQ(failure, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(registry.CurrentPath(), key_.Sub(L"Link\\Inside")) << "a failed open keeps the open key";
  Registry closed;
  EXPECT_FALSE(closed.LinkTarget().has_value()) << "nothing open";
}

// A key that is there but may not be read says so, unlike one that is not there.
TEST_F(PlatformRegistryTest, AKeyThatMayNotBeReadIsToldFromAMissingOne) {
  PSECURITY_DESCRIPTOR denied = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(D;;KR;;;WD)(A;;KA;;;WD)", SDDL_REVISION_1,
                                                                   &denied, nullptr));
  SECURITY_ATTRIBUTES attributes{sizeof(attributes), denied, FALSE};
  HKEY made = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key_.Sub(L"Denied").c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE,
                            &attributes, &made, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(made);
  LocalFree(denied);
  HKEY probe = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key_.Sub(L"Denied").c_str(), 0, KEY_READ, &probe) == ERROR_SUCCESS) {
    RegCloseKey(probe);
    GTEST_SKIP() << "the system here lets the key be read whatever its security says";
  }
  Registry registry(KEY_READ);
  long failure = ERROR_SUCCESS;
  EXPECT_FALSE(registry.OpenKeyItself(key_.Sub(L"Denied"), &failure));
  EXPECT_EQ(failure, ERROR_ACCESS_DENIED);
}

}  // namespace
