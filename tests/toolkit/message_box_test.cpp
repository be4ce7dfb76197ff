// SPDX-License-Identifier: MIT
// The message box composed headless: its lines where a plain rendering of
// the same lines puts them, the OK button under them with the focus, and
// the keys and clicks that dismiss it (and those that don't).
#include "toolkit/desktop/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/desktop/desktop_services.h"
#include "toolkit/drawing/canvas.h"

namespace toolkit {
namespace {

// "Файл не найден." / "Его нельзя создать." in Windows-1251, a blank line, then English.
const std::string kText =
    "\xd4\xe0\xe9\xeb \xed\xe5 \xed\xe0\xe9\xe4\xe5\xed.\r\n"
    "\xc5\xe3\xee \xed\xe5\xeb\xfc\xe7\xff \xf1\xee\xe7\xe4\xe0\xf2\xfc.\r\n"
    "\r\n"
    "The file was not found; please run the program from a folder you may write to.";

// A CR LF pair counts as one break, while a lone CR or a lone LF is a break of its own. That is
// why LF followed by CR gives two breaks with an empty line between them. The result has one line
// more than there are breaks, so empty text gives one empty line and a trailing break leaves an
// empty last line.
TEST(MessageLinesTest, LineEndsSplitTheText) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {""}},
      {"one", {"one"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\n", {"a", ""}},
      {"a\nb\rc", {"a", "b", "c"}},
      {"a\n\rb", {"a", "", "b"}},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(MessageLines(text), lines) << text;
}

// The expected picture is drawn here straight on a Canvas, using only the positions the layout
// reports, and then compared pixel by pixel with what the form composed.
TEST(MessageBoxTest, TextRowsMatchAPlainRenderingOfTheLines) {
  MessageBox box("Kvelm Orlimet", kText);
  // Three CR LF breaks in kText make four lines, the third of them empty.
  ASSERT_EQ(box.Lines().size(), 4u);
  Form& form = box.GetForm();
  form.ComposeIfNeeded();
  const Picture& composed = form.ComposedPicture();
  const MessageBoxLayout& layout = box.Layout();
  EXPECT_EQ(composed.Dimensions(), layout.client);

  Picture expected(layout.client.width, layout.client.height, system_colors::kButtonFace);
  Canvas canvas(expected);
  canvas.SetFont(MessageBoxFont());
  canvas.SetTextColor(system_colors::kWindowText);
  canvas.SetBackgroundMode(BackgroundMode::Transparent);
  for (std::size_t i = 0; i < box.Lines().size(); ++i) {
    int y = layout.firstLine.y + static_cast<int>(i) * layout.lineHeight;
    // The rectangle has no size and only gives the starting point, so kTextNoClip is needed for
    // anything to show.
    canvas.DrawText(box.Lines()[i], {layout.firstLine.x, y, 0, 0},
                    kTextNoPrefix | kTextNoClip | kTextSingleLine);
  }
  // Only the rows of the text are compared. The button below them is not drawn into the expected
  // picture, so comparing the whole client area would fail.
  for (std::size_t i = 0; i < box.Lines().size(); ++i) {
    int top = layout.firstLine.y + static_cast<int>(i) * layout.lineHeight;
    int ink = 0;
    for (int y = top; y < top + layout.lineHeight; ++y) {
      for (int x = 0; x < layout.client.width; ++x) {
        ASSERT_EQ(composed.PixelAt(x, y), expected.PixelAt(x, y)) << "line " << i << " at " << x << "," << y;
        ink += composed.PixelAt(x, y) != system_colors::kButtonFace;
      }
    }
    // Two blank pictures would also match, so each line with text must leave some ink, and the
    // empty third line must leave none.
    EXPECT_EQ(ink > 0, !box.Lines()[i].empty()) << "line " << i;
  }
}

TEST(MessageBoxTest, EveryLineFitsAndTheButtonIsCentredBelowTheText) {
  MessageBox box("Kvelm Orlimet", kText);
  const MessageBoxLayout& layout = box.Layout();
  auto font = MessageBoxFont();
  for (const std::string& line : box.Lines()) {
    // The left margin is required again on the right: a line must end at least firstLine.x pixels
    // before the client's right edge.
    EXPECT_LE(layout.firstLine.x + font->TextWidth(line), layout.client.width - layout.firstLine.x);
  }
  const Rect button = layout.okButton;
  EXPECT_EQ(button.width, 75);
  EXPECT_EQ(button.height, 23);
  // Halving whole numbers can put the two centres one pixel apart. In a client 390 wide, a button
  // at 157 has its centre at 157 + 37 = 194, against 195 for the client.
  EXPECT_LE(std::abs(button.x + button.width / 2 - layout.client.width / 2), 1);
  // The 4 is the number of lines in kText, the blank one included, since it takes up a full line
  // height as well.
  EXPECT_GE(button.y, layout.firstLine.y + 4 * layout.lineHeight);
  EXPECT_LT(button.Bottom(), layout.client.height);

  Form& form = box.GetForm();
  form.ComposeIfNeeded();
  const Picture& picture = form.ComposedPicture();
  // The default button's black frame, the raised edge's white inside it, "OK" in the middle.
  EXPECT_EQ(picture.PixelAt(button.x, button.y), system_colors::kButtonDarkShadow);
  EXPECT_EQ(picture.PixelAt(button.Right() - 1, button.Bottom() - 1), system_colors::kButtonDarkShadow);
  EXPECT_EQ(picture.PixelAt(button.x + 2, button.y + 2), system_colors::kButtonHighlight);
  int ink = 0;
  // The inset of 5 pixels leaves out the frame, the edges and the focus rectangle 4 pixels in, so
  // only the caption is counted.
  for (int y = button.y + 5; y < button.Bottom() - 5; ++y) {
    for (int x = button.x + 5; x < button.Right() - 5; ++x)
      ink += picture.PixelAt(x, y) != system_colors::kButtonFace;
  }
  EXPECT_GT(ink, 10);
  // The button has the focus: its dotted rectangle shows on its top row.
  EXPECT_TRUE(form.Focused() != nullptr);
  int dots = 0;
  // The 75-pixel button leaves 67 columns here. The dots cover only part of them, so the test asks
  // for more than 10 and not for a full row.
  for (int x = button.x + 4; x < button.Right() - 4; ++x)
    dots += picture.PixelAt(x, button.y + 4) != system_colors::kButtonFace;
  EXPECT_GT(dots, 10);
}

TEST(MessageBoxTest, ReturnSpaceAndEscapeDismissItOtherKeysDoNot) {
  const std::pair<Key, bool> cases[] = {
      {Key::Enter, true}, {Key::Space, true}, {Key::Escape, true}, {Key::Tab, false},
      {Key::Down, false}, {Key::F4, false},   {Key::Other, false},
  };
  for (auto [key, dismisses] : cases) {
    // Each key gets a new box, because a close request from one case would still be set in the
    // next.
    MessageBox box("Kvelm Orlimet", kText);
    box.GetForm().InputKeyDown(key);
    // An ordinary character follows every key, so the cases expecting false also show that typing
    // a letter does not dismiss the box.
    box.GetForm().InputCharacter('a');
    box.GetForm().DrainQueue();
    EXPECT_EQ(box.GetForm().CloseRequested(), dismisses) << static_cast<int>(key);
  }
}

// Dismissing takes a left press and a release that are both on the button; either one beside it is
// not enough.
TEST(MessageBoxTest, AClickOnOkDismissesItAPressThatLeavesTheButtonDoesNot) {
  struct Case {
    const char* name;
    MouseButton button;
    Point pressAt;  // relative to the button's top-left
    Point releaseAt;
    bool dismisses;
  };
  const Case cases[] = {
      {"left click on OK", MouseButton::Left, {10, 10}, {12, 11}, true},
      {"released beside OK", MouseButton::Left, {10, 10}, {-20, 10}, false},
      {"pressed beside OK", MouseButton::Left, {-20, 10}, {10, 10}, false},
      {"right click on OK", MouseButton::Right, {10, 10}, {10, 10}, false},
  };
  for (const Case& c : cases) {
    MessageBox box("Kvelm Orlimet", kText);
    Form& form = box.GetForm();
    const Rect button = box.Layout().okButton;
    // The case's points are relative to the button, so its origin is added to get the form's
    // coordinates. An x of -20 lies 20 pixels left of the button.
    form.InputMouseDown(c.button, {button.x + c.pressAt.x, button.y + c.pressAt.y});
    form.InputPointerMove({button.x + c.releaseAt.x, button.y + c.releaseAt.y});
    form.InputMouseUp(c.button, {button.x + c.releaseAt.x, button.y + c.releaseAt.y});
    form.DrainQueue();
    EXPECT_EQ(box.GetForm().CloseRequested(), c.dismisses) << c.name;
  }
}

TEST(MessageBoxTest, ThePressedButtonLooksPressedAndTheWindowManagersCloseDismisses) {
  MessageBox box("Kvelm Orlimet", kText);
  EXPECT_EQ(box.Title(), "Kvelm Orlimet");
  Form& form = box.GetForm();
  const Rect button = box.Layout().okButton;
  // No release follows, so the form is composed while the button is still held down.
  form.InputMouseDown(MouseButton::Left, {button.x + 10, button.y + 10});
  form.ComposeIfNeeded();
  EXPECT_EQ(form.ComposedPicture().PixelAt(button.x + 1, button.y + 1), system_colors::kButtonShadow);
  // In the raised button this same pixel is kButtonHighlight, so the check tells the two looks
  // apart.
  EXPECT_EQ(form.ComposedPicture().PixelAt(button.x + 2, button.y + 2), system_colors::kButtonFace);
  // The mouse button is still down at this point, so closing this way does not depend on a
  // finished click.
  box.Dismiss();
  form.DrainQueue();
  EXPECT_TRUE(box.GetForm().CloseRequested());
}

TEST(CentredOriginTest, PlacesTheWindowInTheMiddle) {
  // Half the space left over, for each axis: (1280 - 391) / 2 = 444.5 gives 444, and (1024 - 349)
  // / 2 = 337.5 gives 337.
  EXPECT_EQ(CentredOrigin({1280, 1024}, {391, 349}), (Point{444, 337}));
  EXPECT_EQ(CentredOrigin({1920, 1080}, {391, 349}), (Point{764, 365}));
  // A window larger than the screen gets a negative origin: (300 - 391) / 2 = -45.5 must give -46.
  // Plain integer division would cut it to -45, so the rounding has to go down and not towards
  // zero.
  EXPECT_EQ(CentredOrigin({300, 200}, {391, 349}), (Point{-46, -75}));  // halves round down
  EXPECT_EQ(CentredOrigin({392, 350}, {391, 349}), (Point{0, 0}));
}

}  // namespace
}  // namespace toolkit
