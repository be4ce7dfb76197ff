// SPDX-License-Identifier: MIT
// A choose-only drop-down list with program-drawn items (the classic combo box
// without an edit field). The closed face sits in the composed picture; the
// open list is a pop-up layer the form paints after the composition.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/controls/control.h"
#include "toolkit/drawing/picture.h"
#include "toolkit/widgets/list_core.h"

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

// A request the open list has recorded for the program's draw handler: it
// runs when the list is next painted, in the order recorded.
struct ListDrawStep {
  int itemIndex;
  unsigned action;
  unsigned state;
  friend bool operator==(const ListDrawStep& a, const ListDrawStep& b) {
    return a.itemIndex == b.itemIndex && a.action == b.action && a.state == b.state;
  }
};

class DropDownSelector : public Control, private ListItems {
 public:
  DropDownSelector();

  // Items, in the order added; never sorted. Never raises an event.
  void Clear();                    // current index becomes -1
  void AddItem(std::string text);  // the first item added becomes current
  int ItemCount() const { return core_.ItemCount(); }
  const std::string& ItemText(int index) const { return core_.ItemText(index); }  // "" outside the range
  int CurrentIndex() const { return current_; }
  void SetCurrentIndex(int index);  // programmatic: no event; outside the range: -1

  // Height of the closed face: the measured selection field plus the sunken edge.
  int ClosedHeight() const;

  // While the list is open, the keys change the current item as they move
  // the list's focus (each change posted, the face following at once); the
  // pointer moves the list's focus only. Enter picks the item holding it;
  // Esc, F4 and Alt+Up close the list on the current item.
  bool IsOpen() const { return open_; }
  void Open();
  void Close();                                         // without a pick
  int HotItem() const { return core_.Selected(); }      // the item holding the open list's focus
  int TopItem() const { return core_.TopItem(); }       // first item shown in the open list
  Rect ListBoundsInWindow() const;                      // the open list's rectangle
  int DroppedHeight() const { return droppedHeight_; }  // field plus list, set at each opening
  bool ListScrollBarShown() const;                      // the open list's items don't all fit

  // What the open list will ask of the draw handler when it is next painted.
  // A whole drawing starts the list's picture afresh (its frame and scroll
  // bar, every item shown "entire", then the hot item's focus); later
  // requests change single items of it.
  bool ListDrawnWhole() const { return listWhole_; }
  const std::vector<ListDrawStep>& ListDrawSteps() const { return listSteps_; }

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

  // For a reader (selector_accessibility.cpp): a combo box holding a menu
  // (kMenuPart) whose menu items are the items; the current item is its value.
  static constexpr int kMenuPart = -2;
  AccessibleRole PartRole(int part) const override;
  std::string PartName(int part) const override;
  std::string PartValue(int part) const override;
  unsigned PartStates(int part) const override;
  Rect PartBounds(int part) const override;
  int PartChildCount(int part) const override;
  int PartChild(int part, int index) const override;
  int PartParent(int part) const override;
  int SelectedPart(int part) const override;
  bool SelectPart(int part, int childIndex) override;
  std::vector<std::string> PartActions(int part) const override;
  bool DoPartAction(int part, int action) override;
  int FocusedPart() const override;

 private:
  int current_ = -1;
  bool open_ = false;
  ListCore core_{*this};   // the items; the open list's hot item, scrolling and scroll bar
  int droppedHeight_ = 0;  // field plus list, set at each opening
  bool leftHeld_ = false;  // the left button is down in the open list (or since it opened it)

  Picture listImage_;  // the open list as painted so far, request by request
  Size listSize_;      // the open list's size at its last whole drawing
  bool listWhole_ = false;
  std::vector<ListDrawStep> listSteps_;  // recorded, not yet painted

  void SyncHeight();
  int ItemHeight(int index) const override;  // index -1: the selection field
  Rect ListArea() const override;            // inside the open list's frame, in the list's coordinates
  Rect ScrollBarArea() const { return core_.ScrollBarArea(); }  // the open list's
  Rect FieldRect() const;
  Rect ButtonRect() const;
  Rect ListRect() const;                                // in the selector's coordinates
  Rect ItemsArea() const { return core_.ItemsArea(); }  // inside the list's frame, beside its scroll bar
  int ItemAt(Point point) const;
  Rect ItemRect(int index) const;  // in the list picture's coordinates
  Rect ItemRect(int index, Rect itemsArea) const;
  bool ItemShown(int index) const;

  void CloseList(int pickedIndex);
  void SetHot(int index);
  void MoveByKeyboard(int index);
  void RedrawList();  // records a whole drawing and schedules the painting
  void ChangeCurrentByUser(int index);
  void PostChange();
  int NextStartingWith(std::uint32_t character, int from) const;
  int PageSize() const;

  void HandleClosedEvent(const Event& event);
  void HandleOpenEvent(const Event& event);
  void ReleaseButton(Point inList);
  void FollowPointer(Point local, Point inList);

  void RecordWholeList();
  void RecordListStep(int index, unsigned action, unsigned state);
  void PaintRecordedList();
  Canvas PreparedListCanvas(Rect itemsArea);
};

}  // namespace toolkit
