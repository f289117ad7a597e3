#pragma once
// An in-memory machine for the uninstaller's start-up and steps: files, folders, registry keys, the
// console, dialogs and launches, all recorded so tests can see what the uninstaller did.

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/removal_guard.h"
#include "platform/os_error.h"
#include "platform/strings.h"
#include "registry_facts.h"

namespace app::testing {

struct Launch {
  std::wstring file;
  bool show;
  std::wstring parameters;
  std::wstring folder;
  bool elevated;
};

class FakeHost : public Host {
 public:
  FakeHost() { SetCommandLine(L""); }

  // The parameters after the program path, as they would be typed.
  void SetCommandLine(const std::wstring& line) {
    auto tokens = orb::SplitCommandLine(L"\"" + program_path + L"\" " + line);
    parameters = orb::ParameterList(std::move(tokens));
  }
  void AddFile(const std::wstring& path, std::string content = "") {
    files[Key(path)] = std::move(content);
    for (std::wstring folder = Parent(path); !folder.empty(); folder = Parent(folder))
      folders.insert(Key(folder));
  }
  void AddFolder(const std::wstring& path) {
    for (std::wstring folder = path; !folder.empty(); folder = Parent(folder))
      folders.insert(Key(folder));
  }
  bool HasFile(const std::wstring& path) const { return files.count(Key(path)) > 0; }
  bool HasFolder(const std::wstring& path) const { return folders.count(Key(path)) > 0; }

  static std::wstring Key(std::wstring path) {
    while (path.size() > 3 && path.back() == L'\\')
      path.pop_back();
    return platform::LowerAscii(path);
  }
  static std::wstring Parent(const std::wstring& path) {
    const size_t at = path.find_last_of(L'\\');
    if (at == std::wstring::npos || at < 3)
      return L"";
    return path.substr(0, at);
  }

  const orb::ParameterList& Parameters() override { return parameters; }
  std::wstring ProgramPath() override { return program_path; }
  bool IsAdministrator() override { return administrator; }
  void ShellRun(const std::wstring& file,
                bool show,
                const std::wstring& params,
                const std::wstring& folder,
                bool elevated) override {
    launches.push_back({file, show, params, folder, elevated});
  }
  std::wstring StartHidden(const std::wstring& file,
                           const std::wstring& params,
                           const std::wstring& folder,
                           const std::wstring& variable,
                           const std::wstring& value) override {
    launches.push_back({file, false, params, folder, false});
    launch_variables.push_back({variable, value});
    return start_refusal;
  }
  void Sleep(int milliseconds) override { sleeps.push_back(milliseconds); }
  std::vector<orb::TProcess> RunningProcesses() override {
    ++process_lists;
    return processes;
  }
  std::wstring ProcessImage(uint32_t pid) override {
    if (const auto found = process_images.find(pid); found != process_images.end())
      return found->second;
    for (const orb::TProcess& process : processes) {
      if (process.PID == pid)
        return process.FileName;
    }
    return L"";
  }
  bool KillProcess(const orb::TProcess& process,
                   const std::function<bool(const std::wstring& image)>& still_ours) override {
    if (!still_ours(ProcessImage(process.PID))) {
      spared.push_back(process.PID);
      return false;
    }
    killed.push_back(process.PID);
    return true;
  }
  bool WaitForRelocatingParent(const std::wstring& install_folder) override {
    waited_for_parent.push_back(install_folder);
    return !original_stays;
  }
  CopyOutcome RunRelocatedCopy(const std::wstring& file,
                               const std::wstring& params,
                               const std::wstring& folder,
                               int limit_ms,
                               const std::function<void(const std::wstring&)>& on_line) override {
    copy_runs.push_back({file, true, params, folder, false});
    copy_limit_ms = limit_ms;
    for (const auto& line : copy_lines)
      on_line(line);
    return copy_outcome;
  }
  // The offer of a real original unless a test changes what the machine says of it.
  HandoverOffer OpenHandover() override {
    if (handover_original.empty())
      return {};
    HandoverOffer offer = handover;
    offer.offered = true;
    offer.original_file = handover_original;
    if (offer.parent_image.empty() && !handover_image_unreadable)
      offer.parent_image = handover_original;
    return offer;
  }
  void DropHandover() override { ++handover_drops; }
  bool WaitForOriginal() override {
    ++waits_for_original;
    if (while_waiting_for_original)
      while_waiting_for_original();
    return !original_stays;
  }
  void HandoverLine(const std::wstring& line) override {
    handover_lines.push_back(line);
    if (!handover_verdicts.empty())
      throw std::logic_error("a line after the verdict");
  }
  void HandoverVerdict(int code) override {
    handover_verdicts.push_back(code);
    verdict_before_deletions = deleted.size();
  }
  void SetWindowless(bool value) override { windowless = value; }

