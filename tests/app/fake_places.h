#pragma once
// The machine's places and protected folders, and the uninstall list's records, over the fake disk.

#include <map>
#include <string>
#include <vector>

#include "app/host_places.h"
#include "app/removal_guard.h"
#include "fake_files.h"
#include "platform/strings.h"

namespace app::testing {

class FakePlaces : public virtual HostPlaces, public virtual OnFakeDisk {
 public:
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
    if (!in_check)
      asked_outside_check.push_back(folder);
    return app::RefuseFolderRemoval(folder, protected_folders);
  }
  // Each file and folder has an identity of its own, given when first asked for; an alias resolves to its
  // target.
  ResolvedFolder Resolve(const std::wstring& path) override {
    if (!in_check)
      asked_outside_check.push_back(path);
    FakeFiles& disk = Disk();
    std::wstring full = disk.Resolved(disk.FullPath(path));
    while (full.size() > 3 && full.back() == L'\\')
      full.pop_back();
    if (!disk.HasFile(full) && !disk.HasFolder(full))
      return {};
    ResolvedFolder resolved{full, {}};
    for (std::wstring part = full; !part.empty(); part = FakeFiles::Parent(part)) {
      resolved.chain.push_back({1, disk.IdentityNumber(FakeFiles::Key(part)), true});
    }
    return resolved;
  }
  void BeginFolderCheck() override {
    ++checks_begun;
    in_check = true;
  }
  void EndFolderCheck() override { in_check = false; }
  FolderSurvey SurveyFolder(const std::wstring& folder, size_t report_limit) override {
    surveyed.push_back(folder);
    FolderSurvey survey;
    const std::wstring prefix = FakeFiles::Key(folder) + L"\\";
    for (const auto& [path, content] : Disk().files) {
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
  std::vector<std::pair<std::wstring, ResolvedFolder>> ApplicationDataRoots() override {
    std::vector<std::pair<std::wstring, ResolvedFolder>> roots;
    for (const std::wstring& root : data_roots)
      roots.emplace_back(root, Resolve(root));
    return roots;
  }
  std::wstring LiteralCommandPath(const std::wstring& path) override {
    return path.find_first_of(L"%!") == std::wstring::npos ? path : L"";
  }

  std::vector<std::wstring> surveyed;
  int checks_begun = 0;
  bool in_check = false;
  std::vector<std::wstring> asked_outside_check;  // folders judged or resolved outside a folder check
  std::vector<UninstallRecord> uninstall_records;
  std::vector<std::wstring> data_roots{L"C:\\Users\\u\\AppData\\Roaming", L"C:\\Users\\u\\AppData\\Local",
                                       L"C:\\ProgramData"};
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
};

}  // namespace app::testing
