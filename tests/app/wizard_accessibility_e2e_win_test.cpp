// The wizard as a screen reader in another process reads it: the accessible tree of the real program's
// windows through oleacc, on every page and in the framework's dialog.
#include <windows.h>

#include <oleacc.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "process_runner_win.h"
#include "support/accessible_tree_win.h"
#include "support/wizard_windows_win.h"
#include "tools/sample_install_win.h"
#include "wizard_fixture_win.h"

namespace {

using accessible_tree::Describe;
using accessible_tree::Node;
using accessible_tree::ReadTree;
using wizard_windows::Press;
using wizard_windows::ProcessDialog;
using wizard_windows::ShownChildWithText;
using wizard_windows::WaitUntil;
using wizard_windows::WindowText;

// The wizard takes the display's focus when it opens: these tests run alone ("Focus" in the name).
class WizardAccessibilityFocusTest : public e2e::WizardFixture {
 protected:
  WizardAccessibilityFocusTest() : WizardFixture("Reader", 40) {}

  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    WizardFixture::SetUp();
  }
  void TearDown() override {
    application_.Close();
    WizardFixture::TearDown();
    CoUninitialize();
  }

  // The application's executable, running (a program that waits), so that the wizard lists it.
  void RunApplication() {
    const std::wstring app = options.install_folder + L"\\" + options.name + L".exe";
    ASSERT_TRUE(CopyFileW((e2e::ThisFolder() + L"\\timeout.exe").c_str(), app.c_str(), FALSE));
    ASSERT_TRUE(application_.Start(L"\"" + app + L"\" /t 120", DETACHED_PROCESS));
  }

  e2e::StartedProcess application_;
};

// The node of `tree` whose role and name are these; -1 when there is none.
int Find(const std::vector<Node>& tree, LONG role, const std::wstring& name) {
  for (size_t i = 0; i < tree.size(); ++i) {
    if (tree[i].role == role && tree[i].name == name)
      return static_cast<int>(i);
  }
  return -1;
}

// The parent of node `i`: the nearest node before it one level up.
int ParentOf(const std::vector<Node>& tree, int i) {
  for (int j = i - 1; j >= 0; --j) {
    if (tree[static_cast<size_t>(j)].depth == tree[static_cast<size_t>(i)].depth - 1)
      return j;
  }
  return -1;
}

// Node `i` and everything under it.
std::vector<Node> Subtree(const std::vector<Node>& tree, int i) {
  std::vector<Node> nodes;
  if (i < 0)
    return nodes;
  nodes.push_back(tree[static_cast<size_t>(i)]);
  for (size_t j = static_cast<size_t>(i) + 1; j < tree.size() && tree[j].depth > tree[static_cast<size_t>(i)].depth;
       ++j)
    nodes.push_back(tree[j]);
  return nodes;
}

// What a window must give a screen reader wherever it is: a name, no object the keyboard reaches that has
// no name, no nameless generic object, no focusable picture, named lists and progress bars.
void ExpectNamedThroughout(const std::vector<Node>& tree, const std::wstring& caption) {
  ASSERT_FALSE(tree.empty());
  EXPECT_EQ(tree[0].name, caption);
  for (const Node& n : tree) {
    EXPECT_FALSE(accessible_tree::UnnamedFocusable(n)) << Describe({n}) << "in\n" << Describe(tree);
    EXPECT_FALSE(n.role == ROLE_SYSTEM_CLIENT && n.name.empty()) << Describe({n}) << "in\n" << Describe(tree);
    if (n.role == ROLE_SYSTEM_GRAPHIC) {
      EXPECT_EQ(n.state & STATE_SYSTEM_FOCUSABLE, 0) << Describe({n});
    }
    if (n.role == ROLE_SYSTEM_LIST || n.role == ROLE_SYSTEM_PROGRESSBAR) {
      EXPECT_FALSE(n.name.empty()) << Describe({n}) << "in\n" << Describe(tree);
    }
  }
}

