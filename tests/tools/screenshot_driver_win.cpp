// Drives the real uninstaller through its pages as a person would and saves a picture of its window at each
// stop (24-bit BMP files, named <page>-<suffix>.bmp). Used by tools/screenshots.
//   screenshot_driver pages <uninstaller.exe> <report> <application.exe> <out folder> <suffix>
//       welcome, processes (the application, stood in for by timeout.exe, runs), uninstall (mid-progress),
//       success
//   screenshot_driver error <uninstaller.exe> <report> <file to hold open> <out folder> <suffix>
//   screenshot_driver restart ... as error, for a machine-wide install: the success page that names what waits
//   screenshot_driver help <uninstaller.exe> <report> <out folder> <suffix>
//   screenshot_driver names <uninstaller.exe> <out folder> <suffix>
//       the welcome page of an application with a Japanese and one with an Arabic name (installed here by
//       the sample installer and uninstalled again), and the processes page of one with a name too long for
//       its list, the pointer resting on it and its hint shown
//   screenshot_driver keyboard <uninstaller.exe> <report> <out folder> <suffix>
//       uninstall (mid-progress) and success reached by keys alone, with the focus ring where the focus is
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../support/wizard_windows_win.h"
#include "sample_install_win.h"

namespace {

using wizard_windows::FocusIn;
using wizard_windows::Press;
using wizard_windows::ShownChildContaining;
using wizard_windows::ShownChildWithText;
using wizard_windows::TypeKey;
using wizard_windows::WaitUntil;

// The pixels of a screen rectangle, top row first, 0x00RRGGBB.
struct Capture {
  int width = 0;
  int height = 0;
  std::vector<DWORD> pixels;
  DWORD At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Capture CaptureScreen(const RECT& r) {
  Capture c;
  c.width = r.right - r.left;
  c.height = r.bottom - r.top;
  c.pixels.resize(static_cast<size_t>(c.width) * c.height);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = c.width;
  info.bmiHeader.biHeight = -c.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, c.width, c.height, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  memcpy(c.pixels.data(), bits, c.pixels.size() * sizeof(DWORD));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return c;
}

bool SaveBmp(const Capture& c, const std::wstring& path) {
  const int row = (c.width * 3 + 3) & ~3;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(header);
  header.biWidth = c.width;
  header.biHeight = c.height;  // bottom-up
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biSizeImage = static_cast<DWORD>(row * c.height);
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(file) + sizeof(header);
  file.bfSize = file.bfOffBits + header.biSizeImage;
  FILE* out = _wfopen(path.c_str(), L"wb");
  if (out == nullptr)
    return false;
  fwrite(&file, sizeof(file), 1, out);
  fwrite(&header, sizeof(header), 1, out);
  std::vector<unsigned char> line(static_cast<size_t>(row), 0);
  for (int y = c.height - 1; y >= 0; --y) {
    for (int x = 0; x < c.width; ++x) {
      const DWORD p = c.At(x, y);
      line[x * 3 + 0] = static_cast<unsigned char>(p & 0xFF);
      line[x * 3 + 1] = static_cast<unsigned char>((p >> 8) & 0xFF);
      line[x * 3 + 2] = static_cast<unsigned char>((p >> 16) & 0xFF);
    }
    fwrite(line.data(), 1, line.size(), out);
  }
  return fclose(out) == 0;
}

struct WindowSearch {
  DWORD pid;
  const wchar_t* text;  // a shown child with this text, or any visible window when null
  HWND found;
};

BOOL CALLBACK MatchProcessWindow(HWND window, LPARAM param) {
  auto* s = reinterpret_cast<WindowSearch*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == s->pid && IsWindowVisible(window) && (s->text == nullptr || ShownChildWithText(window, s->text))) {
    s->found = window;
    return FALSE;
  }
  return TRUE;
}

// A visible top-level window of the process that shows `text`.
HWND ProcessWindowShowing(DWORD pid, const wchar_t* text) {
  WindowSearch search{pid, text, nullptr};
  EnumWindows(MatchProcessWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The page that holds `child` rests once it stands at its container's left edge. The page is the nearest
// window that fills its parent's width (rows and texts inside a page leave its padding free).
bool PageAtRest(HWND child) {
  for (HWND w = child; w != nullptr && GetParent(w) != nullptr; w = GetParent(w)) {
    HWND parent = GetParent(w);
    RECT r{};
    RECT area{};
    GetWindowRect(w, &r);
    GetClientRect(parent, &area);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    if (r.right - r.left == area.right && GetParent(parent) != nullptr)
      return r.left == 0;
  }
  return true;
}

BOOL CALLBACK FindUnpainted(HWND child, LPARAM param) {
  RECT r{};
  GetWindowRect(child, &r);
  if (!IsWindowVisible(child) || r.right <= r.left || r.bottom <= r.top)
    return TRUE;
  const Capture c = CaptureScreen(r);
  for (const DWORD p : c.pixels) {
    if ((p & 0xFFFFFF) != 0)
      return TRUE;
  }
  *reinterpret_cast<bool*>(param) = true;
  return FALSE;
}

// A window made but not yet painted shows black: every shown child has drawn something else.
bool AllPainted(HWND window) {
  bool unpainted = false;
  EnumChildWindows(window, FindUnpainted, reinterpret_cast<LPARAM>(&unpainted));
  return !unpainted;
}

class Run {
 public:
  Run(std::wstring out, std::wstring suffix) : out_(std::move(out)), suffix_(std::move(suffix)) {}
  ~Run() { Close(); }

  // Ends the process if it still runs; Start may run another one after.
  void Close() {
    if (process_.hProcess != nullptr) {
      if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
        TerminateProcess(process_.hProcess, 99);
      CloseHandle(process_.hProcess);
      CloseHandle(process_.hThread);
      process_ = {};
    }
  }

  bool Start(const std::wstring& exe, const std::wstring& switches, const std::wstring& report) {
    std::wstring command = L"\"" + exe + L"\" " + switches + L" -r \"" + report + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    return CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_) !=
           FALSE;
  }

  // The process's window once it shows `text` on a page at rest, fully painted, and `button` takes input.
  HWND WaitForPage(const wchar_t* text, const wchar_t* button) {
    HWND window = nullptr;
    const bool shown = WaitUntil([&] {
      window = ProcessWindowShowing(process_.dwProcessId, text);
      if (window == nullptr)
        return false;
      HWND b = ShownChildWithText(window, button);
      return b != nullptr && IsWindowEnabled(b) && PageAtRest(ShownChildWithText(window, text)) && AllPainted(window);
    });
    if (!shown)
      std::fwprintf(stderr, L"screenshot_driver: no window showing \"%ls\"\n", text);
    return shown ? window : nullptr;
  }

  // The window, and `also` (a popup over it) where it reaches outside.
  bool Snap(HWND window, const wchar_t* name, HWND also = nullptr) {
    if (window == nullptr)
      return false;
    // Two frames of the message loop after the state was reached, so that the last frame is on screen.
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, nullptr);
    RECT r{};
    GetWindowRect(window, &r);
    if (also != nullptr) {
      RECT popup{};
      GetWindowRect(also, &popup);
      UnionRect(&r, &r, &popup);
    }
    const std::wstring path = out_ + L"\\" + name + L"-" + suffix_ + L".bmp";
    const bool saved = SaveBmp(CaptureScreen(r), path);
    std::fwprintf(stdout, L"%ls %ls\n", saved ? L"saved" : L"could not save", path.c_str());
    fflush(stdout);
    return saved;
  }

  bool Ends() { return WaitForSingleObject(process_.hProcess, 60000) == WAIT_OBJECT_0; }
  DWORD Pid() const { return process_.dwProcessId; }

 private:
  std::wstring out_;
  std::wstring suffix_;
  PROCESS_INFORMATION process_{};
};

struct SizeSearch {
  int width;
  int height;
  HWND found;
};

BOOL CALLBACK MatchSize(HWND child, LPARAM param) {
  auto* s = reinterpret_cast<SizeSearch*>(param);
  RECT r{};
  GetWindowRect(child, &r);
  if (IsWindowVisible(child) && r.right - r.left == s->width && r.bottom - r.top == s->height) {
    s->found = child;
    return FALSE;
  }
  return TRUE;
}

// A shown child window of `parent` of this size, or nullptr.
HWND ChildWithSize(HWND parent, int width, int height) {
  SizeSearch search{width, height, nullptr};
  EnumChildWindows(parent, MatchSize, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The share of the bar's length that differs from its empty end, along its middle row.
double FilledShare(HWND bar) {
  RECT r{};
  GetWindowRect(bar, &r);
  const Capture c = CaptureScreen(r);
  const int y = c.height / 2;
  const DWORD empty = c.At(c.width - 4, y);
  int filled = 0;
  for (int x = 0; x < c.width; ++x)
    filled += c.At(x, y) != empty;
  return static_cast<double>(filled) / c.width;
}

int Pages(const std::wstring& exe, const std::wstring& report, const std::wstring& app, Run& run) {
  // timeout.exe beside this program stands in for the application while the wizard checks for it.
  const std::wstring here = [] {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\'));
  }();
  if (!CopyFileW((here + L"\\timeout.exe").c_str(), app.c_str(), FALSE))
    return 2;
  std::wstring command = L"\"" + app + L"\" /t 300";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION running{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &running))
    return 2;
  CloseHandle(running.hThread);
  int failed = 0;
  if (!run.Start(exe, L"", report))
    return 2;
  HWND window = run.WaitForPage(L"Remove leftover program data", L"Uninstall");
  failed += !run.Snap(window, L"welcome");
  failed += !Press(ShownChildWithText(window, L"Uninstall"));
  failed += !run.Snap(run.WaitForPage(L"Terminate All", L"Next"), L"processes");
  failed += !Press(ShownChildWithText(window, L"Terminate All"));
  if (WaitForSingleObject(running.hProcess, 60000) != WAIT_OBJECT_0)
    TerminateProcess(running.hProcess, 99);
  CloseHandle(running.hProcess);
  failed += !Press(ShownChildWithText(window, L"Next"));
  HWND label = nullptr;
  HWND bar = nullptr;
  const bool mid = WaitUntil([&] {
    label = ShownChildWithText(window, L"Uninstalling....");
    bar = label ? ChildWithSize(GetParent(label), 423, 20) : nullptr;
    if (bar == nullptr || !PageAtRest(label))
      return false;
    const double share = FilledShare(bar);
    return share > 0.2 && share < 0.8;
  });
  failed += !mid || !run.Snap(window, L"uninstall");
  failed += !run.Snap(run.WaitForPage(L"The application was successfully uninstalled", L"Close"), L"success");
  failed += !Press(ShownChildWithText(window, L"Close"));
  failed += !run.Ends();
  return failed;
}

// A file held open without sharing makes the folder step fail; for a machine-wide install it waits for the
// restart and the run ends on the success page (`restart`).
int HeldFile(const std::wstring& exe, const std::wstring& report, const std::wstring& held, bool restart, Run& run) {
  HANDLE file = CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE || !run.Start(exe, L"-start", report))
    return 2;
  HWND window = run.WaitForPage(
      restart ? L"The application was successfully uninstalled" : L"The uninstallation process has failed", L"Close");
  int failed = !run.Snap(window, restart ? L"restart" : L"error");
  failed += !Press(ShownChildWithText(window, L"Close"));
  failed += !run.Ends();
  CloseHandle(file);
  return failed;
}

int Help(const std::wstring& exe, const std::wstring& report, Run& run) {
  if (!run.Start(exe, L"-help", report))
    return 2;
  HWND dialog = run.WaitForPage(L"Ok", L"Ok");
  int failed = !run.Snap(dialog, L"help-dialog");
  failed += !Press(ShownChildWithText(dialog, L"Ok"));
  failed += !run.Ends();
  return failed;
}

struct HintSearch {
  DWORD pid;
  const wchar_t* text;
  HWND found;
};

BOOL CALLBACK MatchHint(HWND top, LPARAM param) {
  auto* s = reinterpret_cast<HintSearch*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(top, &pid);
  wchar_t text[512] = {};
  GetWindowTextW(top, text, 512);
  if (pid == s->pid && IsWindowVisible(top) && (GetWindowLongW(top, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0 &&
      std::wstring(text) == s->text) {
    s->found = top;
    return FALSE;
  }
  return TRUE;
}

// The process's shown hint window with this text, or nullptr.
HWND ShownHint(DWORD pid, const wchar_t* text) {
  HintSearch search{pid, text, nullptr};
  EnumWindows(MatchHint, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The processes page of an application whose executable's name is too long for the list: the line ends
// with an ellipsis, and resting the pointer on it shows the whole name as its hint.
int LongName(const std::wstring& exe, Run& run) {
  sample::Options options;
  options.name = L"Contoso Enterprise Document Management and Archiving Service";
  options.uninstaller = exe;
  options.install_folder = sample::KnownFolder(CSIDL_LOCAL_APPDATA) + L"\\Programs\\" + options.name;
  options.data_folder = sample::KnownFolder(CSIDL_APPDATA) + L"\\" + options.name;
  const std::wstring module = options.name + L".exe";
  const std::wstring app = options.install_folder + L"\\" + module;
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring here = std::wstring(path).substr(0, std::wstring(path).find_last_of(L'\\'));
  if (!sample::Install(options) || !CopyFileW((here + L"\\timeout.exe").c_str(), app.c_str(), FALSE))
    return 2;
  std::wstring command = L"\"" + app + L"\" /t 300";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION running{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &running))
    return 2;
  CloseHandle(running.hThread);
  if (!run.Start(exe, L"", options.install_folder + L"\\InstallReport.ini"))
    return 2;
  int failed = 0;
  HWND window = run.WaitForPage(L"Remove leftover program data", L"Uninstall");
  failed += !Press(ShownChildWithText(window, L"Uninstall"));
  window = run.WaitForPage(L"Terminate All", L"Next");
  // The list lies below the page's text: its first line is there.
  HWND text = ShownChildContaining(window, L"are interrupting");
  HWND hint = nullptr;
  if (text != nullptr) {
    RECT r{};
    GetWindowRect(text, &r);
    int nudge = 0;
    WaitUntil([&] {
      // A small move each time, so that the window under the pointer hears of it.
      SetCursorPos(r.left + 60 + (nudge++ % 2), r.bottom + 40);
      hint = ShownHint(run.Pid(), module.c_str());
      return hint != nullptr;
    });
  }
  failed += hint == nullptr || !run.Snap(window, L"processes-long-name", hint);
  SetCursorPos(0, 0);
  failed += !Press(ShownChildWithText(window, L"Terminate All"));
  if (WaitForSingleObject(running.hProcess, 60000) != WAIT_OBJECT_0)
    TerminateProcess(running.hProcess, 99);
  CloseHandle(running.hProcess);
  failed += !Press(ShownChildWithText(window, L"Next"));
  failed +=
      !Press(ShownChildWithText(run.WaitForPage(L"The application was successfully uninstalled", L"Close"), L"Close"));
  failed += !run.Ends();
  return failed;
}

// Windows' default while the pictures are taken: the keyboard cues (the focus ring) come with the first
// key; a Wine prefix shows them always. The program reads the setting when it starts.
class CuesAsOnWindows {
 public:
  CuesAsOnWindows() {
    SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &previous_, 0);
    SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, nullptr, SPIF_UPDATEINIFILE);
  }
  ~CuesAsOnWindows() {
    SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(previous_)),
                          SPIF_UPDATEINIFILE);
  }
  CuesAsOnWindows(const CuesAsOnWindows&) = delete;
  CuesAsOnWindows& operator=(const CuesAsOnWindows&) = delete;

