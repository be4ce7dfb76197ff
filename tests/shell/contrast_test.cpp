// SPDX-License-Identifier: MIT
// The high-contrast look, measured on the composed picture: every text and
// glyph against what lies under it, the selection and the focus visible, the
// desktop's own colours where they are strong enough; and the skin left
// exactly as it was when the desktop asks for nothing.
#include <algorithm>
#include <map>
#include <sstream>
#include <tuple>

#include "tests/shell/shell_fixture.h"
#include "toolkit/drawing/contrast_ratio.h"
#include "toolkit/widgets/classic_look.h"

namespace shell_test {
namespace {

using toolkit::Color;
using toolkit::ContrastColors;
using toolkit::ContrastSetting;
using toolkit::Point;
using toolkit::Rect;
using toolkit::Rgb;

constexpr double kTextFloor = 7.0;
constexpr double kGlyphFloor = 4.5;
// Where a mark that is no text must still stand out (a focus or a selection).
constexpr double kMarkFloor = 3.0;

const ContrastSetting kHigh{true, std::nullopt};
const ContrastSetting kStandard{false, std::nullopt};

// A region of the picture: its commonest colour is the ground, and the ink
// is the pixel that stands out most from it (text's blended edges lie between).
struct Measured {
  Color ground;
  Color ink;
  int inkPixels = 0;
  double ratio = 1;
};

Measured Measure(const toolkit::Picture& picture, Rect region) {
  std::map<std::tuple<int, int, int>, int> counts;
  for (int y = region.y; y < region.Bottom(); ++y) {
    for (int x = region.x; x < region.Right(); ++x) {
      const Color c = picture.PixelAt(x, y);
      ++counts[{c.r, c.g, c.b}];
    }
  }
  Measured measured;
  const auto commonest = std::max_element(counts.begin(), counts.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
  const auto [r, g, b] = commonest->first;
  measured.ground = Rgb(r, g, b);
  for (const auto& [colour, count] : counts) {
    const Color c = Rgb(std::get<0>(colour), std::get<1>(colour), std::get<2>(colour));
    const double ratio = toolkit::ContrastRatio(c, measured.ground);
    if (ratio > measured.ratio) {
      measured.ratio = ratio;
      measured.ink = c;
      measured.inkPixels = count;
    }
  }
  return measured;
}

std::string Describe(const Measured& m) {
  std::ostringstream out;
  out << "ink " << int(m.ink.r) << "," << int(m.ink.g) << "," << int(m.ink.b) << " (" << m.inkPixels
      << " pixels) on " << int(m.ground.r) << "," << int(m.ground.g) << "," << int(m.ground.b) << ": "
      << m.ratio << ":1";
  return out.str();
}

class ContrastTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    StartRunning();  // the default day file: the list full, its scroll bar shown
  }
  void Follow(const ContrastSetting& setting) { shell::FollowContrast(Window(), setting); }

  // Inside the selector's sunken edge, left of its button.
  static Rect Face(const toolkit::DropDownSelector& selector) {
    const Rect all = selector.BoundsInWindow();
    const int edge = toolkit::classic::kEdgeWidth;
    return {all.x + edge, all.y + edge, all.width - 2 * edge - toolkit::classic::kScrollBarWidth,
            all.height - 2 * edge};
  }
  static Rect Button(const toolkit::DropDownSelector& selector) {
    const Rect face = Face(selector);
    return {face.Right(), face.y, toolkit::classic::kScrollBarWidth, face.height};
  }
  Rect ListRow(int row) {
    const Rect list = Window().DayList->BoundsInWindow();
    const Rect area = Window().DayList->TextArea();
    const int height = Window().DayList->RowHeight();
    return {list.x + area.x, list.y + area.y + row * height, area.width, height};
  }

  struct Piece {
    std::string name;
    Rect region;
    double floor;
  };
  // Every text and glyph of the window at rest, the list's first row selected.
  std::vector<Piece> Pieces() {
    std::vector<Piece> pieces = {
        {"program name", {200, 3, 146, 22}, kTextFloor},
        {"group selector", Face(*Window().GroupSelector), kTextFloor},
        {"language selector", Face(*Window().LanguageSelector), kTextFloor},
        {"group selector's arrow", Button(*Window().GroupSelector), kGlyphFloor},
        {"language selector's arrow", Button(*Window().LanguageSelector), kGlyphFloor},
        {"scroll bar's up arrow", {12, 59, 16, 16}, kGlyphFloor},
        {"scroll bar's down arrow", {12, 59 + Window().DayList->Bounds().height - 16, 16, 16}, kGlyphFloor},
        {"minimize glyph", {361, 5, 10, 11}, kGlyphFloor},
        {"close glyph", {378, 5, 10, 11}, kGlyphFloor},
        {"strip text", {54, 325, 160, 10}, kTextFloor},
        {"link", {218, 326, 114, 9}, kTextFloor},
    };
    for (int row = 0; row < Window().DayList->VisibleRows(); ++row) {
      pieces.push_back({row == 0 ? "selected row" : "row " + std::to_string(row), ListRow(row), kTextFloor});
    }
    return pieces;
  }

