// BuildMainWindow: the record, the window and every control with its place,
// size, colours, font and handlers, in the creation order that decides
// painting, pointer routing and the Tab cycle.
#include "shell/main_window.h"

namespace shell {

namespace {

using toolkit::Rect;
using toolkit::Rgb;

constexpr toolkit::Size kClientSize{391, 349};
constexpr toolkit::Color kFormBackground = Rgb(0, 0, 128);
constexpr toolkit::Color kSelectorText = Rgb(202, 202, 255);
constexpr toolkit::Color kDayListText = Rgb(159, 207, 255);

std::shared_ptr<const toolkit::Font> ProgramFont(int cellHeight, toolkit::FontWeight weight) {
  return toolkit::OpenFont(toolkit::FontRequest{"MS Sans Serif", cellHeight, weight});
}

// Halving with rounding towards minus infinity, as the centring asks.
int FloorHalf(int value) {
  return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

toolkit::HotArea& AddHotArea(toolkit::Control& parent, Rect bounds) {
  auto& area = parent.AddChild<toolkit::HotArea>(bounds);
  area.SetBackground(Rgb(255, 255, 255));
  return area;
}

toolkit::DropDownSelector& AddSelector(TMainWindow& window, toolkit::Control& parent, Rect bounds,
                                       int cellHeight) {
  auto& selector = parent.AddChild<toolkit::DropDownSelector>(bounds);
  selector.SetTransparent(true);
  selector.SetBackground(toolkit::system_colors::kWindow);
  selector.SetTextColor(kSelectorText);
  selector.SetFont(ProgramFont(cellHeight, toolkit::FontWeight::Bold));
  TMainWindow* w = &window;
  selector.onMeasureItem = [w](toolkit::DropDownSelector& sender, int index) {
    return MeasureSelectorItem(*w, sender, index);
  };
  selector.onClose = [w](toolkit::DropDownSelector&) { SelectorClosed(*w); };
  // The closed height follows the measured item, whatever height was given.
  selector.SetBounds(bounds);
  return selector;
}

void BuildHeader(TMainWindow& window) {
  TMainWindow* w = &window;
  toolkit::Form& form = *window.Form;
  auto& header = form.AddChild<toolkit::Panel>(Rect{0, 0, 391, 59});
  window.HeaderPanel = &header;
  header.onPaint = [w](toolkit::Control& sender, toolkit::Canvas& canvas) {
    PaintHeader(*w, sender, canvas);
  };
  header.onMouseDown = [w](toolkit::Control& sender, const toolkit::Event& event) {
    DragWindow(*w, sender, event);
  };

  auto& closeButton = AddHotArea(header, Rect{378, 5, 10, 11});
  window.CloseButton = &closeButton;
  closeButton.onClick = [w](toolkit::Control& sender) { CloseClicked(*w, sender); };
  closeButton.onPointerMove = [w](toolkit::Control& s, const toolkit::Event& e) { ShowCloseGlyph(*w, s, e); };
  closeButton.onPointerLeave = [w](toolkit::Control& s, const toolkit::Event& e) {
    HideCloseGlyph(*w, s, e);
  };

  auto& minimizeButton = AddHotArea(header, Rect{361, 5, 10, 11});
  window.MinimizeButton = &minimizeButton;
  minimizeButton.onClick = [w](toolkit::Control& sender) { MinimizeClicked(*w, sender); };
  minimizeButton.onPointerMove = [w](toolkit::Control& s, const toolkit::Event& e) {
    ShowMinimizeGlyph(*w, s, e);
  };
  minimizeButton.onPointerLeave = [w](toolkit::Control& s, const toolkit::Event& e) {
    HideMinimizeGlyph(*w, s, e);
  };

  auto& groupSelector = AddSelector(window, header, Rect{12, 24, 269, 17}, 15);
  window.GroupSelector = &groupSelector;
  groupSelector.onChange = [w](toolkit::DropDownSelector&) { GroupChanged(*w); };
  groupSelector.onDrawItem = [w](toolkit::DropDownSelector& s, toolkit::DrawItemRequest& r) {
    DrawGroupItem(*w, s, r);
  };
  groupSelector.SetCurrentIndex(0);  // still empty: nothing is selected

  auto& languageSelector = AddSelector(window, header, Rect{296, 24, 73, 17}, 14);
  window.LanguageSelector = &languageSelector;
  languageSelector.onChange = [w](toolkit::DropDownSelector&) { LanguageChanged(*w); };
  languageSelector.onDrawItem = [w](toolkit::DropDownSelector& s, toolkit::DrawItemRequest& r) {
    DrawLanguageItem(*w, s, r);
  };
  languageSelector.AddItem("Russian");
  languageSelector.AddItem("English");
  languageSelector.SetCurrentIndex(0);

  auto& minimizeGlyph = header.AddChild<toolkit::Overlay>(Rect{362, 6, 8, 9});
  window.MinimizeGlyph = &minimizeGlyph;
  minimizeGlyph.onPaint = [w](toolkit::Control& s, toolkit::Canvas& c) { PaintMinimizeGlyph(*w, s, c); };
  auto& closeGlyph = header.AddChild<toolkit::Overlay>(Rect{379, 6, 8, 9});
  window.CloseGlyph = &closeGlyph;
  closeGlyph.onPaint = [w](toolkit::Control& s, toolkit::Canvas& c) { PaintCloseGlyph(*w, s, c); };
}

void BuildBody(TMainWindow& window) {
  TMainWindow* w = &window;
  toolkit::Form& form = *window.Form;
  auto& body = form.AddChild<toolkit::Panel>(Rect{0, 59, 391, 290});
  window.BodyPanel = &body;
  body.onPaint = [w](toolkit::Control& sender, toolkit::Canvas& canvas) { PaintBody(*w, sender, canvas); };
  body.onMouseDown = [w](toolkit::Control& sender, const toolkit::Event& event) {
    DragWindow(*w, sender, event);
  };

  auto& linkButton = AddHotArea(body, Rect{218, 267, 114, 9});
  window.LinkButton = &linkButton;
  linkButton.SetCursor(toolkit::CursorShape::Hand);
  linkButton.onClick = [w](toolkit::Control& sender) { LinkClicked(*w, sender); };
  linkButton.onPointerMove = [w](toolkit::Control& s, const toolkit::Event& e) { ShowLinkGlyph(*w, s, e); };
  linkButton.onPointerLeave = [w](toolkit::Control& s, const toolkit::Event& e) { HideLinkGlyph(*w, s, e); };

  auto& linkGlyph = body.AddChild<toolkit::Overlay>(Rect{218, 267, 114, 9});
  window.LinkGlyph = &linkGlyph;
  linkGlyph.onPaint = [w](toolkit::Control& s, toolkit::Canvas& c) { PaintLinkGlyph(*w, s, c); };

  auto& dayList = body.AddChild<toolkit::ListBox>(Rect{12, 0, 363, 272});
  window.DayList = &dayList;
  dayList.SetTransparent(true);
  dayList.SetBackground(toolkit::system_colors::kWindow);
  dayList.SetTextColor(kDayListText);
  dayList.SetFont(ProgramFont(14, toolkit::FontWeight::Regular));
  dayList.onMouseDown = [w](toolkit::Control& s, const toolkit::Event& e) { DayListMouseDown(*w, s, e); };
  dayList.onPointerMove = [w](toolkit::Control& s, const toolkit::Event& e) { DayListMouseMove(*w, s, e); };
  dayList.onMouseUp = [w](toolkit::Control& s, const toolkit::Event& e) { DayListMouseUp(*w, s, e); };
  dayList.onWheel = [w](toolkit::Control& s, const toolkit::Event& e) { DayListWheel(*w, s, e); };
  dayList.SetCurrentIndex(0);  // still empty: nothing is selected
}

}  // namespace

StartOutcome BuildMainWindow(std::unique_ptr<TMainWindow>& place, toolkit::DesktopServices& desktop,
                             ProgramTables& tables, const StartInputs& inputs) {
  place = std::make_unique<TMainWindow>();
  TMainWindow& window = *place;
  window.Desktop = &desktop;
  window.Tables = &tables;

  // The screen is asked for first: that brings up the desktop connection,
  // which measurably shortens the start when done before the fonts open.
  const toolkit::Size screen = desktop.ScreenSize();

  window.Form = std::make_unique<toolkit::Form>(kClientSize);
  toolkit::Form& form = *window.Form;
  form.SetCaption(kCaption);
  form.onCursorChange = [&desktop](toolkit::CursorShape shape) { desktop.SetCursor(shape); };
  form.SetBackground(kFormBackground);
  TMainWindow* w = &window;
  form.messageFilter = [w](toolkit::Control& target, const toolkit::Event& event) {
    return WindowMessageFilter(*w, target, event);
  };
  form.onMouseDown = [w](toolkit::Control& sender, const toolkit::Event& event) {
    DragWindow(*w, sender, event);
  };

  BuildHeader(window);
  BuildBody(window);

  // Centred on the whole primary screen, then fixed at that size: the window
  // is borderless from the start, so its outer size is the client size.
  Rect outer{FloorHalf(screen.width - kClientSize.width), FloorHalf(screen.height - kClientSize.height),
             kClientSize.width, kClientSize.height};
  desktop.CreateMainWindow(kCaption, outer);

  return StartUp(window, inputs);
}

}  // namespace shell