  std::wstring OpenLog(const std::wstring& path) override {
    log_path = path;
    return log_refusal;
  }
  void AppendLog(const std::wstring& line) override {
    if (log_closed)
      throw std::logic_error("a log line after the log was closed");
    log_lines.push_back(line);
  }
  // By what names lead to (aliases), as the real one judges by identity.
  bool LogLiesIn(const std::wstring& folder) override {
    const std::wstring log_folder = Key(Resolved(Parent(log_path)));
    const std::wstring outer = Key(Resolved(folder));
    return !log_closed && log_refusal.empty() && !folder.empty() &&
           (log_folder == outer || platform::StartsWith(log_folder, outer + L"\\"));
  }
  void CloseLog() override { log_closed = true; }
  LocalTime Now() override { return {2026, 12, 21, 7, 5, 9, 42}; }
  unsigned long ProcessId() override { return 4321; }

  bool ConsoleCalled() override { return console; }
  void ConsoleOutput(const std::wstring& line) override { console_lines.push_back(line); }
  void ConsoleDisconnect() override { console_disconnected = true; }
  void ShowDialog(const std::wstring& title, const std::wstring& text) override { dialogs.push_back({title, text}); }

  bool FileExists(const std::wstring& path) override { return HasFile(Resolved(FullPath(path))); }
  bool DirectoryExists(const std::wstring& path) override { return !path.empty() && HasFolder(path); }
  std::vector<std::wstring> ListWorkingFolder() override {
    if (listing_fails)
      throw std::runtime_error("the working folder cannot be listed");
    return working_folder;
  }
  std::optional<std::string> ReadReportBytes(const std::wstring& path) override {
    auto found = files.find(Key(FullPath(path)));
    if (found == files.end())
      return std::nullopt;
    return found->second;
  }
  std::wstring DecodeAnsi(std::string_view bytes) override { return platform::Utf8ToWide(bytes); }
  std::wstring FullPath(const std::wstring& path) override {
    if (path.size() > 1 && (path[1] == L':' || path[0] == L'\\'))
      return path;
    std::wstring relative = path;
    if (platform::StartsWith(relative, L".\\"))
      relative.erase(0, 2);
    return working_directory + L"\\" + relative;
  }
  std::wstring FinalPath(const std::wstring& path) override {
    const std::wstring full = Resolved(FullPath(path));
    return HasFile(full) || HasFolder(full) ? full : L"";
  }
  // Each file or folder is one thing until it is replaced, whatever name (an alias) reaches it.
  platform::FileIdentity IdentityOf(const std::wstring& path) override {
    const std::wstring key = Key(Resolved(FullPath(path)));
    if (!HasFile(key) && !HasFolder(key))
      return {};
    return {1, IdentityNumber(key), true};
  }
  // The number of the thing at `key`, given when first asked for; never one given before.
  uint64_t IdentityNumber(const std::wstring& key) {
    const auto [found, added] = identities.try_emplace(key, next_identity);
    if (added)
      ++next_identity;
    return found->second;
  }
  // Another file in the same place: same name, another identity.
  void ReplaceFile(const std::wstring& path) {
    AddFile(path, "replaced");
    identities.erase(Key(path));
  }
  void DeleteOneFile(const std::wstring& path) override {
    if (locked.count(Key(path)))
      throw platform::OsError(L"Cannot delete " + path + L": it is in use", 32);
    if (files.erase(Key(path)) == 0)
      throw platform::OsError(L"Cannot delete " + path + L": not found", 2);
    deleted.push_back(path);
  }
  void DeleteTree(const std::wstring& folder) override {
    const std::wstring prefix = Key(folder) + L"\\";
    for (const auto& path : locked) {
      if (platform::StartsWith(path, prefix)) {
        // Everything else goes; the locked file and its folders stay.
        EraseBelow(prefix, {path});
        throw platform::OsError(L"Cannot delete " + path + L": it is in use", 32);
      }
    }
    EraseBelow(prefix, {});
    folders.erase(Key(folder));
    deleted.push_back(folder);
  }
  void DeleteTreeExcept(const std::wstring& folder, const std::vector<std::wstring>& kept) override {
    const std::wstring prefix = Key(folder) + L"\\";
    std::set<std::wstring> keep;
    std::wstring named;
    for (const std::wstring& file : kept) {
      keep.insert(Key(file));
      named += (named.empty() ? L"" : L", ") + file;
    }
    for (const auto& path : locked) {
      if (platform::StartsWith(path, prefix) && keep.count(path) == 0) {
        keep.insert(path);
        EraseBelow(prefix, keep);
        throw platform::OsError(L"Cannot delete " + path + L": it is in use", 32);
      }
    }
    EraseBelow(prefix, keep);
    deleted.push_back(folder + L" but " + named);
  }
  void CopyOneFile(const std::wstring& from, const std::wstring& to) override {
    if (copy_fails)
      throw platform::OsError(L"Access is denied.", 5);
    if (HasFile(to))
      throw platform::OsError(L"The file exists.", 80);
    AddFile(to, files[Key(from)]);
    copies.push_back({from, to});
  }

