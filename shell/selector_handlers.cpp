// SPDX-License-Identifier: MIT
// What happens when the user picks a group or a language, how the two
// selectors draw their items, and the day list's repaint requests.
#include "shell/main_window.h"

namespace shell {

namespace {

constexpr int kSelectorItemHeight = 15;

void FocusListOnFirstLine(TMainWindow& window) {
  window.DayList->SetFocus();
  window.DayList->SetCurrentIndex(0);
}

// Fill with the surface's brush, the text on one line at the top left, and an
// inverted rectangle for the item that gains or loses the list's focus.
void DrawSelectorItem(toolkit::DropDownSelector& selector, toolkit::DrawItemRequest& request,
                      unsigned textFlags) {
  request.canvas.FillRectWithBrush(request.itemRect);
  request.canvas.DrawText(selector.ItemText(request.itemIndex), request.itemRect, textFlags);
  if (request.action & toolkit::kDrawFocus) request.canvas.InvertRect(request.itemRect);
}

}  // namespace

void GroupChanged(TMainWindow& window) {
  FillDayList(window);
  FocusListOnFirstLine(window);
}

void LanguageChanged(TMainWindow& window) {
  const int group = window.GroupSelector->CurrentIndex();
  FillGroupSelector(window);
  window.GroupSelector->SetCurrentIndex(group);
  NameControlsForReaders(window);
  GroupChanged(window);
}

void SelectorClosed(TMainWindow& window) {
  FocusListOnFirstLine(window);
}

int MeasureSelectorItem(TMainWindow&, toolkit::DropDownSelector&, int) {
  return kSelectorItemHeight;
}

void DrawGroupItem(TMainWindow&, toolkit::DropDownSelector& selector, toolkit::DrawItemRequest& request) {
  // Group names are the user's text: an "&" shows as itself, and long names run past the edge.
  DrawSelectorItem(selector, request, toolkit::kTextNoPrefix | toolkit::kTextNoClip);
}

void DrawLanguageItem(TMainWindow&, toolkit::DropDownSelector& selector, toolkit::DrawItemRequest& request) {
  // Vertical centring without single-line mode centres nothing, as on the classic desktop.
  DrawSelectorItem(selector, request, toolkit::kTextVerticalCentre);
}

// The list has no background of its own: whenever it can move its lines under
// the mouse, the whole window is recomposed so the body shows behind them.
void DayListMouseDown(TMainWindow& window, toolkit::Control&, const toolkit::Event&) {
  window.Form->InvalidateAll();
  window.ButtonHeld = true;
}

void DayListMouseMove(TMainWindow& window, toolkit::Control&, const toolkit::Event&) {
  if (window.ButtonHeld) window.Form->InvalidateAll();
}

void DayListMouseUp(TMainWindow& window, toolkit::Control&, const toolkit::Event&) {
  window.ButtonHeld = false;
}

void DayListWheel(TMainWindow& window, toolkit::Control&, const toolkit::Event&) {
  window.Form->InvalidateAll();
}

}  // namespace shell