// A page of the wizard: named throughout, with the title bar and its close button.
void ExpectReadableTree(const std::vector<Node>& tree, const std::wstring& caption) {
  ExpectNamedThroughout(tree, caption);
  const int bar = Find(tree, ROLE_SYSTEM_TITLEBAR, caption);
  ASSERT_GE(bar, 0) << Describe(tree);
  const std::vector<Node> parts = Subtree(tree, bar);
  const auto close = std::find_if(parts.begin(), parts.end(), [](const Node& n) {
    return n.role == ROLE_SYSTEM_PUSHBUTTON && n.name == L"Close" && n.default_action == L"Press";
  });
  EXPECT_NE(close, parts.end()) << Describe(tree);
}

// Every object under the page that holds the node `inside`, the page's own included.
std::vector<Node> PageOf(const std::vector<Node>& tree, LONG role, const std::wstring& inside) {
  return Subtree(tree, ParentOf(tree, Find(tree, role, inside)));
}

// Presses a simple element of an object (a title bar's button) through its default action.
HRESULT PressElement(HWND window, const std::wstring& name) {
  IAccessible* object = nullptr;
  HRESULT result = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                              reinterpret_cast<void**>(&object));
  if (FAILED(result))
    return result;
  LONG count = 0;
  object->get_accChildCount(&count);
  result = DISP_E_MEMBERNOTFOUND;
  for (LONG child = 1; child <= count; ++child) {
    if (accessible_tree::Text(object, &IAccessible::get_accName, child) == name) {
      VARIANT id;
      VariantInit(&id);
      id.vt = VT_I4;
      id.lVal = child;
      result = object->accDoDefaultAction(id);
      break;
    }
  }
  object->Release();
  return result;
}

TEST_F(WizardAccessibilityFocusTest, EveryPageNamesWhatTheKeyboardReachesAndHidesTheLeftPage) {
  RunApplication();
  Start(L"");
  const std::wstring caption = options.name + L" Uninstaller";
  const auto settled = [&](const wchar_t* button) {
    HWND b = ShownChildWithText(Window(), button);
    return b != nullptr && IsWindowEnabled(b) != FALSE;
  };
  ASSERT_TRUE(WaitUntil([&] { return settled(L"Uninstall"); }));
  const std::vector<Node> welcome = ReadTree(Window());
  ExpectReadableTree(welcome, caption);
  EXPECT_GE(Find(welcome, ROLE_SYSTEM_CHECKBUTTON, L"Remove leftover program data"), 0) << Describe(welcome);

  // The processes page: the list is named by the page's header; the welcome page, slid away, is hidden
  // down to its logo.
  ASSERT_TRUE(Press(ShownChildWithText(Window(), L"Uninstall")));
  ASSERT_TRUE(WaitUntil([&] { return settled(L"Next"); }));
  const std::vector<Node> processes = ReadTree(Window());
  ExpectReadableTree(processes, caption);
  const int list = Find(processes, ROLE_SYSTEM_LIST, L"The following processes need to be closed");
  ASSERT_GE(list, 0) << Describe(processes);
  EXPECT_GE(Find(Subtree(processes, list), ROLE_SYSTEM_LISTITEM, options.name + L".exe"), 0) << Describe(processes);
  const std::vector<Node> left = PageOf(processes, ROLE_SYSTEM_CHECKBUTTON, L"Remove leftover program data");
  ASSERT_FALSE(left.empty()) << Describe(processes);
  EXPECT_GE(Find(left, ROLE_SYSTEM_GRAPHIC, L""), 0) << "the logo\n" << Describe(left);
  for (const Node& n : left)
    EXPECT_NE(n.state & STATE_SYSTEM_INVISIBLE, 0) << Describe({n}) << "in\n" << Describe(processes);

  // The uninstall page: the progress bar is named by its step labels.
  ASSERT_TRUE(Press(ShownChildWithText(Window(), L"Terminate All")));
  ASSERT_EQ(WaitForSingleObject(application_.Info().hProcess, 60000), static_cast<DWORD>(WAIT_OBJECT_0));
  ASSERT_TRUE(Press(ShownChildWithText(Window(), L"Next")));
  std::vector<Node> uninstall;
  int bar = -1;
  ASSERT_TRUE(WaitUntil([&] {
    uninstall = ReadTree(Window());
    bar = Find(uninstall, ROLE_SYSTEM_PROGRESSBAR, L"Prepare, Delete Files, Remove Records");
    // Read while the page is up; a machine too busy to catch it reads the page it left, named the same.
    return bar >= 0 && (accessible_tree::Shown(uninstall[static_cast<size_t>(bar)]) ||
                        Shows(L"The application was successfully uninstalled"));
  })) << Describe(uninstall);
  ExpectReadableTree(uninstall, caption);

  // The success page; its title bar's close button, pressed as a screen reader presses it, ends the run.
  ASSERT_TRUE(WaitUntil([&] { return settled(L"Close"); }));
  const std::vector<Node> success = ReadTree(Window());
  ExpectReadableTree(success, caption);
  const int title_bar = Find(success, ROLE_SYSTEM_TITLEBAR, caption);
  ASSERT_GE(title_bar, 0);
  ASSERT_EQ(PressElement(success[static_cast<size_t>(title_bar)].window, L"Close"), S_OK);
  EXPECT_EQ(ExitCode(), 0u);
}