  std::wstring ExpandPath(const std::wstring& text) override {
    std::wstring result = text;
    for (const auto& [name, value] : environment) {
      const size_t at = result.find(name);
      if (at != std::wstring::npos)
        result.replace(at, name.size(), value);
    }
    return result;
  }
  std::wstring ProgramsFolder() override { return programs_folder; }
  std::wstring DesktopFolder() override { return desktop_folder; }
  std::wstring SystemFolder() override { return L"C:\\Windows\\system32"; }
  std::wstring RefuseFolderRemoval(const std::wstring& folder) override {
    return app::RefuseFolderRemoval(folder, protected_folders);
  }
  // Each file and folder has an identity of its own, given when first asked for; an alias resolves to its
  // target.
  ResolvedFolder Resolve(const std::wstring& path) override {
    std::wstring full = Resolved(FullPath(path));
    while (full.size() > 3 && full.back() == L'\\')
      full.pop_back();
    if (!HasFile(full) && !HasFolder(full))
      return {};
    ResolvedFolder resolved{full, {}};
    for (std::wstring part = full; !part.empty(); part = Parent(part)) {
      resolved.chain.push_back({1, IdentityNumber(Key(part)), true});
    }
    return resolved;
  }
  FolderSurvey SurveyFolder(const std::wstring& folder, size_t report_limit) override {
    surveyed.push_back(folder);
    FolderSurvey survey;
    const std::wstring prefix = Key(folder) + L"\\";
    for (const auto& [path, content] : files) {
      if (!platform::StartsWith(path, prefix))
        continue;
      survey.holds_files = true;
      const bool below = path.find(L'\\', prefix.size()) != std::wstring::npos;
      if (below && platform::EndsWith(path, L"\\installreport.ini") && survey.reports.size() < report_limit)
        survey.reports.push_back(path);
    }
    return survey;
  }
  std::vector<UninstallRecord> UninstallRecords() override {
    std::vector<UninstallRecord> records = uninstall_records;
    for (UninstallRecord& record : records) {
      const std::wstring folder = InstallLocationFolder(record.install_location);
      record.resolved = folder.empty() ? ResolvedFolder{} : Resolve(folder);
    }
    return records;
  }
  std::wstring LiteralCommandPath(const std::wstring& path) override {
    return path.find_first_of(L"%!") == std::wstring::npos ? path : L"";
  }
  void DeleteRegistryTree(const std::wstring& hive, const std::wstring& key) override {
    registry_deletes.push_back({hive, key});
    if (registry_fails)
      throw platform::OsError(L"Cannot delete the registry key " + key, 5);
  }
  bool RegistryKeyExists(const std::wstring&, const std::wstring&) override { return !registry_key_missing; }
  RegistryKeyFacts InspectRegistryKey(const std::wstring& hive, const std::wstring& key) override {
    registry_inspections.push_back({hive, key});
    RegistryKeyFacts found = registry_key;
    found.exists = found.exists && !registry_key_missing;
    return found;
  }

  // Another name of a file (an 8.3 name, a link) and what it leads to.
  void AddAlias(const std::wstring& alias, const std::wstring& target) { aliases[Key(alias)] = target; }
  std::wstring Resolved(const std::wstring& path) const {
    const auto found = aliases.find(Key(path));
    return found == aliases.end() ? path : found->second;
  }

