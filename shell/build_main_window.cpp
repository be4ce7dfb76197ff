// SPDX-License-Identifier: MIT
// BuildMainWindow: the record, the window and every control with its place,
// size, colours, font and handlers, in the creation order that decides
// painting, pointer routing and the Tab cycle.
#include <functional>
#include <utility>

#include "shell/main_window.h"

namespace shell {

namespace {

using toolkit::Rect;
using toolkit::Rgb;

constexpr toolkit::Color kFormBackground = Rgb(0, 0, 128);

std::shared_ptr<const toolkit::Font> ProgramFont(int cellHeight, toolkit::FontWeight weight) {
  return toolkit::OpenFont(toolkit::FontRequest{"MS Sans Serif", cellHeight, weight});
}

// What a control's event slot takes, for a handler that gets the window
// first and then the event's own arguments (the sender and so on).
template <class Result, class... Arguments>
std::function<Result(Arguments...)> Bind(TMainWindow& window, Result (*handler)(TMainWindow&, Arguments...)) {
  TMainWindow* context = &window;
  return [context, handler](Arguments... arguments) {
    return handler(*context, std::forward<Arguments>(arguments)...);
  };
}

// A selector's notification slot, for a handler that needs only the window.
std::function<void(toolkit::DropDownSelector&)> BindNotification(TMainWindow& window,
                                                                 void (*handler)(TMainWindow&)) {
  TMainWindow* context = &window;
  return [context, handler](toolkit::DropDownSelector&) { handler(*context); };
}

using PaintHandler = void (*)(TMainWindow&, toolkit::Control&, toolkit::Canvas&);
using PointerHandler = void (*)(TMainWindow&, toolkit::Control&, const toolkit::Event&);

// A skin panel: paints its part of the skin and drags the window when pressed.
toolkit::Panel& AddSkinPanel(TMainWindow& window, Rect bounds, PaintHandler paint) {
  auto& panel = window.Form->AddChild<toolkit::Panel>(bounds);
  panel.onPaint = Bind(window, paint);
  panel.onMouseDown = Bind(window, DragWindow);
  return panel;
}

// A hot area: a click, and its glyph shown while the pointer is over it.
toolkit::HotArea& AddHotArea(TMainWindow& window, toolkit::Control& parent, Rect bounds,
                             void (*clicked)(TMainWindow&, toolkit::Control&), PointerHandler showGlyph,
                             PointerHandler hideGlyph) {
  auto& area = parent.AddChild<toolkit::HotArea>(bounds);
  area.SetBackground(Rgb(255, 255, 255));
  area.onClick = Bind(window, clicked);
  area.onPointerMove = Bind(window, showGlyph);
  area.onPointerLeave = Bind(window, hideGlyph);
  return area;
}

// A highlight over a hot area, hidden until the pointer comes over the area.
toolkit::Overlay& AddGlyph(TMainWindow& window, toolkit::Control& parent, Rect bounds, PaintHandler paint) {
  auto& glyph = parent.AddChild<toolkit::Overlay>(bounds);
  glyph.onPaint = Bind(window, paint);
  return glyph;
}

toolkit::DropDownSelector& AddSelector(TMainWindow& window, toolkit::Control& parent, Rect bounds,
                                       int cellHeight) {
  auto& selector = parent.AddChild<toolkit::DropDownSelector>(bounds);
  selector.SetTransparent(true);
  selector.SetBackground(toolkit::system_colors::kWindow);
  selector.SetFont(ProgramFont(cellHeight, toolkit::FontWeight::Bold));
  selector.onMeasureItem = Bind(window, MeasureSelectorItem);
  selector.onClose = BindNotification(window, SelectorClosed);
  // The closed height follows the measured item, whatever height was given.
  selector.SetBounds(bounds);
  return selector;
}

void BuildHeader(TMainWindow& window) {
  auto& header = AddSkinPanel(window, Rect{0, 0, 391, 59}, PaintHeader);
  window.HeaderPanel = &header;
  window.CloseButton =
      &AddHotArea(window, header, Rect{378, 5, 10, 11}, CloseClicked, ShowCloseGlyph, HideCloseGlyph);
  window.MinimizeButton = &AddHotArea(window, header, Rect{361, 5, 10, 11}, MinimizeClicked,
                                      ShowMinimizeGlyph, HideMinimizeGlyph);

  auto& groupSelector = AddSelector(window, header, Rect{12, 24, 269, 17}, 15);
  window.GroupSelector = &groupSelector;
  groupSelector.onChange = BindNotification(window, GroupChanged);
  groupSelector.onDrawItem = Bind(window, DrawGroupItem);
  groupSelector.SetCurrentIndex(0);  // still empty: nothing is selected

  auto& languageSelector = AddSelector(window, header, Rect{296, 24, 73, 17}, 14);
  window.LanguageSelector = &languageSelector;
  languageSelector.onChange = BindNotification(window, LanguageChanged);
  languageSelector.onDrawItem = Bind(window, DrawLanguageItem);
  languageSelector.AddItem("Russian");
  languageSelector.AddItem("English");
  languageSelector.SetCurrentIndex(0);

  window.MinimizeGlyph = &AddGlyph(window, header, Rect{362, 6, 8, 9}, PaintMinimizeGlyph);
  window.CloseGlyph = &AddGlyph(window, header, Rect{379, 6, 8, 9}, PaintCloseGlyph);
}

void BuildBody(TMainWindow& window) {
  auto& body = AddSkinPanel(window, Rect{0, 59, 391, 290}, PaintBody);
  window.BodyPanel = &body;
  window.LinkButton =
      &AddHotArea(window, body, Rect{218, 267, 114, 9}, LinkClicked, ShowLinkGlyph, HideLinkGlyph);
  window.LinkButton->SetCursor(toolkit::CursorShape::Hand);

  window.LinkGlyph = &AddGlyph(window, body, Rect{218, 267, 114, 9}, PaintLinkGlyph);

  auto& dayList = body.AddChild<toolkit::ListBox>(Rect{12, 0, 363, 272});
  window.DayList = &dayList;
  dayList.SetTransparent(true);
  dayList.SetBackground(toolkit::system_colors::kWindow);
  dayList.SetFont(ProgramFont(14, toolkit::FontWeight::Regular));
  dayList.onMouseDown = Bind(window, DayListMouseDown);
  dayList.onPointerMove = Bind(window, DayListMouseMove);
  dayList.onMouseUp = Bind(window, DayListMouseUp);
  dayList.onWheel = Bind(window, DayListWheel);
  dayList.SetCurrentIndex(0);  // still empty: nothing is selected
}

}  // namespace

StartOutcome BuildMainWindow(std::unique_ptr<TMainWindow>& place, toolkit::DesktopServices& desktop,
                             ProgramTables& tables, const StartInputs& inputs) {
  place = std::make_unique<TMainWindow>();
  TMainWindow& window = *place;
  window.Desktop = &desktop;
  window.Tables = &tables;
  desktop.SetApplicationId(ApplicationId);

  window.Form = std::make_unique<toolkit::Form>(kClientSize);
  toolkit::Form& form = *window.Form;
  form.SetCaption(kCaption);
  form.SetBackground(kFormBackground);
  // The header and the body panel paint every pixel of the window between
  // them, the form's ground included where a picture of theirs falls short.
  form.SetTransparent(true);
  form.messageFilter = Bind(window, WindowMessageFilter);
  form.onMouseDown = Bind(window, DragWindow);

  BuildHeader(window);
  BuildBody(window);
  ColorControls(window);
  MarkHotAreasForReaders(window);

  // Centred on the whole primary screen, then fixed at that size: the window
  // is borderless from the start, so its outer size is the client size. The
  // screen is asked for only now, so the controls are built while the
  // desktop's answers about it are on their way.
  const toolkit::Point at = toolkit::CentredOrigin(desktop.ScreenSize(), kClientSize);
  Rect outer{at.x, at.y, kClientSize.width, kClientSize.height};
  desktop.CreateMainWindow(kCaption, outer);

  return StartUp(window, inputs);
}

}  // namespace shell
