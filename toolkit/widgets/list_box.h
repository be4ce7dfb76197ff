// SPDX-License-Identifier: MIT
// A single-selection list of text rows with tab stops, drawn with no
// background of its own over whatever its parent painted.
#pragma once

#include <string>
#include <vector>

#include "toolkit/controls/control.h"
#include "toolkit/widgets/list_core.h"

namespace toolkit {

class ListBox : public Control, private ListItems {
 public:
  ListBox();

  void Clear();  // no selection, scrolled to the top
  void AddItem(std::string text);
  int ItemCount() const { return core_.ItemCount(); }
  const std::string& ItemText(int index) const { return core_.ItemText(index); }  // "" outside the range
  int CurrentIndex() const { return core_.Selected(); }
  void SetCurrentIndex(int index);  // programmatic: raises nothing; outside the range: -1
  int TopItem() const { return core_.TopItem(); }
  void SetTopItem(int index);  // clamped

  // Tab stops in dialog units (a quarter of the font's average character width).
  void SetTabStops(std::vector<int> dialogUnits);
  const std::vector<int>& TabStops() const { return tabStops_; }

  // The selected row's fill and text; the desktop's highlight colours unless set.
  void SetSelectionColors(Color fill, Color text);

  void SetScrollBarSide(ScrollBarSide side);
  ScrollBarSide GetScrollBarSide() const { return core_.GetScrollBarSide(); }

  int RowHeight() const;                                        // the font's cell height
  int VisibleRows() const;                                      // whole rows that fit
  bool ScrollBarShown() const;                                  // only while the rows don't all fit
  Rect TextArea() const { return core_.ItemsArea(); }           // in the list's coordinates, beside the bar
  Rect ScrollBarArea() const { return core_.ScrollBarArea(); }  // empty when not shown

  bool TakesFocus() const override { return true; }
  void SetBounds(Rect bounds) override;  // integral height
  void Paint(Canvas& canvas) override;
  void HandleEvent(const Event& event) override;
  void FocusChanged(FocusChange change) override;
  void FontChanged() override;

  // For a reader (list_box_accessibility.cpp): a list whose parts are its
  // rows, each named by its columns joined readably.
  AccessibleRole PartRole(int part) const override;
  std::string PartName(int part) const override;
  unsigned PartStates(int part) const override;
  Rect PartBounds(int part) const override;
  int PartChildCount(int part) const override;
  int PartChild(int part, int index) const override;
  int SelectedPart(int part) const override;
  bool SelectPart(int part, int childIndex) override;
  int FocusedPart() const override;

 private:
  std::vector<int> tabStops_;
  ListCore core_{*this};
  int requestedHeight_ = 0;
  bool selecting_ = false;  // left button held on the rows
  Color selectionFill_ = system_colors::kHighlight;
  Color selectionText_ = system_colors::kHighlightText;

  int ItemHeight(int) const override { return RowHeight(); }
  int UniformItemHeight() const override { return RowHeight(); }
  Rect ListArea() const override { return {0, 0, Bounds().width, Bounds().height}; }
  void ApplyIntegralHeight(Rect bounds);
  void ScrollIntoView(int index);
  void MoveSelectionTo(int index);
  int ItemForPointer(int y) const;
  void PressScrollBar(Point local);
  void FollowPointer(Point local);
  void EndPress();
  void Tick();
  void HandleKey(const Event& event);
  std::vector<int> TabStopPixels() const;
  void PaintRows(Canvas& canvas);
};

}  // namespace toolkit