 private:
  BOOL previous_ = FALSE;
};

int Keyboard(const std::wstring& exe, const std::wstring& report, Run& run) {
  if (!run.Start(exe, L"", report))
    return 2;
  HWND window = run.WaitForPage(L"Remove leftover program data", L"Uninstall");
  if (window == nullptr)
    return 1;
  SetForegroundWindow(window);
  HWND button = ShownChildWithText(window, L"Uninstall");
  // Tab to the check box and back to "Uninstall", then Enter.
  int failed = !WaitUntil([&] { return FocusIn(window) == button; });
  TypeKey(VK_TAB);
  failed += !WaitUntil([&] { return FocusIn(window) == ShownChildWithText(window, L"Remove leftover program data"); });
  TypeKey(VK_TAB);
  failed += !WaitUntil([&] { return FocusIn(window) == button; });
  TypeKey(VK_RETURN);
  HWND label = nullptr;
  HWND bar = nullptr;
  const bool mid = WaitUntil([&] {
    label = ShownChildWithText(window, L"Uninstalling....");
    bar = label ? ChildWithSize(GetParent(label), 423, 20) : nullptr;
    if (bar == nullptr || !PageAtRest(label) || FocusIn(window) != bar)
      return false;
    const double share = FilledShare(bar);
    return share > 0.2 && share < 0.8;
  });
  failed += !mid || !run.Snap(window, L"uninstall-keyboard");
  HWND success = run.WaitForPage(L"The application was successfully uninstalled", L"Close");
  failed += !WaitUntil([&] { return FocusIn(window) == ShownChildWithText(window, L"Close"); });
  failed += !run.Snap(success, L"success-keyboard");
  TypeKey(VK_ESCAPE);
  failed += !run.Ends();
  return failed;
}

