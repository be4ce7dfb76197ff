// SPDX-License-Identifier: MIT
// The main window's controls: kind, parent, place, size, visibility,
// transparency, colours, fonts and creation order, as built.
#include "tests/shell/shell_fixture.h"
#include "toolkit/controls/recording_form_host.h"

namespace shell_test {
namespace {

using toolkit::Rect;
using toolkit::Rgb;

// Each table row is checked against the live control: its parent, bounds, flags and creation
// index. Colours, fonts, cursors and item texts are checked singly after the loop.
TEST_F(MainWindowTest, ControlsStandAsLaidOutInCreationOrder) {
  StartRunning();
  shell::TMainWindow& w = Window();
  struct Expected {
    const char* name;
    toolkit::Control* control;
    toolkit::Control* parent;
    Rect bounds;
    bool visible;
    bool transparent;
  };
  // Bounds are relative to the parent, so the link's top of 267 in the body is 59 + 267 = 326 in
  // the window.
  toolkit::Control* header = w.HeaderPanel;
  toolkit::Control* body = w.BodyPanel;
  // Creation order; the selectors are as high as their 15-pixel field and edge.
  const int selectorHeight = w.GroupSelector->ClosedHeight();
  // The rows must stay in creation order, because the loop compares each index with that of the
  // row above.
  const Expected expected[] = {
      {"HeaderPanel", w.HeaderPanel, w.Form.get(), {0, 0, 391, 59}, true, true},
      {"CloseButton", w.CloseButton, header, {378, 5, 10, 11}, true, true},
      {"MinimizeButton", w.MinimizeButton, header, {361, 5, 10, 11}, true, true},
      {"GroupSelector", w.GroupSelector, header, {12, 24, 269, selectorHeight}, true, true},
      {"LanguageSelector", w.LanguageSelector, header, {296, 24, 73, selectorHeight}, true, true},
      {"MinimizeGlyph", w.MinimizeGlyph, header, {362, 6, 8, 9}, false, true},
      {"CloseGlyph", w.CloseGlyph, header, {379, 6, 8, 9}, false, true},
      {"BodyPanel", w.BodyPanel, w.Form.get(), {0, 59, 391, 290}, true, true},
      {"LinkButton", w.LinkButton, body, {218, 267, 114, 9}, true, true},
      {"LinkGlyph", w.LinkGlyph, body, {218, 267, 114, 9}, false, true},
      {"DayList", w.DayList, body, {12, 0, 363, 266}, true, true},  // 19 whole rows of 14
  };
  // Starting from the form's own index makes the first row prove that the header was created after
  // the form.
  int previous = w.Form->CreationIndex();
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.control->Parent(), e.parent);
    EXPECT_EQ(e.control->Bounds(), e.bounds);
    EXPECT_EQ(e.control->Visible(), e.visible);
    EXPECT_EQ(e.control->Transparent(), e.transparent);
    // Strictly greater, with gaps allowed: a control created in between but not listed here does
    // not fail the test.
    EXPECT_GT(e.control->CreationIndex(), previous);
    previous = e.control->CreationIndex();
  }
  EXPECT_EQ(selectorHeight, 15 + 4);
  EXPECT_EQ(w.Form->Background(), Rgb(0, 0, 128));
  // The two panels fill this height exactly: 59 + 290 = 349.
  EXPECT_EQ(w.Form->ClientSize(), (toolkit::Size{391, 349}));
  EXPECT_EQ(w.GroupSelector->TextColor(), Rgb(202, 202, 255));
  EXPECT_EQ(w.LanguageSelector->TextColor(), Rgb(202, 202, 255));
  EXPECT_EQ(w.DayList->TextColor(), Rgb(159, 207, 255));
  EXPECT_EQ(w.GroupSelector->GetFont()->CellHeight(), 15);
  // One pixel lower than the group selector's font, though the table requires the same closed
  // height of both.
  EXPECT_EQ(w.LanguageSelector->GetFont()->CellHeight(), 14);
  EXPECT_EQ(w.DayList->GetFont()->CellHeight(), 14);
  EXPECT_EQ(w.DayList->GetScrollBarSide(), toolkit::ScrollBarSide::Left);
  EXPECT_EQ(w.LinkButton->Cursor(), toolkit::CursorShape::Hand);
  EXPECT_EQ(w.CloseButton->Cursor(), toolkit::CursorShape::Arrow);
  EXPECT_EQ(w.LanguageSelector->ItemText(0), "Russian");
  EXPECT_EQ(w.LanguageSelector->ItemText(1), "English");
}

TEST_F(MainWindowTest, TheHandPointerShowsOverTheLinkOnly) {
  StartRunning();
  toolkit::RecordingFormHost host;
  toolkit::ScopedFormHost hosted(Form(), host);
  // (250, 330) lies in the link's window rectangle, x 218 to 331 and y 326 to 334; (100, 100) lies
  // on the list. The whole sequence is compared, so an extra cursor report would fail too.
  Form().InputPointerMove({250, 330});
  Form().InputPointerMove({100, 100});
  EXPECT_EQ(host.cursors,
            (std::vector<toolkit::CursorShape>{toolkit::CursorShape::Hand, toolkit::CursorShape::Arrow}));
}

}  // namespace
}  // namespace shell_test