// A message box reads as a dialog named by its title; the framework's dialog must read the same.
void ExpectADialogNamedByItsTitle(HWND dialog, const std::wstring& title) {
  const std::vector<Node> tree = ReadTree(dialog);
  ASSERT_FALSE(tree.empty());
  EXPECT_EQ(tree[0].role, ROLE_SYSTEM_DIALOG) << Describe(tree);
  EXPECT_EQ(WindowText(dialog), title);
  ExpectNamedThroughout(tree, title);
  EXPECT_GE(Find(tree, ROLE_SYSTEM_PUSHBUTTON, L"Ok"), 0) << Describe(tree);
}

TEST_F(WizardAccessibilityFocusTest, TheHelpDialogIsADialogNamedByItsTitle) {
  Start(L"-help");
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (dialog = ProcessDialog(wizard_.Info().dwProcessId)) != nullptr; }));
  ExpectADialogNamedByItsTitle(dialog, L"Help");
  ASSERT_TRUE(Press(ShownChildWithText(dialog, L"Ok")));
  EXPECT_EQ(ExitCode(), 0u);
}

TEST_F(WizardAccessibilityFocusTest, TheErrorDialogIsANamedDialogAndTheWizardBehindItAndItsErrorPageStayNamed) {
  const std::wstring shortcut = sample::ProgramsShortcut(options.name);
  HANDLE held = CreateFileW(shortcut.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Start(L"-start");
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (dialog = ProcessDialog(wizard_.Info().dwProcessId)) != nullptr; }));
  ExpectADialogNamedByItsTitle(dialog, L"Error");
  // Behind it the wizard, darkened, still names what it holds.
  ExpectReadableTree(ReadTree(Window()), options.name + L" Uninstaller");
  ASSERT_TRUE(Press(ShownChildWithText(dialog, L"Ok")));
  // The error page reads as the others do.
  ASSERT_TRUE(WaitUntil([&] {
    HWND close = Shows(L"The uninstallation process has failed") ? ShownChildWithText(Window(), L"Close") : nullptr;
    return close != nullptr && IsWindowEnabled(close) != FALSE;
  }));
  ExpectReadableTree(ReadTree(Window()), options.name + L" Uninstaller");
  CloseHandle(held);
  PostMessageW(Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(), 1u);
}

}  // namespace
