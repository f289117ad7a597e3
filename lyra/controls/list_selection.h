#pragma once
// The current item, the hovered item and the selected flags of an item list, and how presses and the arrow
// keys change them. The list control adds the drawing, scrolling and events. Platform-independent.

#include <vector>

namespace lyra {

enum class FXListStep { Previous, Next };

class FXListSelection {
 public:
  int ItemCount() const { return static_cast<int>(selected_.size()); }
  // True when the current item was dropped (the list then reports a selection change).
  bool SetItemCount(int Value);

  int ItemIndex() const { return item_index_; }
  // False when ignored: unchanged, below -1 or past the last item. Otherwise only the new item is selected.
  bool SetItemIndex(int Value);
  int ItemIndexHover() const { return item_index_hover_; }
  // False when unchanged.
  bool SetItemIndexHover(int Value);

  bool ItemSelected(int Index) const;
  // Out-of-range indices are ignored.
  void SetItemSelected(int Index, bool Value);
  // No current item, no flags.
  void ClearSelection();

  // A press over item `Index` (-1: outside all items). False when the press changes nothing and reports
  // nothing (outside all items without CanDeselect).
  bool Press(int Index, bool Ctrl, bool MultiSelect, bool CanDeselect);

  enum class KeyResult { None, Moved, Extended };
  // An arrow key: without Shift the current item moves (as SetItemIndex); with Shift the selection grows
  // onto the next item or shrinks off the current one, and the current item follows.
  KeyResult Key(FXListStep Step, bool Shift);

 private:
  void ClearFlags();

  int item_index_ = -1;
  int item_index_hover_ = -1;
  std::vector<bool> selected_;
};

}  // namespace lyra
