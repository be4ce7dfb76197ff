// A single-selection list of text rows with tab stops, drawn with no
// background of its own over whatever its parent painted.
#pragma once

#include <string>
#include <vector>

#include "toolkit/controls/control.h"
#include "toolkit/widgets/classic_look.h"

namespace toolkit {

enum class ScrollBarSide { Right, Left };

class ListBox : public Control {
 public:
  ListBox();

  void Clear();  // no selection, scrolled to the top
  void AddLine(std::string text);
  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& Line(int index) const;
  int Selection() const { return selection_; }
  void SetSelection(int index);  // programmatic: raises nothing; outside the range: -1
  int TopIndex() const { return top_; }
  void SetTopIndex(int index);  // clamped

  // Tab stops in dialog units (a quarter of the font's average character width).
  void SetTabStops(std::vector<int> dialogUnits);
  const std::vector<int>& TabStops() const { return tabStops_; }

  void SetScrollBarSide(ScrollBarSide side);
  ScrollBarSide GetScrollBarSide() const { return scrollBarSide_; }

  int RowHeight() const;         // the font's cell height
  int VisibleRows() const;       // whole rows that fit
  bool ScrollBarShown() const;   // only while the rows don't all fit
  Rect TextArea() const;         // in the list's coordinates, beside the bar
  Rect ScrollBarArea() const;    // empty when not shown
  int RowAt(Point local) const;  // -1 outside the rows

  bool TakesFocus() const override { return true; }
  void SetBounds(Rect bounds) override;  // integral height
  void Paint(Canvas& canvas) override;
  void HandleEvent(const Event& event) override;
  void FocusChanged(FocusChange change) override;
  void FontChanged() override;

 private:
  std::vector<std::string> lines_;
  std::vector<int> tabStops_;
  int selection_ = -1;
  int top_ = 0;
  int requestedHeight_ = 0;
  ScrollBarSide scrollBarSide_ = ScrollBarSide::Right;
  bool selecting_ = false;  // left button held on the rows
  bool draggingThumb_ = false;
  int thumbGrabOffset_ = 0;

  classic::ScrollBarPart pressedPart_ = classic::ScrollBarPart::None;

  void ApplyIntegralHeight(Rect bounds);
  int MaxTop() const;
  void ScrollIntoView(int index);
  void MoveSelectionTo(int index);
  int RowForPointer(int y) const;
  void PressScrollBar(Point local);
  void FollowPointer(Point local);
  void EndPress();
  void HandleKey(const Event& event);
  std::vector<int> TabStopPixels() const;
  void PaintRows(Canvas& canvas);
};

}  // namespace toolkit
