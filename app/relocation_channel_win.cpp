#include "app/relocation_channel_win.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <vector>

#include "orb/running_processes_win.h"
#include "platform/files_win.h"
#include "platform/strings.h"
#include "platform/system_error_text_win.h"

namespace app {

namespace {

constexpr wchar_t kChannelVariable[] = L"UNINSTALLER_HANDOVER";
// The kind is the first byte of a message: "Ldone" shows the line "done", "V0" ends the run with
// code 0. Relay ignores other kinds.
constexpr char kLineMessage = 'L';
constexpr char kVerdictMessage = 'V';
// How long the original waits for a copy it ended after the limit.
constexpr DWORD kEndCopyWaitMs = 5000;

// CreateFileW and CreateNamedPipeW report failure as INVALID_HANDLE_VALUE, CreateEventW as null;
// both become null here, so one test fits all. Copying is barred because two owners would close
// the same handle twice.
struct Handle {
  HANDLE value = nullptr;
  explicit Handle(HANDLE h = nullptr) : value(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
  ~Handle() {
    if (value != nullptr)
      CloseHandle(value);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
};

CopyOutcome NotStarted(DWORD error) {
  return {CopyOutcome::End::NotStarted, 1, platform::SystemErrorText(error)};
}

// The process id, the tick count and the serial keep names apart between processes and between
// calls within one.
std::wstring UniquePipeName() {
  static std::atomic<unsigned> serial{0};
  return L"\\\\.\\pipe\\uninstaller-handover-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(++serial);
}

// Starts the copy with nothing inherited but `channel`.
bool StartCopy(const std::wstring& file,
               const std::wstring& parameters,
               const std::wstring& folder,
               HANDLE channel,
               PROCESS_INFORMATION& process) {
  // The quotes keep a file path with blanks together as the first argument. CreateProcessW may
  // write into the command line, so it needs a buffer of its own.
  std::wstring command_line = L"\"" + file + L"\" " + parameters;
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof(startup);
  startup.StartupInfo.dwFlags = STARTF_USESHOWWINDOW;
  startup.StartupInfo.wShowWindow = SW_SHOWNORMAL;
  SIZE_T size = 0;
  // This call is meant to fail: it only reports the size that the list needs.
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<char> attributes(size);
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
  DWORD flags = 0;
  if (size > 0 && InitializeProcThreadAttributeList(list, 1, 0, &size)) {
    // The list keeps the address of `channel`, not its value, so the variable must live until
    // CreateProcessW has returned.
    if (UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &channel, sizeof(channel), nullptr,
                                  nullptr)) {
      startup.lpAttributeList = list;
      flags = EXTENDED_STARTUPINFO_PRESENT;
    }
  }
  // Inheritance must be on even with a handle list, which only narrows it. The null environment
  // hands on this process's own, and with it the channel variable.
  const BOOL started = CreateProcessW(file.c_str(), command_line.data(), nullptr, nullptr, TRUE, flags, nullptr,
                                      folder.empty() ? nullptr : folder.c_str(), &startup.StartupInfo, &process);
  // The caller reads the error after this function returns, so it is kept across the cleanup,
  // which could change it.
  const DWORD error = GetLastError();
  if (startup.lpAttributeList != nullptr)
    DeleteProcThreadAttributeList(list);
  SetLastError(error);
  return started != FALSE;
}

// TerminateProcess returns before the process is gone, hence the wait, which is bounded as well.
CopyOutcome EndCopy(HANDLE copy) {
  TerminateProcess(copy, 1);
  WaitForSingleObject(copy, kEndCopyWaitMs);
  return {CopyOutcome::End::NoVerdictInTime, 1, L""};
}

// Reads the copy's messages until its verdict, a broken pipe or the deadline.
CopyOutcome Relay(HANDLE server, HANDLE copy, int limit_ms, const std::function<void(const std::wstring&)>& on_line) {
  Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (event.value == nullptr)
    return NotStarted(GetLastError());
  // One deadline for the whole exchange, not for each message: with 60000 a copy that writes every
  // second is still ended after a minute.
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(limit_ms);
  // A read may end in the middle of a message; the rest waits here for the next one.
  std::string pending;
  char buffer[4096];
  for (;;) {
    // A copy that keeps talking without ever answering is bounded too.
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline)
      return EndCopy(copy);
    OVERLAPPED read{};
    read.hEvent = event.value;
    ResetEvent(event.value);
    DWORD got = 0;
    if (!ReadFile(server, buffer, sizeof(buffer), &got, &read)) {
      DWORD error = GetLastError();
      if (error == ERROR_IO_PENDING) {
        // The check above ensures that `deadline` is later than `now`, so the difference cannot
        // wrap.
        if (WaitForSingleObject(event.value, static_cast<DWORD>(deadline - now)) != WAIT_OBJECT_0) {
          // The system may write to `read` and `buffer` until the cancelled read has finished.
          // Both are on the stack, so the function must wait before it returns.
          CancelIo(server);
          GetOverlappedResult(server, &read, &got, TRUE);
          return EndCopy(copy);
        }
        error = GetOverlappedResult(server, &read, &got, FALSE) ? ERROR_SUCCESS : GetLastError();
      }
      if (error != ERROR_SUCCESS && error != ERROR_MORE_DATA)
        return {CopyOutcome::End::EndedWithoutVerdict, 1, L""};
    }
    pending.append(buffer, got);
    // If "Lone\nV" arrives first and "3\n" after it, the first round passes on "one" and keeps
    // "V"; the second finds "V3" and returns code 3. Only whole messages are decoded, so no UTF-8
    // character is cut in two.
    for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
      const std::string message = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (message.empty())
        continue;
      const std::string body = message.substr(1);
      if (message[0] == kLineMessage)
        on_line(platform::Utf8ToWide(body));
      if (message[0] == kVerdictMessage)
        return {CopyOutcome::End::Verdict, std::atoi(body.c_str()), L""};
    }
  }
}

}  // namespace

