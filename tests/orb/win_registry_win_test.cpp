/*
 * Tests the registry wrapper against the real Windows registry, mainly below a test key of the
 * current user. The Raw helpers plant and read data without the wrapper, so that it is not checked
 * against itself. The fixture's callback gathers reported errors in errors_, and comparing the
 * whole vector checks their number as well as their kind; loops clear it before each case. Further
 * tests build their own wrapper where the default callback, the error kind or the 32/64-bit view
 * matters. Some write below HKEY_LOCAL_MACHINE and so need the rights for that.
 */
#include "orb/win_registry_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "orb/run_mode.h"
#include "platform/os_error.h"
#include "support/test_registry_key_win.h"

namespace {

using orb::TRegistryError;
using orb::TRegistryErrorKind;
using orb::TWinRegistry;
using namespace testing_support;

// A new wrapper and an empty error list exist for each test, which matters because LastError is
// not reset by a later success.
class WinRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    orb::SetWindowlessRun(true);  // the default callback must never wait for a click here
    // Replaces the default callback, so a failure is recorded for comparison and the call simply
    // returns.
    registry_.SetOnRaiseError([this](TRegistryError error) { errors_.push_back(error); });
  }
  HKEY Cu() const { return HKEY_CURRENT_USER; }

  // Key() and Sub() are used with the Raw helpers, which take the hive as a separate argument;
  // Path() builds the paths handed to the wrapper.
  TestRegistryKey key_;
  TWinRegistry registry_;
  std::vector<TRegistryError> errors_;
};

TEST_F(WinRegistryTest, EveryPathFormReachesTheSameKey) {
  RawWriteString(Cu(), key_.Key(), L"v", L"found");
  const std::wstring below = L"\\" + key_.Key();
  // In a path, hive names match in either case, a leading Computer is skipped and one trailing
  // backslash is tolerated. HKEY_USER, without a final S, means the current user here and must not
  // be confused with the HKEY_USERS hive.
  const std::wstring forms[] = {
      L"HKCU" + below,
      L"hkcu" + below,
      L"HKEY_CURRENT_USER" + below,
      L"hkey_current_user" + below,
      L"HKEY_USER" + below,
      L"Computer\\HKEY_CURRENT_USER" + below,
      L"Computer\\hkcu" + below,
      key_.Key(),
      key_.Key() + L"\\",
  };
  for (const std::wstring& path : forms) {
    EXPECT_EQ(registry_.GetStringValue(path, L"v"), L"found") << path;
    EXPECT_TRUE(registry_.GetValueExists(path, L"v")) << path;
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(WinRegistryTest, AHiveNameOfTheWrongCaseIsNoHiveForStringToHive) {
  // The second argument is the fallback. Unlike path parsing, this lookup is case-sensitive, so
  // "hklm" yields the fallback and not the machine hive.
  EXPECT_EQ(TWinRegistry::StringToHive(L"HKLM", HKEY_CURRENT_USER), HKEY_LOCAL_MACHINE);
  EXPECT_EQ(TWinRegistry::StringToHive(L"hklm", HKEY_CURRENT_USER), HKEY_CURRENT_USER);
  EXPECT_EQ(TWinRegistry::StringToHive(L"HKEY_USERS", HKEY_CURRENT_USER), HKEY_USERS);
  HKEY hive = nullptr;
  EXPECT_TRUE(TWinRegistry::StringToHiveEx(L"HKCR", hive));
  EXPECT_EQ(hive, HKEY_CLASSES_ROOT);
  EXPECT_FALSE(TWinRegistry::StringToHiveEx(L"Computer", hive));
  EXPECT_EQ(TWinRegistry::HiveToString(HKEY_CURRENT_CONFIG), L"HKEY_CURRENT_CONFIG");
  EXPECT_EQ(TWinRegistry::HiveToString(HKEY_DYN_DATA), L"HKEY_DYN_DATA");
  // A handle that is none of the predefined hives still gets a text instead of failing.
  EXPECT_EQ(TWinRegistry::HiveToString(reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x12345))), L"Unknown");
}

