// Arbitrary text as a folder path or registry record: the guards answer without crashing, and a path
// they allow is never one of the protected folders.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/removal_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring text;
  for (size_t i = 0; i + 1 < size; i += 2)
    text.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
  const std::vector<app::ProtectedFolder> folders = {{L"C:\\Windows", L"the Windows folder"},
                                                     {L"\\\\server\\share\\home", L"the user profile"}};
  if (app::RefuseFolderRemoval(text, folders).empty()) {
    if (!app::RefuseFolderRemoval(text, {}).empty())
      std::abort();
    if (text == L"C:\\Windows" || text == L"C:\\")
      std::abort();
  }
  app::RefuseRegistryRecordRemoval(text);
  return 0;
}
