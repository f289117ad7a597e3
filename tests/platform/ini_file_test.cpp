/*
 * Checks how INI text is parsed and read back: section and key lookup, integer and boolean
 * conversion, and the decoding of raw bytes. The lookup tests hand wide text straight to FromText,
 * while the encoding tests go through FromBytes with DecodeLatin1 as the decoder argument.
 * ParseInteger is tested alone with a table, and ReadBool is then tested on values of the same
 * forms. Each test builds its own IniFile, so they can run in any order.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(IniFileTest, MatchesSectionsAndKeysInAnyCaseAndTrimsBlanksAndOneQuotePair) {
  // The first three lines end in CR LF, LF and a lone CR, so each of these has to end a line.
  const auto ini = IniFile::FromText(
      L"  [ Application ]  \r\n"
      L"  Name =  \"My App\"  \n"
      L"Install Path= 'C:\\Apps\\My App'\r"
      L"Quoted = \"\"inner\"\"\n"
      L"Mismatched = \"half\n"
      L"; Name = comment\n"
      L"no equals sign here\n");
  EXPECT_TRUE(ini.SectionExists(L"APPLICATION"));
  EXPECT_EQ(ini.ReadString(L"application", L"NAME", L"-"), L"My App");
  EXPECT_EQ(ini.ReadString(L"Application", L"install path", L"-"), L"C:\\Apps\\My App");
  // Only the outer pair of quotes goes: ""inner"" keeps the inner pair.
  EXPECT_EQ(ini.ReadString(L"Application", L"Quoted", L"-"), L"\"inner\"");
  EXPECT_EQ(ini.ReadString(L"Application", L"Mismatched", L"-"), L"\"half");
  EXPECT_EQ(ini.ReadString(L"Application", L"Missing", L"fallback"), L"fallback");
  EXPECT_EQ(ini.ReadString(L"Other", L"Name", L"fallback"), L"fallback");
}

TEST(IniFileTest, FirstOccurrenceOfASectionOrKeyWins) {
  // [a] repeats [A] in another case and is ignored whole, not merged, so its new key j is not
  // found either.
  const auto ini = IniFile::FromText(L"[A]\nk=1\nk=2\n[a]\nk=3\nj=4\n");
  EXPECT_EQ(ini.ReadString(L"A", L"k", L""), L"1");
  EXPECT_FALSE(ini.ValueExists(L"A", L"j"));
}

TEST(IniFileTest, KeysBeforeAnySectionAreIgnored) {
  const auto ini = IniFile::FromText(L"k=1\n[A]\n");
  EXPECT_FALSE(ini.ValueExists(L"", L"k"));
  EXPECT_FALSE(ini.ValueExists(L"A", L"k"));
}

struct IntegerCase {
  const wchar_t* text;
  // Empty when the text must be refused, which keeps a refusal apart from a parsed 0.
  std::optional<int32_t> value;
};

class ParseIntegerTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(ParseIntegerTest, ReadsThePlatformIntegerForms) {
  EXPECT_EQ(ParseInteger(GetParam().text), GetParam().value);
}

// Hexadecimal may fill all 32 bits, so $FFFFFFFF reads as -1, while decimal stops at 2147483647.
// $100000000 needs a 33rd bit and is refused.
INSTANTIATE_TEST_SUITE_P(Cases,
                         ParseIntegerTest,
                         testing::Values(IntegerCase{L"0", 0},
                                         IntegerCase{L"1", 1},
                                         IntegerCase{L" 42 ", 42},
                                         IntegerCase{L"+7", 7},
                                         IntegerCase{L"-12", -12},
                                         IntegerCase{L"$1F", 31},
                                         IntegerCase{L"0x1f", 31},
                                         IntegerCase{L"0X10", 16},
                                         IntegerCase{L"-$10", -16},
                                         IntegerCase{L"$FFFFFFFF", -1},
                                         IntegerCase{L"2147483647", 2147483647},
                                         IntegerCase{L"-2147483648", INT32_MIN},
                                         IntegerCase{L"2147483648", std::nullopt},
                                         IntegerCase{L"$100000000", std::nullopt},
                                         IntegerCase{L"yes", std::nullopt},
                                         IntegerCase{L"", std::nullopt},
                                         IntegerCase{L"-", std::nullopt},
                                         IntegerCase{L"$", std::nullopt},
                                         IntegerCase{L"1 2", std::nullopt},
                                         IntegerCase{L"1.0", std::nullopt},
                                         IntegerCase{L"99999999999999999999999", std::nullopt}));

TEST(IniFileTest, BooleansAreIntegersAndAnythingElseGivesTheFallback) {
  const auto ini = IniFile::FromText(L"[C]\none=1\nzero=0\nword=yes\nhex=$10\nneg=-1\nempty=\n");
  EXPECT_TRUE(ini.ReadBool(L"C", L"one", false));
  // The fallback is the opposite of the expected result, so the answer can only come from the
  // value.
  EXPECT_FALSE(ini.ReadBool(L"C", L"zero", true));
  // Read with both fallbacks, to show that the fallback itself comes back.
  EXPECT_FALSE(ini.ReadBool(L"C", L"word", false));
  EXPECT_TRUE(ini.ReadBool(L"C", L"word", true));
  EXPECT_TRUE(ini.ReadBool(L"C", L"hex", false));
  EXPECT_TRUE(ini.ReadBool(L"C", L"neg", false));
  EXPECT_FALSE(ini.ReadBool(L"C", L"empty", false));
  EXPECT_TRUE(ini.ReadBool(L"C", L"missing", true));
}

struct EncodingCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::string bytes;
};

class IniEncodingTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(IniEncodingTest, ReadsTheNameInEveryEncoding) {
  const auto ini = IniFile::FromBytes(GetParam().bytes, DecodeLatin1);
  EXPECT_EQ(ini.ReadString(L"Application", L"Name", L""), L"Caf\u00e9 App");
}

// Byte order mark first, then each unit low byte first: U+00E9 becomes E9 00.
std::string Utf16Le(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

// A hex escape takes in every hex digit after it, so the space after \xA9 and \xE9 is needed to
// end it.
INSTANTIATE_TEST_SUITE_P(Cases,
                         IniEncodingTest,
                         testing::Values(EncodingCase{"Utf8", "[Application]\r\nName=Caf\xC3\xA9 App\r\n"},
                                         EncodingCase{"Utf8Bom", "\xEF\xBB\xBF[Application]\nName=Caf\xC3\xA9 App\n"},
                                         EncodingCase{"Utf16LeBom",
                                                      Utf16Le(u"[Application]\r\nName=Caf\u00e9 App\r\n")},
                                         EncodingCase{"Ansi", "[Application]\rName=Caf\xE9 App\r"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniFileTest, BinaryGarbageLoadsAsAnEmptyReport) {
  std::string bytes;
  // 131 is odd, so every run of 256 bytes holds each byte value once, brackets, equals signs and
  // line ends included.
  for (int i = 0; i < 4096; ++i)
    bytes.push_back(static_cast<char>((i * 131 + 7) & 0xFF));
  // The pattern's own first zero comes at index 211; this puts one earlier.
  bytes[100] = '\0';
  const auto ini = IniFile::FromBytes(bytes, DecodeLatin1);
  EXPECT_EQ(ini.ReadString(L"Report", L"Report Version", L"none"), L"none");
}

}  // namespace
}  // namespace platform