int Names(const std::wstring& exe, Run& run) {
  const struct {
    const wchar_t* picture;
    const wchar_t* name;
  } names[] = {
      {L"welcome-japanese", L"\u30D5\u30A1\u30A4\u30EB\u7BA1\u7406"},  // ファイル管理
      {L"welcome-arabic", L"\u0645\u062F\u064A\u0631 \u0627\u0644\u0645\u0644\u0641\u0627\u062A"}};  // مدير الملفات
  int failed = 0;
  for (const auto& n : names) {
    sample::Options options;
    options.name = n.name;
    options.uninstaller = exe;
    options.install_folder = sample::KnownFolder(CSIDL_LOCAL_APPDATA) + L"\\Programs\\" + options.name;
    options.data_folder = sample::KnownFolder(CSIDL_APPDATA) + L"\\" + options.name;
    if (!sample::Install(options) || !run.Start(exe, L"", options.install_folder + L"\\InstallReport.ini"))
      return 2;
    HWND window = run.WaitForPage(L"Remove leftover program data", L"Uninstall");
    failed += !run.Snap(window, n.picture);
    failed += !Press(ShownChildWithText(window, L"Uninstall"));
    failed += !Press(
        ShownChildWithText(run.WaitForPage(L"The application was successfully uninstalled", L"Close"), L"Close"));
    failed += !run.Ends();
    run.Close();
  }
  return failed + LongName(exe, run);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  CuesAsOnWindows cues;
  if (mode == L"pages" && argc == 7) {
    Run run(argv[5], argv[6]);
    return Pages(argv[2], argv[3], argv[4], run);
  }
  if ((mode == L"error" || mode == L"restart") && argc == 7) {
    Run run(argv[5], argv[6]);
    return HeldFile(argv[2], argv[3], argv[4], mode == L"restart", run);
  }
  if (mode == L"help" && argc == 6) {
    Run run(argv[4], argv[5]);
    return Help(argv[2], argv[3], run);
  }
  if (mode == L"names" && argc == 5) {
    Run run(argv[3], argv[4]);
    return Names(argv[2], run);
  }
  if (mode == L"keyboard" && argc == 6) {
    Run run(argv[4], argv[5]);
    return Keyboard(argv[2], argv[3], run);
  }
  std::fwprintf(
      stderr,
      L"usage: screenshot_driver pages <uninstaller.exe> <report> <application.exe> <out> <suffix>\n"
      L"       screenshot_driver error|restart <uninstaller.exe> <report> <file to hold open> <out> <suffix>\n"
      L"       screenshot_driver help <uninstaller.exe> <report> <out> <suffix>\n"
      L"       screenshot_driver names <uninstaller.exe> <out> <suffix>\n"
      L"       screenshot_driver keyboard <uninstaller.exe> <report> <out> <suffix>\n");
  return 2;
}