TEST_F(WinRegistryTest, ManualHiveKeepsAHiveNameAsAKeyName) {
  RawWriteString(Cu(), key_.Key(), L"v", L"real");
  // Fixes the hive and turns off its detection in paths, so a leading HKCU becomes an ordinary key
  // name.
  registry_.SetManualHive(HKEY_CURRENT_USER);
  EXPECT_FALSE(registry_.AutomaticHive());
  EXPECT_EQ(registry_.DefaultHive(), HKEY_CURRENT_USER);
  EXPECT_EQ(registry_.GetStringValue(key_.Key(), L"v"), L"real");
  EXPECT_EQ(registry_.GetStringValue(L"HKCU\\" + key_.Key(), L"v"), L"") << "looks for HKCU\\HKCU\\...";
  // The missing HKLM level is created along with Sub, as a normal key below the test key.
  EXPECT_TRUE(registry_.CreateKey(key_.Key() + L"\\HKLM\\Sub"));
  EXPECT_TRUE(RawKeyExists(Cu(), key_.Sub(L"HKLM\\Sub")));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(WinRegistryTest, APathWithoutHiveGoesToTheDefaultHive) {
  RawWriteString(Cu(), key_.Key(), L"v", L"user");
  // Unlike SetManualHive, this leaves detection on: the default applies just to paths that name no
  // hive.
  registry_.SetDefaultHive(HKEY_USERS);
  EXPECT_EQ(registry_.GetStringValue(key_.Key(), L"v"), L"") << "HKEY_USERS has no such key";
  EXPECT_EQ(registry_.GetStringValue(L"HKCU\\" + key_.Key(), L"v"), L"user") << "a named hive still wins";
  registry_.SetDefaultHive(HKEY_CURRENT_USER);
  EXPECT_EQ(registry_.GetStringValue(key_.Key(), L"v"), L"user");
}

TEST_F(WinRegistryTest, GetValueAsStringReadsTheHiveItExamined) {
  TestRegistryKey machine(HKEY_LOCAL_MACHINE);
  RawWriteDword(HKEY_LOCAL_MACHINE, machine.Key(), L"v", 7);
  // A decoy with another type and text. Examining the type in one hive but reading the value from
  // the default hive would not produce "7".
  RawWriteString(Cu(), machine.Key(), L"v", L"user's");  // same path below the other hive
  EXPECT_EQ(registry_.GetValueAsString(L"HKLM\\" + machine.Key(), L"v"), L"7");
  EXPECT_EQ(registry_.GetValueType(L"HKLM\\" + machine.Key(), L"v"), platform::RegDataType::Integer);
  // This copy lies below the current user, outside key_ and the machine key, so it has to be
  // removed by hand.
  RegDeleteTreeW(Cu(), machine.Key().c_str());
}

TEST_F(WinRegistryTest, ValueTextsByType) {
  RawWriteString(Cu(), key_.Key(), L"sz", L"abc");
  RawWrite(Cu(), key_.Key(), L"expand", REG_EXPAND_SZ, StringBytes(L"%TEMP%"));
  RawWriteDword(Cu(), key_.Key(), L"dword", 42);
  RawWriteDword(Cu(), key_.Key(), L"negative", 0xFFFFFFFFu);
  RawWrite(Cu(), key_.Key(), L"binary", REG_BINARY, {0x0A, 0xB0});
  RawWrite(Cu(), key_.Key(), L"qword", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0});
  // The plain text form covers strings and 32-bit integers, read as signed, so 0xFFFFFFFF becomes
  // -1. The extended form also writes other data as hex in storage order: the 64-bit number 1
  // starts with 01 because its lowest byte comes first. Environment variables in an expandable
  // string stay unexpanded.
  const struct {
    const wchar_t* name;
    const wchar_t* as_string;
    const wchar_t* as_string_ex;
  } cases[] = {
      {L"sz", L"abc", L"abc"},     {L"expand", L"%TEMP%", L"%TEMP%"}, {L"dword", L"42", L"42"},
      {L"negative", L"-1", L"-1"}, {L"binary", L"", L"0AB0"},         {L"qword", L"", L"0100000000000000"},
      {L"missing", L"", L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(registry_.GetValueAsString(key_.Path(), c.name), c.as_string) << c.name;
    EXPECT_EQ(registry_.GetValueAsStringEx(key_.Path(), c.name), c.as_string_ex) << c.name;
  }
  EXPECT_TRUE(errors_.empty()) << "raw bytes give an empty text without a message";
  EXPECT_EQ(registry_.LastError(), TRegistryError::None);
}

TEST_F(WinRegistryTest, WriteValueOverloadsChooseTheTypedWrite) {
  const std::wstring path = key_.Path();
  // A literal is a pointer, and C++ prefers converting a pointer to bool over building a
  // std::wstring. The type check below shows that it is still stored as text.
  registry_.WriteValue(path, L"text", L"literal");
  registry_.WriteValue(path, L"string", std::wstring(L"owned"));
  registry_.WriteValue(path, L"int", 5);
  registry_.WriteValue(path, L"bool", true);
  registry_.WriteValue(path, L"float", 1.25);
  // Dates and times have their own wrapper types, which lets overload resolution tell them from a
  // plain double. The fractions used here are exact in binary, so the reads below can be compared
  // without a tolerance.
  registry_.WriteValue(path, L"datetime", orb::TDateTime{45000.5});
  registry_.WriteValue(path, L"date", orb::TDate{45000});
  registry_.WriteValue(path, L"time", orb::TTime{0.75});
  // The amount counts ten-thousandths, so 19990 stands for 1.9990.
  registry_.WriteCurrency(path, L"money", orb::TCurrency{19990});
  EXPECT_EQ(registry_.GetValueType(path, L"text"), platform::RegDataType::String);
  EXPECT_EQ(registry_.GetStringValue(path, L"text"), L"literal");
  EXPECT_EQ(registry_.GetStringValue(path, L"string"), L"owned");
  EXPECT_EQ(registry_.GetIntValue(path, L"int"), 5);
  EXPECT_EQ(RawRead(Cu(), key_.Key(), L"bool").bytes, DwordBytes(1));
  EXPECT_TRUE(registry_.GetBooleanValue(path, L"bool"));
  EXPECT_EQ(registry_.GetFloatValue(path, L"float"), 1.25);
  EXPECT_EQ(registry_.GetDateTimeValue(path, L"datetime").value, 45000.5);
  EXPECT_EQ(registry_.GetDateValue(path, L"date").value, 45000);
  EXPECT_EQ(registry_.GetTimeValue(path, L"time").value, 0.75);
  EXPECT_EQ(registry_.GetCurrencyValue(path, L"money").ten_thousandths, 19990);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(WinRegistryTest, AMissingKeyReadsEmptyAndRefusesWrites) {
  const std::wstring missing = key_.Path(L"Missing");
  EXPECT_EQ(registry_.GetStringValue(missing, L"v"), L"");
  EXPECT_EQ(registry_.GetIntValue(missing, L"v"), 0);
  EXPECT_TRUE(registry_.GetKeyNames(missing).empty());
  EXPECT_FALSE(registry_.KeyExists(missing));
  EXPECT_TRUE(errors_.empty()) << "a key that is not there is no error for a read";
  // Reads treat an absent key as empty, but a write has nowhere to put its value. It reports the
  // error and leaves creating the key to CreateKey.
  registry_.WriteStringValue(missing, L"v", L"x");
  EXPECT_EQ(errors_, (std::vector<TRegistryError>{TRegistryError::AccessDenied}));
  EXPECT_FALSE(RawKeyExists(Cu(), key_.Sub(L"Missing"))) << "a value write does not create its key";
}

TEST_F(WinRegistryTest, ErrorKindsDeliverDifferently) {
  RawWriteString(Cu(), key_.Key(), L"s", L"not a number");
  const std::wstring path = key_.Path();

  // Even without a callback the error is kept in LastError, which is then the one trace of the
  // failure.
  registry_.SetErrorKind(TRegistryErrorKind::Disabled);
  EXPECT_EQ(registry_.GetIntValue(path, L"s"), 0);
  EXPECT_TRUE(errors_.empty()) << "Disabled calls no callback";
  EXPECT_EQ(registry_.LastError(), TRegistryError::ReadError);

  // A separate wrapper, since the one above already holds a ReadError that would mask the result.
  TWinRegistry receiving;
  std::vector<TRegistryError> received;
  receiving.SetOnRaiseError([&](TRegistryError error) { received.push_back(error); });
  EXPECT_EQ(receiving.GetIntValue(path, L"s"), 0);
  EXPECT_EQ(received, (std::vector<TRegistryError>{TRegistryError::ReadError}));
  EXPECT_EQ(receiving.LastError(), TRegistryError::ReadError);
  EXPECT_EQ(receiving.GetStringValue(path, L"s"), L"not a number");
  EXPECT_EQ(receiving.LastError(), TRegistryError::ReadError) << "a later success does not reset it";

  TWinRegistry raising;
  raising.SetErrorKind(TRegistryErrorKind::OperatingSystem);
  // In this mode the failure leaves as an exception and LastError stays None, so callers must
  // catch and cannot poll.
  EXPECT_THROW(raising.GetIntValue(path, L"s"), platform::OsError);
  EXPECT_EQ(raising.LastError(), TRegistryError::None);

  TWinRegistry without_callback;
  // An empty callback is allowed: the failure is still recorded and the getter returns its empty
  // result.
  without_callback.SetOnRaiseError(nullptr);
  EXPECT_EQ(without_callback.GetIntValue(path, L"s"), 0);
  EXPECT_EQ(without_callback.LastError(), TRegistryError::ReadError);
}

// A value of another type reads as the getter's empty result and reports ReadError.
TEST_F(WinRegistryTest, TypedGettersOfAnotherTypeReportReadError) {
  RawWriteString(Cu(), key_.Key(), L"s", L"12");
  RawWriteDword(Cu(), key_.Key(), L"i", 12);
  // The right kind of data but the wrong size: a currency cannot be read from these four bytes.
  RawWrite(Cu(), key_.Key(), L"short", REG_BINARY, {1, 2, 3, 4});
  const std::wstring p = key_.Path();
  const struct {
    const char* what;
    // Returns true when the getter gave its empty result. That alone cannot be told from a stored
    // zero or an empty text, so the reported error is checked as well.
    std::function<bool()> empty_result;
  } cases[] = {
      {"integer as string", [&] { return registry_.GetStringValue(p, L"i").empty(); }},
      {"string as integer", [&] { return registry_.GetIntValue(p, L"s") == 0; }},
      {"string as boolean", [&] { return !registry_.GetBooleanValue(p, L"s"); }},
      {"integer as float", [&] { return registry_.GetFloatValue(p, L"i") == 0.0; }},
      {"4 bytes as currency", [&] { return registry_.GetCurrencyValue(p, L"short").ten_thousandths == 0; }},
      {"string as date-time", [&] { return registry_.GetDateTimeValue(p, L"s").value == 0.0; }},
      {"integer as date", [&] { return registry_.GetDateValue(p, L"i").value == 0.0; }},
      {"string as time", [&] { return registry_.GetTimeValue(p, L"s").value == 0.0; }},
      {"missing integer", [&] { return registry_.GetIntValue(p, L"missing") == 0; }},
  };
  for (const auto& c : cases) {
    errors_.clear();
    EXPECT_TRUE(c.empty_result()) << c.what;
    EXPECT_EQ(errors_, (std::vector<TRegistryError>{TRegistryError::ReadError})) << c.what;
  }
  errors_.clear();
  // Missing values differ by getter: an absent string is silently empty, while the absent integer
  // in the table above reports ReadError.
  EXPECT_EQ(registry_.GetStringValue(p, L"missing"), L"");
  EXPECT_TRUE(errors_.empty()) << "a missing string value is no error";
}

// The default callback in a windowless run writes no box that nobody could close: the call returns.
TEST_F(WinRegistryTest, DefaultCallbackDoesNotBlockAWindowlessRun) {
  RawWriteString(Cu(), key_.Key(), L"s", L"x");
  // Built locally because the fixture's wrapper has had its default callback replaced. The quiet
  // run depends on SetWindowlessRun(true) from SetUp.
  TWinRegistry registry;
  ASSERT_TRUE(static_cast<bool>(registry.OnRaiseError()));
  EXPECT_EQ(registry.ErrorKind(), TRegistryErrorKind::Receive);
  EXPECT_EQ(registry.GetIntValue(key_.Path(), L"s"), 0);
  // A hive alone cannot be deleted. The new error also takes the place of the ReadError left by
  // the line before.
  EXPECT_FALSE(registry.DeleteKey(L"HKCU"));
  EXPECT_EQ(registry.LastError(), TRegistryError::AccessDenied);
}

// A malformed path and the words that identify it in the failure trace.
struct BadPath {
  const char* what;
  std::wstring path;
};

// Malformed paths fail with each operation's error and touch nothing; the sentinel key must survive.
TEST_F(WinRegistryTest, BadPathsFailWithTheOperationsError) {
  RawWriteString(Cu(), key_.Key(), L"keep", L"me");
  RawCreateKey(Cu(), key_.Sub(L"Child"));
  const std::wstring k = L"HKCU\\" + key_.Key();
  // A single trailing backslash is accepted elsewhere, but two or more make an empty segment and
  // are refused. The 300-character name exceeds the registry's limit of 255 characters for a key
  // name, and Computer without a hive behind it names nothing.
  const BadPath paths[] = {
      {"doubled backslash", L"HKCU\\Software\\\\UninstallerTests"},
      {"doubled trailing backslash", k + L"\\\\"},
      {"tripled trailing backslash", k + L"\\\\\\"},
      {"empty segment before the child", k + L"\\\\Child"},
      {"leading backslash", L"\\" + key_.Key()},
      {"300-character segment", k + L"\\" + std::wstring(300, L'x')},
      {"Computer alone", L"Computer"},
      {"empty", L""},
  };
  const struct {
    const char* operation;
    TRegistryError error;
    // Returns true when the operation gave its own failure result, such as false, an empty text or
    // an empty list. The error it must report stands in the field above.
    std::function<bool(TWinRegistry&, const std::wstring&)> fails;
  } operations[] = {
      {"DeleteKey", TRegistryError::AccessDenied, [](TWinRegistry& r, auto& p) { return !r.DeleteKey(p); }},
      {"CreateKey", TRegistryError::AccessDenied, [](TWinRegistry& r, auto& p) { return !r.CreateKey(p); }},
      {"KeyExists", TRegistryError::ReadError, [](TWinRegistry& r, auto& p) { return !r.KeyExists(p); }},
      {"CloneKey", TRegistryError::AccessDenied, [](TWinRegistry& r, auto& p) { return r.CloneKey(p).empty(); }},
      {"RenameKey", TRegistryError::KeyNoExist, [](TWinRegistry& r, auto& p) { return !r.RenameKey(p, L"N"); }},
      {"MoveKey", TRegistryError::AccessDenied,
       [&](TWinRegistry& r, auto& p) { return !r.MoveKey(p, key_.Key() + L"\\Moved", true); }},
      {"GetStringValue", TRegistryError::ReadError,
       [](TWinRegistry& r, auto& p) { return r.GetStringValue(p, L"keep").empty(); }},
      {"GetValueNames", TRegistryError::ReadError, [](TWinRegistry& r, auto& p) { return r.GetValueNames(p).empty(); }},
      {"DeleteValue", TRegistryError::AccessDenied,
       [](TWinRegistry& r, auto& p) { return !r.DeleteValue(p, L"keep"); }},
      {"WriteStringValue", TRegistryError::AccessDenied,
       [](TWinRegistry& r, auto& p) {
         // The write returns nothing, so its failure shows just in the reported error and in the
         // sentinel value, which must not become "changed".
         r.WriteStringValue(p, L"keep", L"changed");
         return true;
       }},
  };
  for (const BadPath& bad : paths) {
    for (const auto& op : operations) {
      // Names the path and the operation in a failure message; without it the nested loops would
      // not tell which pair failed.
      SCOPED_TRACE(testing::Message() << bad.what << " / " << op.operation);
      errors_.clear();
      EXPECT_TRUE(op.fails(registry_, bad.path));
      EXPECT_EQ(errors_, (std::vector<TRegistryError>{op.error}));
    }
  }
  // If doubled backslashes were collapsed, some of these paths would mean the test key itself, and
  // deleting or writing through them would have destroyed this value.
  EXPECT_EQ(RawRead(Cu(), key_.Key(), L"keep").bytes, StringBytes(L"me"));
  EXPECT_TRUE(RawKeyExists(Cu(), key_.Sub(L"Child")));
  EXPECT_FALSE(RawKeyExists(Cu(), key_.Sub(L"Moved")));
}

// Only a hive names the hive's root: values may be read there, but no key operation acts on the root.
TEST_F(WinRegistryTest, OnlyAHiveNameIsNoKey) {
  for (const wchar_t* path : {L"HKCU", L"HKEY_CURRENT_USER\\", L"Computer\\HKCU"}) {
    errors_.clear();
    EXPECT_FALSE(registry_.DeleteKey(path)) << path;
    EXPECT_EQ(errors_, (std::vector<TRegistryError>{TRegistryError::AccessDenied})) << path;
    // Listing the root is a read and is allowed. Software exists below each user's hive, so
    // finding it shows that the root was really opened.
    const std::vector<std::wstring> keys = registry_.GetKeyNames(path);
    EXPECT_NE(std::find(keys.begin(), keys.end(), L"Software"), keys.end()) << path;
  }
  EXPECT_TRUE(RawKeyExists(Cu(), L"Software"));
}

// An unknown hive name is an ordinary first key name below the default hive: nothing there, no error.
TEST_F(WinRegistryTest, AnUnknownHiveNameIsAKeyOfTheDefaultHive) {
  // The same key path exists below the real hive. If the unknown first segment were dropped, the
  // calls below would find this key and delete it.
  RawWriteString(Cu(), key_.Key(), L"v", L"x");
  // HKLM2 starts with a valid hive name, so the match has to cover the whole first segment.
  for (const wchar_t* hive : {L"HKXX", L"HKEY_NOWHERE", L"HKLM2"}) {
    const std::wstring path = std::wstring(hive) + L"\\" + key_.Key();
    EXPECT_FALSE(registry_.KeyExists(path)) << path;
    EXPECT_EQ(registry_.GetStringValue(path, L"v"), L"") << path;
    EXPECT_FALSE(registry_.DeleteKey(path)) << path;
  }
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(RawRead(Cu(), key_.Key(), L"v").bytes, StringBytes(L"x"));
}

// A key operation whose parent is missing never falls back to a same-named key at the hive's root.
TEST_F(WinRegistryTest, AMissingParentIsNotTheHivesRoot) {
  // This key lies directly below the hive, outside key_, so it gets a unique name and is deleted
  // at the end of the test.
  const std::wstring top = L"UninstallerTestTop_" + UniqueTestName();
  RawCreateKey(Cu(), top);
  // The last segment repeats the name of the root key. Opening the missing parent fails, and going
  // on with the hive in its place would hit that root key.
  const std::wstring elsewhere = L"HKCU\\" + key_.Key() + L"\\NoSuchParent\\" + top;
  EXPECT_FALSE(registry_.KeyExists(elsewhere));
  EXPECT_FALSE(registry_.DeleteKey(elsewhere));
  EXPECT_TRUE(RawKeyExists(Cu(), top));
  EXPECT_FALSE(registry_.RenameKey(elsewhere, L"Renamed"));
  EXPECT_TRUE(RawKeyExists(Cu(), top));
  // Creation is the exception: the missing parent that made the calls above fail is now made on
  // the way.
  EXPECT_TRUE(registry_.CreateKey(elsewhere)) << "creates the missing parents";
  EXPECT_TRUE(RawKeyExists(Cu(), key_.Sub(L"NoSuchParent\\" + top)));
  RegDeleteTreeW(Cu(), top.c_str());
}

TEST_F(WinRegistryTest, KeyLifeCycle) {
  const std::wstring app = key_.Path(L"App");
  EXPECT_FALSE(registry_.KeyExists(app));
  // Creating Sub also creates App, which the next line relies on.
  EXPECT_TRUE(registry_.CreateKey(app + L"\\Sub"));
  EXPECT_TRUE(registry_.KeyExists(app));
  std::vector<std::wstring> names = registry_.GetKeyNames(app);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Sub"}));
  registry_.WriteStringValue(app, L"v", L"x");
  EXPECT_EQ(registry_.GetValueNames(app), (std::vector<std::wstring>{L"v"}));
  EXPECT_TRUE(registry_.DeleteValue(app, L"v"));
  EXPECT_FALSE(registry_.GetValueExists(app, L"v"));
  // App still holds Sub at this point, so the whole tree has to go, not just an empty key.
  EXPECT_TRUE(registry_.DeleteKey(app));
  EXPECT_FALSE(RawKeyExists(Cu(), key_.Sub(L"App")));
  // Deleting a key that is already gone returns false but reports no error, unlike deleting
  // through a malformed path.
  EXPECT_FALSE(registry_.DeleteKey(app)) << "nothing left to delete";
  EXPECT_TRUE(errors_.empty());
}

// Values of every kind, the unnamed value and nested subkeys.
void PlantTree(HKEY hive, const std::wstring& key) {
  // An empty name addresses the key's unnamed default value. The names and types planted here must
  // stay in step with the list in ExpectSameTree.
  RawWriteString(hive, key, L"", L"default");
  RawWriteString(hive, key, L"sz", L"text");
  RawWrite(hive, key, L"expand", REG_EXPAND_SZ, StringBytes(L"%USERPROFILE%\\x"));
  RawWriteDword(hive, key, L"dword", 0xDEADBEEF);
  RawWrite(hive, key, L"binary", REG_BINARY, {0, 1, 2, 255});
  RawWrite(hive, key, L"empty", REG_BINARY, {});
  // Two strings in UTF-16, "a" and "b", each with its null, followed by the null that ends the
  // list: ten bytes that a copy has to keep exactly.
  RawWrite(hive, key, L"multi", REG_MULTI_SZ, {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0});
  RawWrite(hive, key, L"qword", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8});
  RawWrite(hive, key, L"none", REG_NONE, {9});
  RawWriteString(hive, key + L"\\Sub", L"deep", L"1");
  RawWriteDword(hive, key + L"\\Sub\\Deeper", L"deeper", 2);
  // A key without values, which a copy driven by values alone would lose.
  RawCreateKey(hive, key + L"\\Empty");
}

// Compares a tree made by PlantTree with its copy, both type and raw bytes. Given the same key
// twice, it shows that the nine listed values, the number in Deeper and the Empty key are still
// there.
void ExpectSameTree(HKEY hive, const std::wstring& expected, const std::wstring& actual) {
  SCOPED_TRACE(testing::Message() << "copy of " << std::string(expected.begin(), expected.end()));
  for (const wchar_t* name : {L"", L"sz", L"expand", L"dword", L"binary", L"empty", L"multi", L"qword", L"none"}) {
    const RawValue want = RawRead(hive, expected, name);
    const RawValue got = RawRead(hive, actual, name);
    // Two missing values would compare as equal, so the source has to be present first. ASSERT
    // leaves just this helper; the calling test goes on.
    ASSERT_TRUE(want.found);
    EXPECT_TRUE(got.found) << "value \"" << std::string(name, name + wcslen(name)) << "\"";
    EXPECT_EQ(got.type, want.type);
    EXPECT_EQ(got.bytes, want.bytes);
  }
  EXPECT_EQ(RawRead(hive, actual + L"\\Sub", L"deep").bytes, RawRead(hive, expected + L"\\Sub", L"deep").bytes);
  EXPECT_EQ(RawRead(hive, actual + L"\\Sub\\Deeper", L"deeper").bytes, DwordBytes(2));
  EXPECT_TRUE(RawKeyExists(hive, actual + L"\\Empty"));
}

TEST_F(WinRegistryTest, CloneKeyTakesTheFirstFreeNumber) {
  PlantTree(Cu(), key_.Sub(L"App"));
  // With 2 and 3 taken, the next copy must become App(4) and leave both existing keys alone. The
  // second clone then finds 4 in use and takes 5.
  RawCreateKey(Cu(), key_.Sub(L"App(2)"));
  RawCreateKey(Cu(), key_.Sub(L"App(3)"));
  EXPECT_EQ(registry_.CloneKey(key_.Path(L"App")), L"App(4)");
  ExpectSameTree(Cu(), key_.Sub(L"App"), key_.Sub(L"App(4)"));
  EXPECT_EQ(registry_.CloneKey(key_.Path(L"App")), L"App(5)");
  // Cloning a missing key is an error, whereas reading from one is not; the empty name marks the
  // failure.
  EXPECT_EQ(registry_.CloneKey(key_.Path(L"Missing")), L"");
  EXPECT_EQ(errors_, (std::vector<TRegistryError>{TRegistryError::AccessDenied}));
}

TEST_F(WinRegistryTest, CopyKeepsAndMoveDeletesTheSource) {
  PlantTree(Cu(), key_.Sub(L"Source"));
  // The target names no hive and so goes to the default one.
  EXPECT_TRUE(registry_.CopyKey(key_.Path(L"Source"), key_.Sub(L"Copy")));
  ExpectSameTree(Cu(), key_.Sub(L"Source"), key_.Sub(L"Copy"));
  EXPECT_TRUE(RawKeyExists(Cu(), key_.Sub(L"Source")));

  // The level Moved does not exist yet and has to be created for the copy.
  EXPECT_TRUE(registry_.MoveKey(key_.Path(L"Copy"), L"HKCU\\" + key_.Sub(L"Moved\\Here"), true));
  ExpectSameTree(Cu(), key_.Sub(L"Source"), key_.Sub(L"Moved\\Here"));
  EXPECT_FALSE(RawKeyExists(Cu(), key_.Sub(L"Copy")));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(WinRegistryTest, AKeyIsNeverCopiedIntoItselfOrItsParents) {
  PlantTree(Cu(), key_.Sub(L"Source"));
  const struct {
    const wchar_t* from;
    const wchar_t* to;
  } cases[] = {
      {L"Source", L"Source"},      {L"Source", L"Source\\Inner"},       {L"Source", L"SOURCE\\Sub\\x"},
      {L"Source\\Sub", L"Source"}, {L"Source\\Sub\\Deeper", L"source"},
  };
  for (const auto& c : cases) {
    errors_.clear();
    EXPECT_FALSE(registry_.MoveKey(key_.Path(c.from), key_.Sub(c.to), true)) << c.from << " to " << c.to;
    EXPECT_EQ(errors_, (std::vector<TRegistryError>{TRegistryError::AccessDenied}));
  }
  // A refusal has to come before the target is created, or this key would be left behind.
  EXPECT_FALSE(RawKeyExists(Cu(), key_.Sub(L"Source\\Inner")));
  // Moving Sub into its parent would have placed Sub's child Deeper directly below Source.
  EXPECT_FALSE(RawKeyExists(Cu(), key_.Sub(L"Source\\Deeper")));
  ExpectSameTree(Cu(), key_.Sub(L"Source"), key_.Sub(L"Source"));
}

TEST_F(WinRegistryTest, RenameKeyMovesTheTreeButNeverMerges) {
  PlantTree(Cu(), key_.Sub(L"Old"));
  // An identical twin to compare with, because Old no longer exists after the rename. It also
  // serves below as the name that is already taken.
  PlantTree(Cu(), key_.Sub(L"Reference"));
  EXPECT_TRUE(registry_.RenameKey(key_.Path(L"Old"), L"New"));
  EXPECT_FALSE(RawKeyExists(Cu(), key_.Sub(L"Old")));
  ExpectSameTree(Cu(), key_.Sub(L"Reference"), key_.Sub(L"New"));

  const struct {
    const char* what;
    std::wstring from, to;
  } refused[] = {
      {"target exists", key_.Path(L"New"), L"Reference"},
      {"source missing", key_.Path(L"Old"), L"Other"},
      {"name with a backslash", key_.Path(L"New"), L"a\\b"},
      {"empty name", key_.Path(L"New"), L""},
  };
  for (const auto& r : refused) {
    errors_.clear();
    EXPECT_FALSE(registry_.RenameKey(r.from, r.to)) << r.what;
    EXPECT_EQ(errors_, (std::vector<TRegistryError>{TRegistryError::KeyNoExist})) << r.what;
  }
  ExpectSameTree(Cu(), key_.Sub(L"Reference"), key_.Sub(L"New"));
  EXPECT_FALSE(RawKeyExists(Cu(), key_.Sub(L"a")));
}

TEST_F(WinRegistryTest, AKeyThatRefusesChildrenFailsCreateKey) {
  // Windows does not allow a permanent key below a volatile one. This makes creation fail for
  // certain, without needing a key with restricted rights.
  RawCreateKey(Cu(), key_.Sub(L"Volatile"), REG_OPTION_VOLATILE);
  EXPECT_FALSE(registry_.CreateKey(key_.Path(L"Volatile\\Child")));
  EXPECT_EQ(errors_, (std::vector<TRegistryError>{TRegistryError::AccessDenied}));
  EXPECT_FALSE(RawKeyExists(Cu(), key_.Sub(L"Volatile\\Child")));
}

// A copy that fails part-way (a subkey is a link to nowhere, so it cannot be opened) leaves the source
// whole, removes the target the copy created, and keeps a target that was there before.
TEST_F(WinRegistryTest, AFailedMoveKeepsTheSourceAndRemovesItsPartialTarget) {
  PlantTree(Cu(), key_.Sub(L"Source"));
  // The link's target does not exist, so the copy can list the subkey but not open it, and fails
  // after it has begun.
  RawCreateUserLink(key_.Sub(L"Source\\Broken"), key_.Sub(L"Nowhere"));
  EXPECT_FALSE(registry_.MoveKey(key_.Path(L"Source"), key_.Sub(L"Target"), true));
  EXPECT_EQ(errors_, (std::vector<TRegistryError>{TRegistryError::AccessDenied}));
  EXPECT_FALSE(RawKeyExists(Cu(), key_.Sub(L"Target")));
  // The source may be deleted only once the copy is complete, so everything planted must still be
  // present.
  ExpectSameTree(Cu(), key_.Sub(L"Source"), key_.Sub(L"Source"));

  // This target existed before the move, so the clean-up after the failure must not delete it or
  // its value.
  RawWriteString(Cu(), key_.Sub(L"Existing"), L"own", L"kept");
  EXPECT_FALSE(registry_.MoveKey(key_.Path(L"Source"), key_.Sub(L"Existing"), true));
  EXPECT_EQ(RawRead(Cu(), key_.Sub(L"Existing"), L"own").bytes, StringBytes(L"kept"));
  EXPECT_TRUE(RawKeyExists(Cu(), key_.Sub(L"Source")));
}

// Deleting a tree that holds a link removes the link, never the key it points to.
TEST_F(WinRegistryTest, DeleteKeyRemovesALinkButNotItsTarget) {
  RawWriteString(Cu(), key_.Sub(L"Elsewhere"), L"v", L"safe");
  // Recursion that followed the link would delete this child first, so it shows a mistake even if
  // the key itself survived.
  RawCreateKey(Cu(), key_.Sub(L"Elsewhere\\Child"));
  RawCreateUserLink(key_.Sub(L"App\\Link"), key_.Sub(L"Elsewhere"));
  // Reading through the link proves that it works; with a broken link the test would pass without
  // checking anything.
  ASSERT_EQ(RawRead(Cu(), key_.Sub(L"App\\Link"), L"v").bytes, StringBytes(L"safe")) << "the link works";
  EXPECT_TRUE(registry_.DeleteKey(key_.Path(L"App")));
  EXPECT_FALSE(RawKeyExists(Cu(), key_.Sub(L"App")));
  EXPECT_EQ(RawRead(Cu(), key_.Sub(L"Elsewhere"), L"v").bytes, StringBytes(L"safe"));
  EXPECT_TRUE(RawKeyExists(Cu(), key_.Sub(L"Elsewhere\\Child")));
}

TEST_F(WinRegistryTest, ModeChoosesTheView) {
  // No view is chosen yet. WinModeLoaded() chooses one when none is set, so the order of these
  // calls matters.
  EXPECT_EQ(registry_.RegistryMode(), orb::TRegistryMode::Unloaded);
  registry_.SetNewRegistryMode(orb::TRegistryMode::Windows32);
  EXPECT_TRUE(registry_.WinModeLoaded());
  EXPECT_EQ(registry_.RegistryMode(), orb::TRegistryMode::Windows32) << "a loaded mode stays";

  BOOL wow64 = FALSE;
  // The rest applies just to a 32-bit process on 64-bit Windows, where the registry has two views
  // of the same path.
  if (!IsWow64Process(GetCurrentProcess(), &wow64) || !wow64)
    GTEST_SKIP() << "no 64-bit view on this system";
  TWinRegistry fresh;
  // This call does the loading, so it has to precede the check of the mode.
  EXPECT_TRUE(fresh.WinModeLoaded());
  EXPECT_EQ(fresh.RegistryMode(), orb::TRegistryMode::Windows64);

  TestRegistryKey machine(HKEY_LOCAL_MACHINE);
  fresh.WriteValue(L"HKLM\\" + machine.Key(), L"v", 1);  // the key exists in the 32-bit view only
  EXPECT_EQ(fresh.LastError(), TRegistryError::AccessDenied);
  HKEY handle = nullptr;
  // Creates the same path in the 64-bit view, so that the write which failed above can now
  // succeed.
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, machine.Key().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY,
                            nullptr, &handle, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(handle);
  fresh.WriteValue(L"HKLM\\" + machine.Key(), L"v", 64);
  EXPECT_EQ(RawRead(HKEY_LOCAL_MACHINE, machine.Key(), L"v", KEY_WOW64_64KEY).bytes, DwordBytes(64));
  // The value must not leak into the view that this process would use by default.
  EXPECT_FALSE(RawRead(HKEY_LOCAL_MACHINE, machine.Key(), L"v", KEY_WOW64_32KEY).found);
  EXPECT_TRUE(fresh.DeleteKey(L"HKLM\\" + machine.Key()));
  EXPECT_FALSE(RawKeyExists(HKEY_LOCAL_MACHINE, machine.Key(), KEY_WOW64_64KEY));
  // The 32-bit twin must outlive the delete, which shows that the chosen view applies to deleting
  // as well as to writing.
  EXPECT_TRUE(RawKeyExists(HKEY_LOCAL_MACHINE, machine.Key(), KEY_WOW64_32KEY));
}

}  // namespace
