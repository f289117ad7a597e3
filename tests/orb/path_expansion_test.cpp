/*
 * Checks the expansion of %NAME% references and of shell: folder names against in-memory sources,
 * so the expected texts do not depend on the machine. Each fake implements one source interface of
 * orb and is handed to the expansion function together with the text. Two further tests fix the
 * words for booleans and the value name and number of each user folder.
 */
#include "orb/path_expansion.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "orb/paths.h"

namespace {

// Names are looked up exactly as written, so that the tests see which candidate was tried.
class FakeEnvironment : public orb::EnvironmentSource {
 public:
  explicit FakeEnvironment(std::map<std::wstring, std::wstring> variables) : variables_(std::move(variables)) {}
  std::wstring Variable(const std::wstring& name) const override {
    const auto found = variables_.find(name);
    // An undefined name and a name with an empty value both give empty text, so the expansion
    // cannot tell them apart and leaves either reference as it stands.
    return found == variables_.end() ? std::wstring() : found->second;
  }

 private:
  std::map<std::wstring, std::wstring> variables_;
};

const FakeEnvironment kEnvironment({
    {L"TEMP", L"C:\\Users\\me\\Temp"},
    {L"SYSTEMROOT", L"C:\\Windows"},
    {L"A", L"1"},
    {L"B", L"2"},
    {L"EMPTY", L""},
    {L"NESTED", L"%B%"},
    {L"\\", L"backslash"},
});

TEST(ExpandEnvironmentNamesTest, WalksEveryCandidate) {
  const struct {
    const char* what;
    std::wstring text, expected;
  } cases[] = {
      {"temp folder with one backslash", L"%TEMP%\\", L"C:\\Users\\me\\Temp\\"},
      {"windows folder", L"%SYSTEMROOT%", L"C:\\Windows"},
      {"undefined stays", L"%UNDEFINED%\\x", L"%UNDEFINED%\\x"},
      {"empty value stays", L"%EMPTY%\\x", L"%EMPTY%\\x"},
      {"twice with a folder between", L"%TEMP%\\sub\\%TEMP%", L"C:\\Users\\me\\Temp\\sub\\C:\\Users\\me\\Temp"},
      {"neighbours", L"%A%%B%", L"12"},
      {"closing sign opens the next candidate", L"%A%\\%B%", L"1\\2"},
      {"no percent", L"C:\\plain", L"C:\\plain"},
      {"lone percent", L"100%", L"100%"},
      {"empty reference", L"%%", L"%%"},
      {"unclosed reference", L"%A", L"%A"},
      {"values are not expanded again", L"%NESTED%", L"%B%"},
      {"text between neighbours is tried as a name", L"%x%\\%y%", L"%xbackslashy%"},
      {"first occurrence ignoring case is replaced", L"%a%-%A%", L"1-%A%"},
      {"defined after undefined", L"%Q%%A%", L"%Q%1"},
      {"a sign shared by two candidates", L"%Q%A%", L"%Q1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(orb::ExpandEnvironmentNames(c.text, kEnvironment), c.expected) << c.what;
  }
}

// Fonts is listed in both hives to show which one wins, and Broken is listed but has no readable
// path.
class FakeShellFolders : public orb::ShellFolderSource {
 public:
  std::vector<std::wstring> FolderNames(orb::HiveValue hive) const override {
    if (hive == orb::kHiveLocalMachine)
      return {L"Common Desktop", L"Fonts", L"Broken"};
    return {L"Desktop", L"Fonts", L"Personal", L""};
  }
  std::optional<std::wstring> FolderPath(orb::HiveValue hive, const std::wstring& name) const override {
    if (name == L"Broken")
      return std::nullopt;
    // If a bare shell: were matched with the unnamed value, this text would show up in the result.
    if (name.empty())
      return L"UNNAMED";
    // The drive letter tells which hive answered: M:\Fonts comes from the machine, U:\Fonts from
    // the user.
    const std::wstring owner = hive == orb::kHiveLocalMachine ? L"M:" : L"U:";
    return owner + L"\\" + name;
  }
};

// A small shell: somewhere in the text is what starts the replacement, which then ignores case.
// SHELL:Desktop alone therefore stays, but is replaced when it follows shell:Personal.
TEST(ExpandShellFoldersTest, ReplacesShellFolderNames) {
  const FakeShellFolders folders;
  const struct {
    const char* what;
    std::wstring text, expected;
  } cases[] = {
      {"user folder", L"shell:Desktop\\App.lnk", L"U:\\Desktop\\App.lnk"},
      {"machine folder", L"shell:Common Desktop", L"M:\\Common Desktop"},
      {"both hives: machine wins", L"shell:Fonts\\x.ttf", L"M:\\Fonts\\x.ttf"},
      {"name in another case", L"shell:desktop", L"U:\\Desktop"},
      {"every occurrence", L"shell:Personal;shell:PERSONAL", L"U:\\Personal;U:\\Personal"},
      {"capital prefix alone is unchanged", L"SHELL:Desktop", L"SHELL:Desktop"},
      {"capital prefix beside a small one", L"shell:Personal;SHELL:Desktop", L"U:\\Personal;U:\\Desktop"},
      {"unreadable folder stays", L"shell:Broken\\x", L"shell:Broken\\x"},
      {"unknown folder stays", L"shell:Nowhere", L"shell:Nowhere"},
      {"no prefix", L"C:\\Desktop", L"C:\\Desktop"},
      {"bare prefix is not the unnamed value", L"shell:", L"shell:"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(orb::ExpandShellFolders(c.text, folders), c.expected) << c.what;
}

TEST(PathsTest, BooleanToTextGivesLowerCaseWords) {
  EXPECT_EQ(orb::BooleanToText(true), L"true");
  EXPECT_EQ(orb::BooleanToText(false), L"false");
}

// The numbers are fixed along with the names, so reordering the enumeration fails here even if
// each kind keeps its name. UserProfile has an empty value name, and Downloads is stored under a
// GUID.
TEST(PathsTest, UserFolderValueNames) {
  const struct {
    orb::TUserFolder kind;
    int value;
    const wchar_t* name;
  } cases[] = {
      {orb::TUserFolder::UserProfile, 0, L""},
      {orb::TUserFolder::AppData, 1, L"AppData"},
      {orb::TUserFolder::LocalAppData, 2, L"Local AppData"},
      {orb::TUserFolder::Documents, 3, L"Personal"},
      {orb::TUserFolder::Pictures, 4, L"My Pictures"},
      {orb::TUserFolder::Desktop, 5, L"Desktop"},
      {orb::TUserFolder::Music, 6, L"My Music"},
      {orb::TUserFolder::Videos, 7, L"My Video"},
      {orb::TUserFolder::NetworkShortcuts, 8, L"NetHood"},
      {orb::TUserFolder::Recent, 9, L"Recent"},
      {orb::TUserFolder::StartMenu, 10, L"Start Menu"},
      {orb::TUserFolder::Startup, 11, L"Startup"},
      {orb::TUserFolder::Downloads, 12, L"{374DE290-123F-4565-9164-39C4925E467B}"},
      {orb::TUserFolder::Programs, 13, L"Programs"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(c.kind), c.value);
    EXPECT_EQ(orb::UserFolderValueName(c.kind), c.name) << c.value;
  }
}

}  // namespace
