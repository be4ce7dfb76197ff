// A choose-only drop-down list with program-drawn items (the classic combo box
// without an edit field). The closed face sits in the composed picture; the
// open list is a pop-up layer the form paints after the composition.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/controls/control.h"
#include "toolkit/drawing/picture.h"
#include "toolkit/widgets/classic_look.h"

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
  void Clear();                    // current index becomes -1
  void AddItem(std::string text);  // the first item added becomes current
  int ItemCount() const { return static_cast<int>(items_.size()); }
  const std::string& ItemText(int index) const;  // "" outside the range
  int CurrentIndex() const { return current_; }
  void SetCurrentIndex(int index);  // programmatic: no event; outside the range: -1

  // Height of the closed face: the measured selection field plus the sunken edge.
  int ClosedHeight() const;
  bool IsOpen() const { return open_; }
  void Open();
  void Close();                                         // without a pick
  int HotItem() const { return hot_; }                  // the item holding the open list's focus
  int TopItem() const { return top_; }                  // first item shown in the open list
  Rect ListBoundsInWindow() const;                      // the open list's rectangle
  int DroppedHeight() const { return droppedHeight_; }  // field plus list, set at each opening
  bool ListScrollBarShown() const;                      // the open list's items don't all fit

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
  void DismissPopup() override { Close(); }
  void HandleEvent(const Event& event) override;
  void FocusChanged(FocusChange change) override;
  void FontChanged() override;

 private:
  std::vector<std::string> items_;
  int current_ = -1;
  bool open_ = false;
  int hot_ = -1;
  int top_ = 0;
  int droppedHeight_ = 0;  // field plus list, set at each opening

  Picture listImage_;  // the open list as drawn so far, request by request
  classic::ScrollBarPart pressedPart_ = classic::ScrollBarPart::None;
  bool draggingThumb_ = false;
  int thumbGrabOffset_ = 0;

  void SyncHeight();
  int ItemHeight(int index) const;
  Rect FieldRect() const;
  Rect ButtonRect() const;
  Rect ListRect() const;   // in the selector's coordinates
  Rect ItemsArea() const;  // inside the list's frame, beside its scroll bar
  Rect ListScrollBarArea() const;
  int ItemsHeightFrom(int first) const;
  int FullyVisibleFrom(int first) const;
  int MaxTop() const;
  int ItemAt(Point local) const;
  Rect ItemRect(int index) const;  // in the list image's coordinates

  void CloseList(int pickedIndex);
  void SetHot(int index);
  void SetTop(int top);
  void ChangeCurrentByUser(int index);
  void PostChange();
  int NextStartingWith(std::uint32_t character, int from) const;
  int PageSize() const;
  int KeyTarget(Key key, int from) const;

  void HandleClosedEvent(const Event& event);
  void HandleOpenEvent(const Event& event);
  void PressScrollBar(Point local);

  void RenderList();
  void DrawListItem(Canvas& canvas, int index, unsigned action, unsigned state);
  Canvas PreparedListCanvas();
};

}  // namespace toolkit
