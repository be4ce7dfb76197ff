// SPDX-License-Identifier: MIT
// The group selector's items and the day list's lines and tab stops, from the
// catalogue's view texts in the language the language selector holds.
#include "catalogue/group_view.h"
#include "shell/main_window.h"

namespace shell {

int CurrentLanguage(const TMainWindow& window) {
  return window.LanguageSelector->CurrentIndex();
}

void FillGroupSelector(TMainWindow& window) {
  toolkit::DropDownSelector& selector = *window.GroupSelector;
  selector.Clear();
  for (std::string& text : catalogue::GroupSelectorTexts(window.Tables->Catalogue, CurrentLanguage(window))) {
    selector.AddItem(std::move(text));
  }
}

// The group selector holds one item a group and always has a current one
// here: StartUp fills the list only once there is a group, and a change of
// group or language keeps the current index.
void FillDayList(TMainWindow& window) {
  const int group = window.GroupSelector->CurrentIndex();
  const ProgramTables& tables = *window.Tables;
  catalogue::DayListView view =
      catalogue::DayListTexts(tables.Catalogue, tables.Calendar, group, CurrentLanguage(window));
  toolkit::ListBox& list = *window.DayList;
  list.Clear();
  for (std::string& line : view.lines) list.AddItem(std::move(line));
  list.SetTabStops(std::move(view.tabStops));
}

}  // namespace shell