  std::wstring program_path = L"C:\\Users\\u\\Downloads\\uninstaller.exe";
  std::wstring working_directory = L"C:\\Users\\u\\Downloads";
  orb::ParameterList parameters{{}};
  bool administrator = true;
  bool console = true;
  bool windowless = false;
  bool copy_fails = false;
  bool registry_fails = false;
  bool registry_key_missing = false;
  RegistryKeyFacts registry_key = registry_shapes::KeyHolding({});  // what InspectRegistryKey finds
  std::vector<std::pair<std::wstring, std::wstring>> registry_inspections;
  std::wstring log_path;
  std::wstring log_refusal;  // why the log cannot be opened, or "" when it can
  std::vector<std::wstring> log_lines;
  bool log_closed = false;
  bool listing_fails = false;
  bool console_disconnected = false;
  std::vector<std::wstring> console_lines;
  std::vector<std::pair<std::wstring, std::wstring>> dialogs;
  std::vector<Launch> launches;
  std::vector<std::pair<std::wstring, std::wstring>> launch_variables;  // StartHidden's, in launch order
  std::wstring start_refusal;  // why StartHidden does not start, or "" when it does
  std::vector<int> sleeps;
  std::vector<orb::TProcess> processes;  // what RunningProcesses answers
  int process_lists = 0;                 // how often RunningProcesses was asked
  std::vector<uint32_t> killed;          // the ids KillProcess was given
  // What an id runs now, where not its entry's FileName; the ids KillProcess found running another image.
  std::map<uint32_t, std::wstring> process_images;
  std::vector<uint32_t> spared;
  std::vector<std::wstring> waited_for_parent;
  bool original_stays = false;
  // The relocated copy as the original sees it, and the channel as the copy sees it.
  std::vector<Launch> copy_runs;
  int copy_limit_ms = 0;
  std::vector<std::wstring> copy_lines;
  CopyOutcome copy_outcome{CopyOutcome::End::Verdict, 0, L""};
  std::wstring handover_original;
  // What the machine says of the process that made the offer; its image is the original's file unless set.
  HandoverOffer handover{true, L"", L"", 600, true, true, L"", 600};
  bool handover_image_unreadable = false;
  int handover_drops = 0;
  int waits_for_original = 0;
  std::function<void()> while_waiting_for_original;
  std::vector<std::wstring> handover_lines;
  std::vector<int> handover_verdicts;
  size_t verdict_before_deletions = 0;
  std::map<std::wstring, std::string> files;
  std::set<std::wstring> folders;
  std::set<std::wstring> locked;
  std::map<std::wstring, std::wstring> aliases;
  std::map<std::wstring, uint64_t> identities;
  uint64_t next_identity = 1;
  std::vector<std::wstring> surveyed;
  std::vector<UninstallRecord> uninstall_records;
  std::vector<std::wstring> working_folder;
  std::vector<std::wstring> deleted;
  std::vector<std::pair<std::wstring, std::wstring>> copies;
  std::vector<std::pair<std::wstring, std::wstring>> registry_deletes;
  std::map<std::wstring, std::wstring> environment{{L"%TEMP%", L"C:\\Users\\u\\Temp"},
                                                   {L"%SYSTEMROOT%", L"C:\\Windows"}};
  std::wstring programs_folder = L"C:\\Users\\u\\Start Menu\\Programs";
  std::wstring desktop_folder = L"C:\\Users\\u\\Desktop";
  std::vector<ProtectedFolder> protected_folders{{L"C:\\Windows", L"the Windows folder"},
                                                 {L"C:\\Program Files", L"the program files folder"},
                                                 {L"C:\\Users\\u", L"the user profile"},
                                                 {L"C:\\Users\\u\\Desktop", L"the desktop"},
                                                 {L"C:\\Users\\u\\Temp", L"the temporary folder"},
                                                 {L"C:\\Users\\u\\AppData\\Roaming", L"the application data folder"}};

 private:
  void EraseBelow(const std::wstring& prefix, const std::set<std::wstring>& keep) {
    for (auto it = files.begin(); it != files.end();)
      it = (platform::StartsWith(it->first, prefix) && keep.count(it->first) == 0) ? files.erase(it) : std::next(it);
    for (auto it = folders.begin(); it != folders.end();) {
      bool above_kept = false;
      for (const std::wstring& kept : keep)
        above_kept = above_kept || platform::StartsWith(kept, *it + L"\\");
      it = (platform::StartsWith(*it, prefix) && !above_kept) ? folders.erase(it) : std::next(it);
    }
  }
};

}  // namespace app::testing
