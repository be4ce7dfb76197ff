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

// The bottom strip's line up to the maker's name, which is the link's: its
// letters at body rows 14 to 20 of the strip, from x 54 to the link.
constexpr const char* kStripText = "Orlimet v1.0, freeware, (c) 2026";
constexpr toolkit::Rect kStripTextBounds{54, 254 + 13, 218 - 54, 9};

void MarkHotAreasForReaders(TMainWindow& window) {
  window.CloseButton->SetAccessibleRole(toolkit::AccessibleRole::PushButton);
  window.MinimizeButton->SetAccessibleRole(toolkit::AccessibleRole::PushButton);
  window.LinkButton->SetAccessibleRole(toolkit::AccessibleRole::Link);
  // Created last, so that no other control's place in the order moves.
  window.BodyPanel->AddChild<toolkit::PictureText>(kStripTextBounds).SetAccessibleName(kStripText);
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