CopyOutcome RunCopyWithChannel(const std::wstring& file,
                               const std::wstring& parameters,
                               const std::wstring& folder,
                               int limit_ms,
                               const std::function<void(const std::wstring&)>& on_line) {
  const std::wstring name = UniquePipeName();
  // Overlapped mode lets Relay give up a read at the deadline. FILE_FLAG_FIRST_PIPE_INSTANCE makes
  // the call fail if the name already exists.
  Handle server(CreateNamedPipeW(
      name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
      PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0, 64 * 1024, 0, nullptr));
  if (server.value == nullptr)
    return NotStarted(GetLastError());
  // Only the client end is inheritable; the server end is created without these attributes and
  // stays in this process.
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  Handle client(CreateFileW(name.c_str(), GENERIC_WRITE, 0, &inherit, OPEN_EXISTING, 0, nullptr));
  if (client.value == nullptr)
    return NotStarted(GetLastError());

  const std::wstring value =
      std::to_wstring(reinterpret_cast<uintptr_t>(client.value)) + L";" + platform::ModuleFileName();
  SetEnvironmentVariableW(kChannelVariable, value.c_str());
  PROCESS_INFORMATION process{};
  const bool started = StartCopy(file, parameters, folder, client.value, process);
  // Read before the variable is removed, as that call may replace the error.
  const DWORD error = GetLastError();
  SetEnvironmentVariableW(kChannelVariable, nullptr);
  if (!started)
    return NotStarted(error);
  Handle copy(process.hProcess);
  CloseHandle(process.hThread);
  // Only the copy holds the client end now, so its end breaks the pipe.
  CloseHandle(client.value);
  // Keeps the destructor from closing the handle a second time. Were this end left open, Relay
  // would not see the copy end and would wait until the deadline.
  client.value = nullptr;
  return Relay(server.value, copy.value, limit_ms, on_line);
}

HandoverChannel::~HandoverChannel() {
  Drop();
}

