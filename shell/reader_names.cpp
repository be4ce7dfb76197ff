// SPDX-License-Identifier: MIT
// What a screen reader calls the window's controls, in the display language.
// The items themselves (group names, day lines) are the catalogue's texts,
// which the toolkit turns into UTF-8 names; these are the controls' own.
#include "shell/main_window.h"

namespace shell {

namespace {

struct ReaderName {
  const char* russian;
  const char* english;
};

constexpr ReaderName kGroupSelectorName{"Группа", "Group"};
constexpr ReaderName kLanguageSelectorName{"Язык", "Language"};
constexpr ReaderName kDayListName{"Дни", "Days"};
constexpr ReaderName kCloseName{"Закрыть", "Close"};
constexpr ReaderName kMinimizeName{"Свернуть", "Minimize"};
constexpr ReaderName kLinkName{"Kvelm", "Kvelm"};  // the maker's name, as the link shows it

void Name(toolkit::Control& control, const ReaderName& name, int language) {
  control.SetAccessibleName(language == 1 ? name.english : name.russian);
}

}  // namespace

void MarkHotAreasForReaders(TMainWindow& window) {
  window.CloseButton->SetAccessibleRole(toolkit::AccessibleRole::PushButton);
  window.MinimizeButton->SetAccessibleRole(toolkit::AccessibleRole::PushButton);
  window.LinkButton->SetAccessibleRole(toolkit::AccessibleRole::Link);
}

void NameControlsForReaders(TMainWindow& window) {
  const int language = CurrentLanguage(window);
  Name(*window.GroupSelector, kGroupSelectorName, language);
  Name(*window.LanguageSelector, kLanguageSelectorName, language);
  Name(*window.DayList, kDayListName, language);
  Name(*window.CloseButton, kCloseName, language);
  Name(*window.MinimizeButton, kMinimizeName, language);
  Name(*window.LinkButton, kLinkName, language);
}

}  // namespace shell
