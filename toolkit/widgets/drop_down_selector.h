// A choose-only drop-down list with program-drawn items (the classic combo box
// without an edit field). The closed face sits in the composed picture; the
// open list is a pop-up layer the form paints after the composition.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "control.h"

namespace toolkit {

enum DrawAction : unsigned {
  kDrawEntire = 1u << 0,  // draw the entire item
  kDrawSelect = 1u << 1,  // the selection changed
  kDrawFocus = 1u << 2,   // the focus changed
};

enum DrawState : unsigned {
  kStateSelected = 1u << 0,
  kStateFocus = 1u << 1,
  kStateComboBoxEdit = 1u << 2,  // the request is for the closed face
};

// One owner-draw request; the canvas comes prepared with brush, text colour,
// background mode and font.
struct DrawItemRequest {
  Canvas& canvas;
  Rect itemRect;  // in the canvas's coordinates
  int itemIndex;  // -1: no item
  unsigned action;
  unsigned state;
};

class DropDownSelector : public Control {
 public:
  DropDownSelector();

  // Items, in the order added; never sorted. Never raises an event.
  void Clear();                         // current index becomes -1
  void AddItem(std::string text);       // the first item added becomes current
  int ItemCount() const { return static_cast<int>(items_.size()); }
  const std::string& ItemText(int index) const;  // "" outside the range
  int CurrentIndex() const { return current_; }
  void SetCurrentIndex(int index);  // programmatic: no event; outside the range: -1

  // Height of the closed face: the measured selection field plus the sunken edge.
  int ClosedHeight() const;
  bool IsOpen() const { return open_; }
  void Open();
  void Close();  // without a pick
  int HotItem() const { return hot_; }  // the item holding the open list's focus
  int TopItem() const { return top_; }  // first item shown in the open list
  Rect ListBoundsInWindow() const;      // the open list's rectangle

  // Program handlers.
  // Height of an item (index -1: the selection field).
  std::function<int(DropDownSelector&, int index)> onMeasureItem;
  std::function<void(DropDownSelector&, DrawItemRequest&)> onDrawItem;
  std::function<void(DropDownSelector&)> onChange;  // a user's change; posted
  std::function<void(DropDownSelector&)> onClose;   // every closing; at once

  bool TakesFocus() const override { return true; }
  void SetBounds(Rect bounds) override;  // keeps the closed height
  void Paint(Canvas& canvas) override;
  void PaintPopup(Canvas& canvas) override;
  void HandleEvent(const Event& event) override;
  void FocusChanged(bool gained) override;

 private:
  std::vector<std::string> items_;
  int current_ = -1;
  bool open_ = false;
  int hot_ = -1;
  int top_ = 0;
  int droppedHeight_ = 0;  // field plus list, set at each opening
};

}  // namespace toolkit