HandoverOffer HandoverChannel::Open() {
  HandoverOffer offer;
  const DWORD size = GetEnvironmentVariableW(kChannelVariable, nullptr, 0);
  if (size == 0)
    return offer;
  offer.offered = true;
  std::wstring text(size, L'\0');
  text.resize(GetEnvironmentVariableW(kChannelVariable, text.data(), size));
  // Whatever this process starts must not find the channel.
  SetEnvironmentVariableW(kChannelVariable, nullptr);
  const size_t separator = text.find(L';');
  wchar_t* end = nullptr;
  const unsigned long long number = std::wcstoull(text.c_str(), &end, 10);
  if (separator == std::wstring::npos || end != text.c_str() + separator || separator + 1 == text.size()) {
    offer.unusable = L"the hand-over does not name a channel and a file";
    return offer;
  }
  offer.original_file = text.substr(separator + 1);
  HANDLE pipe = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(number));
  if (GetFileType(pipe) != FILE_TYPE_PIPE) {
    offer.unusable = L"the channel the hand-over names is no pipe";
    return offer;
  }
  // A standard handle is this run's own console, never a channel to be closed on refusal.
  for (const DWORD standard : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    if (pipe == GetStdHandle(standard)) {
      offer.unusable = L"the channel the hand-over names is a standard handle of this process";
      return offer;
    }
  }
  SetHandleInformation(pipe, HANDLE_FLAG_INHERIT, 0);
  pipe_ = pipe;
  ULONG server = 0;
  if (GetNamedPipeServerProcessId(pipe, &server))
    offer.pipe_server_id = server;
  ReadOfferingProcess(offer);
  return offer;
}

void HandoverChannel::ReadOfferingProcess(HandoverOffer& offer) {
  offer.parent_id = orb::ParentProcessId();
  if (offer.parent_id == 0)
    return;
  HANDLE parent = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, offer.parent_id);
  if (parent == nullptr)
    return;
  original_ = parent;
  offer.parent_open = true;
  // The snapshot names the id this process was started by; a process that got that id after the starter
  // ended was created after this one.
  FILETIME parent_created{}, own_created{}, unused{};
  if (GetProcessTimes(parent, &parent_created, &unused, &unused, &unused) &&
      GetProcessTimes(GetCurrentProcess(), &own_created, &unused, &unused, &unused)) {
    offer.parent_older = CompareFileTime(&parent_created, &own_created) <= 0;
  }
  offer.parent_image = orb::ProcessImagePath(parent);
}

void HandoverChannel::Line(const std::wstring& line) {
  std::string text = platform::WideToUtf8(line);
  for (char& c : text) {
    // A line feed ends a message, so a line break within the text would split it: "a\r\nb" is sent
    // as "a  b".
    if (c == '\r' || c == '\n')
      c = ' ';
  }
  Write(kLineMessage + text + "\n");
}

// The verdict is the last message: once the pipe is closed, Write drops whatever follows.
void HandoverChannel::Verdict(int code) {
  Write(kVerdictMessage + std::to_string(code) + "\n");
  Close();
}

// Does nothing without a channel, so Line and Verdict may be called in a process that was started
// in the ordinary way.
void HandoverChannel::Write(const std::string& message) {
  if (pipe_ == nullptr)
    return;
  DWORD written = 0;
  WriteFile(static_cast<HANDLE>(pipe_), message.data(), static_cast<DWORD>(message.size()), &written, nullptr);
}

// May run twice, from Verdict and again from the destructor; the null stops a second close.
void HandoverChannel::Close() {
  if (pipe_ != nullptr)
    CloseHandle(static_cast<HANDLE>(pipe_));
  pipe_ = nullptr;
}

void HandoverChannel::Drop() {
  Close();
  if (original_ != nullptr)
    CloseHandle(static_cast<HANDLE>(original_));
  original_ = nullptr;
}

bool HandoverChannel::WaitForOriginal(unsigned long limit_ms) {
  return original_ != nullptr && WaitForSingleObject(static_cast<HANDLE>(original_), limit_ms) == WAIT_OBJECT_0;
}

}  // namespace app
