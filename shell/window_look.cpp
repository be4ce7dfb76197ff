// SPDX-License-Identifier: MIT
// The window's two looks. The skin is the default; high contrast, when the
// desktop asks for it, draws the same layout on a plain ground with every
// text and glyph in the look's colours: the program's own, or the desktop's
// where they are strong enough. Its pictures hold three roles (ground,
// text, link) and are painted in the look's colours once, when the look
// changes.
#include "shell/main_window.h"
#include "toolkit/drawing/contrast_ratio.h"

namespace shell {

namespace {

using toolkit::Color;
using toolkit::ContrastColors;
using toolkit::Rgb;

constexpr Color kSelectorText = Rgb(202, 202, 255);
constexpr Color kDayListText = Rgb(159, 207, 255);

// White on black, the selection light blue with black text, a link in yellow.
constexpr ContrastColors kProgramContrast{Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(26, 235, 255), Rgb(0, 0, 0),
                                          Rgb(255, 255, 0)};
constexpr double kTextContrast = 7.0;

// The pictures' roles: the ground, text and glyphs, the link.
toolkit::Picture Painted(const char* name, const ContrastColors& colors) {
  return toolkit::PaintRolePicture(name, {colors.background, colors.text, colors.link})
      .value_or(toolkit::Picture());
}

WindowLook HighContrastLook(const ContrastColors& colors) {
  WindowLook look;
  look.HighContrast = true;
  look.Colors = colors;
  look.Header = Painted("CONTRASTBACK", colors);
  look.Bottom = Painted("CONTRASTBOTTOM", colors);
  look.CloseGlyph = Painted("CONTRASTX", colors);
  look.MinimizeGlyph = Painted("CONTRAST_", colors);
  look.LinkGlyph = Painted("CONTRASTLINK", colors);
  return look;
}

}  // namespace

ContrastColors UsableContrastColors(const toolkit::ContrastSetting& setting) {
  if (!setting.colors) return kProgramContrast;
  const ContrastColors& desktop = *setting.colors;
  const bool strong = toolkit::ContrastRatio(desktop.text, desktop.background) >= kTextContrast &&
                      toolkit::ContrastRatio(desktop.selectionText, desktop.selection) >= kTextContrast &&
                      toolkit::ContrastRatio(desktop.link, desktop.background) >= kTextContrast;
  return strong ? desktop : kProgramContrast;
}

void ColorControls(TMainWindow& window) {
  const WindowLook& look = window.Look;
  const Color selectorText = look.HighContrast ? look.Colors.text : kSelectorText;
  window.GroupSelector->SetTextColor(selectorText);
  window.LanguageSelector->SetTextColor(selectorText);
  window.DayList->SetTextColor(look.HighContrast ? look.Colors.text : kDayListText);
  if (look.HighContrast) {
    window.DayList->SetSelectionColors(look.Colors.selection, look.Colors.selectionText);
  } else {
    window.DayList->SetSelectionColors(toolkit::system_colors::kHighlight,
                                       toolkit::system_colors::kHighlightText);
  }
}

void FollowContrast(TMainWindow& window, const toolkit::ContrastSetting& setting) {
  if (!setting.high) {
    if (!window.Look.HighContrast) return;
    window.Look = WindowLook{};
  } else {
    const ContrastColors colors = UsableContrastColors(setting);
    if (window.Look.HighContrast && window.Look.Colors == colors) return;
    window.Look = HighContrastLook(colors);
  }
  ColorControls(window);
  window.Form->InvalidateAll();
}

}  // namespace shell
