#pragma once
// The lines of a strings list: a list of texts that reports every change. Platform-independent.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace lyra {

class FXListItems {
 public:
  int Count() const { return static_cast<int>(lines_.size()); }
  const std::wstring& operator[](int Index) const { return lines_.at(static_cast<size_t>(Index)); }
  const std::vector<std::wstring>& Lines() const { return lines_; }

  void Add(std::wstring Line) {
    lines_.push_back(std::move(Line));
    Changed();
  }
  void Delete(int Index) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(Checked(Index)));
    Changed();
  }
  void Set(int Index, std::wstring Line) {
    lines_[Checked(Index)] = std::move(Line);
    Changed();
  }
  void Clear() {
    lines_.clear();
    Changed();
  }
  void Assign(std::vector<std::wstring> Lines) {
    lines_ = std::move(Lines);
    Changed();
  }

  std::function<void()> OnChange;

 private:
  size_t Checked(int Index) const {
    // at() throws std::out_of_range for a bad index.
    (void)lines_.at(static_cast<size_t>(Index));
    return static_cast<size_t>(Index);
  }
  void Changed() {
    if (OnChange)
      OnChange();
  }

  std::vector<std::wstring> lines_;
};

}  // namespace lyra