  // Each piece reaches its floor, with enough ink to be a text or a glyph.
  void ExpectEveryPieceReadable(const toolkit::Picture& picture) {
    for (const Piece& piece : Pieces()) {
      const Measured m = Measure(picture, piece.region);
      EXPECT_GE(m.ratio, piece.floor) << piece.name << ": " << Describe(m);
      EXPECT_GE(m.inkPixels, 4) << piece.name << ": " << Describe(m);
    }
  }
};

TEST_F(ContrastTest, EveryTextAndGlyphReachesItsFloor) {
  Follow(kHigh);
  const toolkit::Picture picture = Composed();
  ExpectEveryPieceReadable(picture);
  // The ground is the look's own: nothing of the skin shows through.
  EXPECT_EQ(Measure(picture, {0, 0, 391, 59}).ground, Rgb(0, 0, 0));
  EXPECT_EQ(Measure(picture, {0, 59, 391, 290}).ground, Rgb(0, 0, 0));
}

TEST_F(ContrastTest, TheHighlightedGlyphsAndLinkStayReadable) {
  Follow(kHigh);
  const toolkit::Picture plain = Composed();
  struct Case {
    const char* name;
    Point over;
    Rect changed;  // the overlay's pixels
    double floor;
  };
  const Case cases[] = {
      {"close", {383, 10}, {379, 6, 8, 9}, kGlyphFloor},
      {"minimize", {362, 6}, {362, 10, 7, 4}, kGlyphFloor},
      {"link", {250, 330}, {218, 326, 114, 9}, kTextFloor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form().InputPointerMove(c.over);
    const toolkit::Picture& shown = Composed();
    int changed = 0;
    for (int y = 0; y < 349; ++y) {
      for (int x = 0; x < 391; ++x) {
        if (shown.PixelAt(x, y) == plain.PixelAt(x, y)) continue;
        ++changed;
        ASSERT_TRUE(c.changed.Contains({x, y})) << x << "," << y;
      }
    }
    EXPECT_GT(changed, 0);
    const Measured m = Measure(shown, c.changed);
    EXPECT_GE(m.ratio, c.floor) << Describe(m);
    Form().InputPointerMove({150, 150});
    EXPECT_EQ(Composed(), plain);
  }
}

TEST_F(ContrastTest, SelectionAndFocusStayVisible) {
  Follow(kHigh);
  const Rect row = ListRow(0);
  const toolkit::Picture focused = Composed();
  const Measured selected = Measure(focused, row);
  EXPECT_GE(toolkit::ContrastRatio(selected.ground, Rgb(0, 0, 0)), kMarkFloor) << Describe(selected);
  EXPECT_GE(selected.ratio, kTextFloor) << Describe(selected);

  // The focus rectangle: dots on the row's outline, which go with the window's activation.
  Form().InputWindowDeactivated();
  const toolkit::Picture unfocused = Composed();
  int dots = 0;
  for (int x = row.x; x < row.Right(); ++x) {
    for (int y : {row.y, row.Bottom() - 1}) {
      // Dots over the fill; those over a letter's edge are inverted letter.
      if (focused.PixelAt(x, y) == unfocused.PixelAt(x, y) || unfocused.PixelAt(x, y) != selected.ground)
        continue;
      ++dots;
      EXPECT_GE(toolkit::ContrastRatio(focused.PixelAt(x, y), unfocused.PixelAt(x, y)), kMarkFloor)
          << x << "," << y;
    }
  }
  EXPECT_GT(dots, row.width / 2);
}

TEST_F(ContrastTest, TheDesktopsOwnColoursWhenStrongEnough) {
  // Black on white with a dark blue selection, as a light high-contrast theme has.
  const ContrastColors light{Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(0, 0, 128), Rgb(255, 255, 255),
                             Rgb(0, 0, 255)};
  Follow({true, light});
  const toolkit::Picture picture = Composed();
  EXPECT_EQ(Measure(picture, {0, 59, 391, 290}).ground, light.background);
  EXPECT_EQ(Measure(picture, ListRow(0)).ground, light.selection);
  EXPECT_EQ(Measure(picture, {218, 326, 114, 9}).ink, light.link);
  ExpectEveryPieceReadable(picture);

  // Colours too weak for text: the program's own instead, whichever pair fails.
  const ContrastColors weakText{Rgb(128, 128, 128), Rgb(160, 160, 160), Rgb(0, 0, 0), Rgb(255, 255, 255),
                                Rgb(255, 255, 255)};
  ContrastColors weakSelection = light;
  weakSelection.selectionText = Rgb(40, 40, 160);
  ContrastColors weakLink = light;
  weakLink.link = Rgb(120, 120, 255);
  const ContrastColors program = shell::UsableContrastColors(kHigh);
  for (const ContrastColors& weak : {weakText, weakSelection, weakLink}) {
    EXPECT_EQ(shell::UsableContrastColors({true, weak}), program);
  }
  Follow({true, weakText});
  EXPECT_EQ(Measure(Composed(), {0, 59, 391, 290}).ground, program.background);
  ExpectEveryPieceReadable(Composed());
}

TEST_F(ContrastTest, TheSkinStaysExactlyAsItWas) {
  const toolkit::Picture skin = Composed();
  // No wish for high contrast changes nothing and redraws nothing.
  Follow(kStandard);
  EXPECT_FALSE(Form().NeedsComposition());
  Follow(kHigh);
  EXPECT_TRUE(Form().NeedsComposition());
  const toolkit::Picture high = Composed();
  EXPECT_NE(high, skin);
  Follow(kHigh);  // told again: nothing to redraw
  EXPECT_FALSE(Form().NeedsComposition());
  Follow(kStandard);
  EXPECT_EQ(Composed(), skin);
  // The skin's low-contrast list text is what high contrast is for.
  EXPECT_LT(Measure(skin, ListRow(3)).ratio, kTextFloor);
}

}  // namespace
}  // namespace shell_test
