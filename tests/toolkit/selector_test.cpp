// SPDX-License-Identifier: MIT
// The drop-down selector driven as a user drives it: presses, keys and
// characters through the form, with the handler calls, the current index and
// the pixels of the composed and the screen picture checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/controls/form.h"
#include "toolkit/controls/recording_form_host.h"
#include "toolkit/widgets/drop_down_selector.h"

namespace toolkit {
namespace {

constexpr Color kParentColour = Rgb(10, 20, 30);
constexpr Color kFaceText = Rgb(202, 202, 255);

struct Drawn {
  int index;
  unsigned action;
  bool face;
  friend bool operator==(const Drawn& a, const Drawn& b) {
    return a.index == b.index && a.action == b.action && a.face == b.face;
  }
};

std::ostream& operator<<(std::ostream& out, const Drawn& d) {
  return out << "{" << d.index << ", action " << d.action << (d.face ? ", face}" : "}");
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const ListDrawStep& s) {
  return out << "{" << s.itemIndex << ", action " << s.action << ", state " << s.state << "}";
}

namespace {

// A window with a panel painted in one colour and a selector on it at
// (10, 10), wired like the program's: 15-pixel items, brush fill, text,
// inversion on a focus change.
class SelectorTest : public ::testing::Test {
 public:  // the closing table's steps drive the fixture from outside
  SelectorTest() : form({200, 250}) {
    panel = &form.AddChild<Panel>(Rect{0, 0, 200, 250});
    panel->onPaint = [](Control& c, Canvas& canvas) {
      canvas.FillRect({0, 0, c.Bounds().width, c.Bounds().height}, kParentColour);
    };
    selector = &panel->AddChild<DropDownSelector>(Rect{10, 10, 120, 17});
    selector->SetFont(OpenFont({"MS Sans Serif", 15, FontWeight::Bold}));
    selector->SetTextColor(kFaceText);
    selector->onMeasureItem = [](DropDownSelector&, int) { return 15; };
    selector->onDrawItem = [this](DropDownSelector& s, DrawItemRequest& r) {
      drawn.push_back({r.itemIndex, r.action, (r.state & kStateComboBoxEdit) != 0});
      r.canvas.FillRectWithBrush(r.itemRect);
      r.canvas.DrawText(s.ItemText(r.itemIndex), r.itemRect, kTextNoPrefix | kTextNoClip);
      if (r.action & kDrawFocus) r.canvas.InvertRect(r.itemRect);
    };
    selector->onClose = [this](DropDownSelector&) { calls.push_back("close"); };
    selector->onChange = [this](DropDownSelector& s) {
      calls.push_back("change " + std::to_string(s.CurrentIndex()));
    };
  }

  void Fill(int count) {
    selector->Clear();
    for (int i = 0; i < count; ++i) selector->AddItem(std::string(1, static_cast<char>('A' + i)));
  }
  void Click(Point p) {
    form.InputMouseDown(MouseButton::Left, p);
    form.InputMouseUp(MouseButton::Left, p);
  }
  // The middle of item i of the open list, in window coordinates.
  Point ItemPoint(int i) const {
    Rect list = selector->ListBoundsInWindow();
    return {list.x + 40, list.y + 1 + 15 * (i - selector->TopItem()) + 7};
  }
  Point FacePoint() const { return {40, 18}; }
  // The face's field (inside the sunken edge, left of the button) as the
  // composed picture shows it.
  std::vector<Color> FaceField() {
    form.ComposeIfNeeded();
    std::vector<Color> pixels;
    for (int y = 12; y < 27; ++y) {
      for (int x = 12; x < 112; ++x) pixels.push_back(form.ComposedPicture().PixelAt(x, y));
    }
    return pixels;
  }
  // Composes the window (the face), then paints the open list over it:
  // `drawn` holds what the open list asked of the draw handler.
  void PaintOpenList() {
    form.ComposeIfNeeded();
    drawn.clear();
    form.ScreenPicture();
  }

  Form form;
  Panel* panel = nullptr;
  DropDownSelector* selector = nullptr;
  std::vector<std::string> calls;
  std::vector<Drawn> drawn;
};

TEST_F(SelectorTest, ItemsKeepTheirOrderAndTheProgramRaisesNothing) {
  EXPECT_EQ(selector->CurrentIndex(), -1);
  selector->AddItem("zeta");
  EXPECT_EQ(selector->CurrentIndex(), 0);
  selector->AddItem("alpha");
  EXPECT_EQ(selector->ItemText(1), "alpha");
  EXPECT_EQ(selector->CurrentIndex(), 0);
  selector->SetCurrentIndex(1);
  EXPECT_EQ(selector->CurrentIndex(), 1);
  selector->SetCurrentIndex(7);
  EXPECT_EQ(selector->CurrentIndex(), -1);
  selector->Clear();
  EXPECT_EQ(selector->CurrentIndex(), -1);
  EXPECT_EQ(selector->ItemCount(), 0);
  form.DrainQueue();
  EXPECT_TRUE(calls.empty());
}

// The closed selector: the 15-pixel field inside a 2-pixel sunken edge on
// each side, whatever height it was given.
TEST_F(SelectorTest, ClosedHeightIsTheFieldPlusTheSunkenEdge) {
  Fill(2);
  EXPECT_EQ(selector->ClosedHeight(), 19);
  EXPECT_EQ(selector->Bounds().height, 19);
  selector->SetBounds({10, 10, 120, 40});
  EXPECT_EQ(selector->Bounds(), (Rect{10, 10, 120, 19}));
}

TEST_F(SelectorTest, EachOpeningSetsTheDroppedHeightByTheItemCount) {
  struct Case {
    int items;
    int total;
    bool scrollBar;
  };
  // (n + 1) x 19 + 2 with n raised to 1 and lowered to 8; 15-pixel items
  // overflow the 152 rows of the eight-item list only past ten items.
  for (Case c : {Case{0, 40, false}, Case{1, 40, false}, Case{2, 59, false}, Case{8, 173, false},
                 Case{12, 173, true}}) {
    SCOPED_TRACE(c.items);
    Fill(c.items);
    selector->Open();
    EXPECT_EQ(selector->DroppedHeight(), c.total);
    EXPECT_EQ(selector->ListBoundsInWindow(), (Rect{10, 29, 120, c.total - 19}));
    EXPECT_EQ(selector->ListScrollBarShown(), c.scrollBar);
    selector->Close();
  }
}

// The open list drops below the face where the window has room for it,
// else above it where the window has room there, else below all the same.
// Eight items: a 154-pixel list under a 19-pixel face, in a 250-pixel form.
TEST_F(SelectorTest, TheListDropsAboveOnlyWhereThereIsRoomAboveAndNoneBelow) {
  const struct {
    int top;
    int listTop;
    const char* name;
  } cases[] = {
      {10, 29, "room below"},
      {77, 96, "exactly the room below"},
      {78, 97, "no room below, none above"},
      {153, 172, "one pixel short above"},
      {154, 0, "exactly the room above"},
      {200, 46, "room above"},
  };
  Fill(8);
  for (const auto& c : cases) {
    selector->SetBounds({10, c.top, 120, 17});
    selector->Open();
    EXPECT_EQ(selector->ListBoundsInWindow(), (Rect{10, c.listTop, 120, 154})) << c.name;
    selector->Close();
  }
}

// 16-pixel items: the eight-item list holds 128 + 32 pixels of items, so
// the eleventh item starts exactly at its bottom and is not drawn.
TEST_F(SelectorTest, AWholeDrawingRecordsEveryItemThatStartsInsideTheListAndNoOther) {
  selector->onMeasureItem = [](DropDownSelector&, int) { return 16; };
  const struct {
    int items;
    std::vector<int> drawn;
  } cases[] = {
      {12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {3, {0, 1, 2}},
      {1, {0}},
  };
  for (const auto& c : cases) {
    Fill(c.items);
    selector->Open();
    std::vector<int> entire;
    for (const ListDrawStep& step : selector->ListDrawSteps()) {
      if (step.action == kDrawEntire) entire.push_back(step.itemIndex);
    }
    EXPECT_EQ(entire, c.drawn) << c.items << " items";
    selector->Close();
  }
}

TEST_F(SelectorTest, AMousePickRunsCloseAtOnceAndTheChangeAfterIt) {
  Fill(3);
  Click(FacePoint());
  ASSERT_TRUE(selector->IsOpen());
  EXPECT_EQ(form.Focused(), selector);
  EXPECT_EQ(form.PopupOwner(), selector);
  form.InputPointerMove(ItemPoint(2));
  EXPECT_EQ(selector->HotItem(), 2);
  Click(ItemPoint(2));
  EXPECT_FALSE(selector->IsOpen());
  EXPECT_EQ(form.PopupOwner(), nullptr);
  EXPECT_EQ(selector->CurrentIndex(), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"close"}));
  form.DrainQueue();
  EXPECT_EQ(calls, (std::vector<std::string>{"close", "change 2"}));
}

TEST_F(SelectorTest, ClosingWithoutAPickRaisesCloseOnly) {
  struct Case {
    const char* name;
    std::function<void(SelectorTest&)> close;
  };
  const std::vector<Case> cases = {
      {"Esc",
       [](SelectorTest& t) {
         t.form.InputKeyDown(Key::Escape);
         t.form.InputCharacter(27);  // what the key types still reaches the control
       }},
      {"F4", [](SelectorTest& t) { t.form.InputKeyDown(Key::F4); }},
      {"Alt+Up", [](SelectorTest& t) { t.form.InputKeyDown(Key::Up, kModifierAlt); }},
      {"click on the face", [](SelectorTest& t) { t.Click(t.FacePoint()); }},
      {"click outside",
       [](SelectorTest& t) {
         t.Click({150, 200});
       }},
      {"right press outside",
       [](SelectorTest& t) {
         t.form.InputMouseDown(MouseButton::Right, {5, 5});
       }},
      {"pick of the current item", [](SelectorTest& t) { t.Click(t.ItemPoint(1)); }},
      {"focus moved away", [](SelectorTest& t) { t.form.SetFocusTo(nullptr); }},
      {"another window activated", [](SelectorTest& t) { t.form.InputWindowDeactivated(); }},
  };
  Fill(4);
  RecordingFormHost host;  // what the backend hears: it holds the pointer in between
  ScopedFormHost hosted(form, host);
  std::vector<bool>& popupChanges = host.popups;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    selector->SetCurrentIndex(1);
    calls.clear();
    popupChanges.clear();
    form.SetFocusTo(selector);
    form.InputKeyDown(Key::Down, kModifierAlt);
    ASSERT_TRUE(selector->IsOpen());
    EXPECT_EQ(popupChanges, std::vector<bool>{true});
    form.InputPointerMove(ItemPoint(2));  // the list's focus moves, the current item doesn't
    c.close(*this);
    form.DrainQueue();
    EXPECT_FALSE(selector->IsOpen());
    EXPECT_EQ(form.PopupOwner(), nullptr);
    EXPECT_EQ(selector->CurrentIndex(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"close"}));
    EXPECT_EQ(popupChanges, (std::vector<bool>{true, false}));
  }
}

// In the open list the keys move the current item with the list's focus,
// each change posted as on the closed face, and the face follows at once;
// the pointer moves the list's focus only. Every way of closing keeps what
// the keys chose; Enter picks the item holding the list's focus.
TEST_F(SelectorTest, KeysInTheOpenListChangeTheCurrentItemAtOnce) {
  Fill(12);
  form.SetFocusTo(selector);
  std::vector<std::vector<Color>> faces;  // the closed face showing each item
  for (int i = 0; i < selector->ItemCount(); ++i) {
    selector->SetCurrentIndex(i);
    faces.push_back(FaceField());
  }
  selector->SetCurrentIndex(1);
  auto key = [this](Key k, unsigned modifiers = 0) { return [=] { form.InputKeyDown(k, modifiers); }; };
  auto pointer = [this](int item) { return [=] { form.InputPointerMove(ItemPoint(item)); }; };
  using Calls = std::vector<std::string>;
  struct Step {
    const char* name;
    std::function<void()> input;
    bool open;
    int current;
    int hot;  // while open
    Calls calls;
  };
  const std::vector<Step> steps = {
      {"F4 opens", key(Key::F4), true, 1, 1, {}},
      {"Down", key(Key::Down), true, 2, 2, {"change 2"}},
      {"Down again", key(Key::Down), true, 3, 3, {"change 3"}},
      {"Up", key(Key::Up), true, 2, 2, {"change 2"}},
      {"Alt+Up closes on it", key(Key::Up, kModifierAlt), false, 2, -1, {"close"}},
      {"Alt+Down opens", key(Key::Down, kModifierAlt), true, 2, 2, {}},
      {"End", key(Key::End), true, 11, 11, {"change 11"}},
      {"End again changes nothing", key(Key::End), true, 11, 11, {}},
      {"Home", key(Key::Home), true, 0, 0, {"change 0"}},
      {"Page Down", key(Key::PageDown), true, 9, 9, {"change 9"}},
      {"a character", [this] { form.InputCharacter('c'); }, true, 2, 2, {"change 2"}},
      {"the pointer moves the list's focus only", pointer(5), true, 2, 5, {}},
      {"Down goes on from the item under the pointer", key(Key::Down), true, 6, 6, {"change 6"}},
      {"F4 closes on it", key(Key::F4), false, 6, -1, {"close"}},
      {"F4 opens again", key(Key::F4), true, 6, 6, {}},
      {"the pointer", pointer(8), true, 6, 8, {}},
      {"Enter picks the item under the pointer", key(Key::Enter), false, 8, -1, {"close", "change 8"}},
      {"Alt+Down", key(Key::Down, kModifierAlt), true, 8, 8, {}},
      {"Down", key(Key::Down), true, 9, 9, {"change 9"}},
      {"Esc closes on it",
       [this] {
         form.InputKeyDown(Key::Escape);
         form.InputCharacter(27);
       },
       false,
       9,
       -1,
       {"close"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    calls.clear();
    s.input();
    form.DrainQueue();
    EXPECT_EQ(selector->IsOpen(), s.open);
    EXPECT_EQ(selector->CurrentIndex(), s.current);
    if (s.open) {
      EXPECT_EQ(selector->HotItem(), s.hot);
    }
    EXPECT_EQ(calls, s.calls);
    EXPECT_TRUE(FaceField() == faces[static_cast<std::size_t>(s.current)]);
  }
}

TEST_F(SelectorTest, MovingTheListsFocusRedrawsOldThenNewInThePlatformsOrder) {
  Fill(4);
  Click(FacePoint());
  form.ScreenPicture();
  ASSERT_EQ(selector->HotItem(), 0);
  drawn.clear();
  form.InputPointerMove(ItemPoint(2));
  PaintOpenList();
  const std::vector<Drawn> mouseMove = {
      {0, kDrawFocus, false}, {0, kDrawSelect, false}, {2, kDrawSelect, false}, {2, kDrawFocus, false}};
  EXPECT_EQ(drawn, mouseMove);
  drawn.clear();
  form.InputKeyDown(Key::Up);
  PaintOpenList();
  const std::vector<Drawn> keyUp = {
      {2, kDrawFocus, false}, {2, kDrawSelect, false}, {1, kDrawSelect, false}, {1, kDrawFocus, false}};
  EXPECT_EQ(drawn, keyUp);
}

TEST_F(SelectorTest, TheFaceIsAlwaysDrawnEntireWithNoBrush) {
  Fill(2);
  selector->onDrawItem = [this](DropDownSelector&, DrawItemRequest& r) {
    drawn.push_back({r.itemIndex, r.action, (r.state & kStateComboBoxEdit) != 0});
    EXPECT_FALSE(r.canvas.Brush().has_value());
    EXPECT_EQ(r.canvas.TextColor(), kFaceText);
    EXPECT_EQ(r.canvas.GetBackgroundMode(), BackgroundMode::Transparent);
    EXPECT_EQ(r.itemRect, (Rect{2, 2, 100, 15}));
  };
  form.SetFocusTo(selector);
  form.ComposeIfNeeded();
  EXPECT_EQ(drawn, (std::vector<Drawn>{{0, kDrawEntire, true}}));
}

TEST_F(SelectorTest, KeysAndCharactersOnTheClosedSelectorChangeTheCurrentItem) {
  struct Step {
    Key key;
    unsigned modifiers;
    std::uint32_t character;  // 0: the key alone
    int current;
    bool change;
  };
  // Items: alpha beta Bravo gamma delta epsilon, then two Cyrillic names
  // (Windows-1251) starting with capital Ya and small yo; a page is the items
  // the dropped list shows, less one. Typed letters match either case.
  const std::vector<Step> steps = {
      {Key::Down, 0, 0, 1, true},      {Key::Up, 0, 0, 0, true},        {Key::Up, 0, 0, 0, false},
      {Key::End, 0, 0, 7, true},       {Key::Down, 0, 0, 7, false},     {Key::Home, 0, 0, 0, true},
      {Key::PageDown, 0, 0, 7, true},  {Key::PageUp, 0, 0, 0, true},    {Key::Other, 0, 'b', 1, true},
      {Key::Other, 0, 'B', 2, true},   {Key::Other, 0, 'b', 1, true},   {Key::Other, 0, 'z', 1, false},
      {Key::Other, 0, 'G', 3, true},   {Key::Other, 0, 0x44F, 6, true}, {Key::Other, 0, 0x42F, 6, false},
      {Key::Other, 0, 0x401, 7, true},
  };
  selector->Clear();
  for (const char* item : {"alpha", "beta", "Bravo", "gamma", "delta", "epsilon", "\xDF\xED\xE2\xE0\xF0\xFC",
                           "\xB8\xEB\xEA\xE0"}) {
    selector->AddItem(item);
  }
  form.SetFocusTo(selector);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    const Step& s = steps[i];
    calls.clear();
    if (s.character != 0) {
      form.InputCharacter(s.character);
    } else {
      form.InputKeyDown(s.key, s.modifiers);
    }
    EXPECT_TRUE(calls.empty());  // posted, not yet run
    form.DrainQueue();
    EXPECT_EQ(selector->CurrentIndex(), s.current);
    EXPECT_EQ(calls, s.change ? std::vector<std::string>{"change " + std::to_string(s.current)}
                              : std::vector<std::string>{});
    EXPECT_FALSE(selector->IsOpen());
  }
}

TEST_F(SelectorTest, ThreeWaysToOpen) {
  Fill(3);
  form.SetFocusTo(selector);
  form.InputKeyDown(Key::F4);
  EXPECT_TRUE(selector->IsOpen());
  selector->Close();
  form.InputKeyDown(Key::Down, kModifierAlt);
  EXPECT_TRUE(selector->IsOpen());
  selector->Close();
  form.SetFocusTo(nullptr);
  form.InputMouseDown(MouseButton::Left, {124, 18});  // the button
  EXPECT_TRUE(selector->IsOpen());
  EXPECT_EQ(form.Focused(), selector);
}

TEST_F(SelectorTest, PressingOnTheFaceAndReleasingOnAnItemPicksIt) {
  Fill(3);
  form.InputMouseDown(MouseButton::Left, FacePoint());
  form.InputPointerMove(ItemPoint(1));
  form.InputMouseUp(MouseButton::Left, ItemPoint(1));
  form.DrainQueue();
  EXPECT_EQ(calls, (std::vector<std::string>{"close", "change 1"}));
}

// The press that opened the list, still held and moved about on the face,
// leaves the list as it opened: the face is neither above nor below the
// items for the list to run on by itself, whichever side the list dropped
// to. Moved into the list, the focus follows; released there, it picks.
TEST_F(SelectorTest, AButtonHeldOnTheFaceAfterOpeningMovesNothing) {
  RecordingFormHost host;
  ScopedFormHost hosted(form, host);
  std::uint32_t& now = host.nowMs;
  Fill(20);
  for (int faceTop : {10, 200}) {  // the list drops below, then above
    SCOPED_TRACE(faceTop);
    selector->SetBounds({10, faceTop, 120, 17});
    selector->SetCurrentIndex(8);
    calls.clear();
    const Point face{40, faceTop + 8};
    form.InputMouseDown(MouseButton::Left, face);
    ASSERT_TRUE(selector->IsOpen());
    ASSERT_EQ(selector->ListBoundsInWindow().y > faceTop, faceTop == 10);
    const int top = selector->TopItem();
    for (Point on : {Point{face.x + 1, face.y}, Point{face.x + 60, faceTop + 1}, Point{12, faceTop + 17}}) {
      form.InputPointerMove(on);
      now += 500;
      form.InputTimers();
      EXPECT_EQ(selector->HotItem(), 8);
      EXPECT_EQ(selector->TopItem(), top);
      EXPECT_FALSE(form.NextTimerDue());
    }
    form.InputPointerMove(ItemPoint(9));
    EXPECT_EQ(selector->HotItem(), 9);
    form.InputMouseUp(MouseButton::Left, ItemPoint(9));
    form.DrainQueue();
    EXPECT_EQ(selector->CurrentIndex(), 9);
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "change 9"}));
  }
}

// Twelve items in a list with room for ten: the list's focus, the wheel and
// the scroll bar's arrows and track move the first item shown.
TEST_F(SelectorTest, TheOpenListScrollsToItsFocusedItem) {
  Fill(12);
  form.SetFocusTo(selector);
  form.InputKeyDown(Key::F4);
  Rect list = selector->ListBoundsInWindow();
  Point downArrow{list.Right() - 9, list.Bottom() - 5}, upArrow{list.Right() - 9, list.y + 5};
  Point trackLow{list.Right() - 9, list.Bottom() - 30};
  struct Step {
    std::function<void()> input;
    int hot;
    int top;
  };
  const std::vector<Step> steps = {
      {[&] { form.InputKeyDown(Key::End); }, 11, 2},
      {[&] { form.InputKeyDown(Key::Home); }, 0, 0},
      {[&] { form.InputWheel(ItemPoint(0), -1); }, 0, 2},
      {[&] { form.InputWheel(ItemPoint(0), 1); }, 0, 0},
      {[&] { Click(downArrow); }, 0, 1},
      {[&] { Click(upArrow); }, 0, 0},
      {[&] { Click(trackLow); }, 0, 2},
      {[&] { form.InputKeyDown(Key::PageDown); }, 9, 2},
      {[&] { form.InputKeyDown(Key::PageUp); }, 0, 0},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    steps[i].input();
    EXPECT_TRUE(selector->IsOpen());
    EXPECT_EQ(selector->HotItem(), steps[i].hot);
    EXPECT_EQ(selector->TopItem(), steps[i].top);
  }
  form.DrainQueue();  // the four keys changed the current item, the wheel and the bar did not
  EXPECT_EQ(calls, std::vector<std::string>(4, "change 0"));
}

constexpr unsigned kHot = kStateSelected | kStateFocus;

// A whole drawing of a list of twelve items with room for ten and a part of
// the eleventh: each item shown "entire", then the focus on the hot item
// when it is shown.
std::vector<ListDrawStep> Whole(int top, int hot) {
  std::vector<ListDrawStep> steps;
  for (int i = top; i < std::min(12, top + 11); ++i) steps.push_back({i, kDrawEntire, i == hot ? kHot : 0u});
  if (hot >= top && hot < top + 11) steps.push_back({hot, kDrawFocus, kHot});
  return steps;
}

// The hot item moves: the old one loses the focus, then the new one gets it.
std::vector<ListDrawStep> HotMove(int from, int to) {
  return {{from, kDrawFocus, kStateSelected},
          {from, kDrawSelect, 0},
          {to, kDrawSelect, kStateSelected},
          {to, kDrawFocus, kHot}};
}

// The open list's behaviour without pixels: each input changes the hot and
// the top item and records what the list must show; the draw handler runs
// only when the list is painted, and then exactly as recorded.
TEST_F(SelectorTest, TheOpenListRecordsItsDrawRequestsAndSendsThemWhenPainted) {
  Fill(12);
  selector->SetCurrentIndex(11);
  form.SetFocusTo(selector);
  form.ComposeIfNeeded();
  drawn.clear();
  Rect list;  // known once the list is open
  auto bar = [&](int fromBottom) { return Point{list.Right() - 9, list.Bottom() - fromBottom}; };
  struct Step {
    const char* name;
    std::function<void()> input;
    int hot;
    int top;
    bool whole;
    std::vector<ListDrawStep> recorded;
  };
  const std::vector<Step> steps = {
      {"F4 opens on the current item", [&] { form.InputKeyDown(Key::F4); }, 11, 2, true, Whole(2, 11)},
      {"Up", [&] { form.InputKeyDown(Key::Up); }, 10, 2, false, HotMove(11, 10)},
      {"Home scrolls", [&] { form.InputKeyDown(Key::Home); }, 0, 0, true, Whole(0, 0)},
      {"the wheel scrolls the hot item away", [&] { form.InputWheel(ItemPoint(0), -1); }, 0, 2, true,
       Whole(2, 0)},
      {"the pointer, from a hot item out of view",
       [&] { form.InputPointerMove(ItemPoint(4)); },
       4,
       2,
       false,
       {{4, kDrawSelect, kStateSelected}, {4, kDrawFocus, kHot}}},
      {"the pointer over the same item", [&] { form.InputPointerMove(ItemPoint(4)); }, 4, 2, false, {}},
      {"the pointer", [&] { form.InputPointerMove(ItemPoint(3)); }, 3, 2, false, HotMove(4, 3)},
      {"the up arrow pressed", [&] { form.InputMouseDown(MouseButton::Left, bar(list.height - 5)); }, 3, 1,
       true, Whole(1, 3)},
      {"the pointer while the arrow is held", [&] { form.InputPointerMove(ItemPoint(6)); }, 3, 1, false, {}},
      {"the arrow released", [&] { form.InputMouseUp(MouseButton::Left, bar(list.height - 5)); }, 3, 1, true,
       Whole(1, 3)},
      {"a character", [&] { form.InputCharacter('a'); }, 0, 0, true, Whole(0, 0)},
      {"the thumb dragged down",
       [&] {
         form.InputMouseDown(MouseButton::Left, bar(list.height - 20));
         form.InputPointerMove(bar(-20));
       },
       0, 2, true, Whole(2, 0)},
      {"the thumb dragged more than two bar widths below the list: back where it began",
       [&] { form.InputPointerMove(bar(-40)); }, 0, 0, true, Whole(0, 0)},
      {"the pointer back within reach", [&] { form.InputPointerMove(bar(-20)); }, 0, 2, true, Whole(2, 0)},
      {"the thumb released", [&] { form.InputMouseUp(MouseButton::Left, bar(-20)); }, 0, 2, true,
       Whole(2, 0)},
      {"End",
       [&] { form.InputKeyDown(Key::End); },
       11,
       2,
       false,
       {{11, kDrawSelect, kStateSelected}, {11, kDrawFocus, kHot}}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.input();
    list = selector->ListBoundsInWindow();
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(selector->HotItem(), s.hot);
    EXPECT_EQ(selector->TopItem(), s.top);
    EXPECT_EQ(selector->ListDrawnWhole(), s.whole);
    EXPECT_EQ(selector->ListDrawSteps(), s.recorded);
    PaintOpenList();
    std::vector<Drawn> sent;
    for (const ListDrawStep& r : s.recorded) sent.push_back({r.itemIndex, r.action, false});
    EXPECT_EQ(drawn, sent);
    EXPECT_TRUE(selector->ListDrawSteps().empty());
    EXPECT_FALSE(selector->ListDrawnWhole());
    drawn.clear();
  }
  EXPECT_EQ(selector->CurrentIndex(), 11);
}

// Requests recorded before a painting all reach the program, in order, and
// a whole drawing replaces what came before it; closing forgets them all.
TEST_F(SelectorTest, RequestsWaitForThePaintingInOrderAndClosingDropsThem) {
  Fill(12);
  form.SetFocusTo(selector);
  form.InputKeyDown(Key::F4);
  PaintOpenList();
  form.InputKeyDown(Key::Down);
  form.InputKeyDown(Key::Down);
  std::vector<ListDrawStep> twoMoves = HotMove(0, 1);
  for (const ListDrawStep& s : HotMove(1, 2)) twoMoves.push_back(s);
  EXPECT_FALSE(selector->ListDrawnWhole());
  EXPECT_EQ(selector->ListDrawSteps(), twoMoves);
  form.InputWheel(ItemPoint(0), -1);
  form.InputKeyDown(Key::Down);
  std::vector<ListDrawStep> scrolledThenMoved = Whole(2, 2);
  for (const ListDrawStep& s : HotMove(2, 3)) scrolledThenMoved.push_back(s);
  EXPECT_TRUE(selector->ListDrawnWhole());
  EXPECT_EQ(selector->ListDrawSteps(), scrolledThenMoved);
  form.InputKeyDown(Key::Enter);
  EXPECT_FALSE(selector->IsOpen());
  EXPECT_FALSE(selector->ListDrawnWhole());
  EXPECT_TRUE(selector->ListDrawSteps().empty());
  form.DrainQueue();
  // Each key's change was posted; they run after the close, and see the item it left.
  EXPECT_EQ(calls, (std::vector<std::string>{"close", "change 3", "change 3", "change 3"}));
}

TEST_F(SelectorTest, TheFaceIsTransparentAndTheOpenListOnlyOnTheScreen) {
  Fill(3);
  // A later control where the list drops down: the list still covers it.
  Panel& later = panel->AddChild<Panel>(Rect{10, 40, 120, 60});
  later.onPaint = [](Control& c, Canvas& canvas) {
    canvas.FillRect({0, 0, c.Bounds().width, c.Bounds().height}, Rgb(255, 0, 0));
  };
  const Picture& composed = form.ScreenPicture();
  EXPECT_EQ(composed.PixelAt(92, 19), kParentColour);                 // the field, right of the text
  EXPECT_EQ(composed.PixelAt(10, 10), system_colors::kButtonShadow);  // the sunken edge
  EXPECT_EQ(composed.PixelAt(11, 11), system_colors::kButtonDarkShadow);

  Click(FacePoint());
  form.InputPointerMove(ItemPoint(1));
  Point blankOfItem0{100, ItemPoint(0).y};
  Point blankOfItem1{100, ItemPoint(1).y};
  const Picture& screen = form.ScreenPicture();
  EXPECT_EQ(screen.PixelAt(blankOfItem0.x, blankOfItem0.y), system_colors::kWindow);
  EXPECT_EQ(screen.PixelAt(blankOfItem1.x, blankOfItem1.y), Rgb(0, 0, 0));  // inverted white
  EXPECT_EQ(screen.PixelAt(10, 29), system_colors::kWindowText);            // the list's frame
  EXPECT_EQ(form.ComposedPicture().PixelAt(blankOfItem0.x, blankOfItem0.y), kParentColour);
  EXPECT_EQ(screen.PixelAt(100, ItemPoint(2).y), system_colors::kWindow);  // over the later control
  EXPECT_EQ(form.ComposedPicture().PixelAt(100, ItemPoint(2).y), Rgb(255, 0, 0));
}

// The open list's held press on a fake clock: its down arrow repeats while
// held, a drag below the list moves the hot item on by itself, and neither
// keeps a timer once released.
TEST_F(SelectorTest, TheOpenListsHeldArrowAndDragBelowGoOnWithTime) {
  RecordingFormHost host;
  ScopedFormHost hosted(form, host);
  std::uint32_t& now = host.nowMs;
  Fill(20);
  selector->SetCurrentIndex(0);
  form.SetFocusTo(selector);
  form.InputKeyDown(Key::F4);
  const Rect list = selector->ListBoundsInWindow();
  const Point downArrow{list.Right() - 9, list.Bottom() - 5};
  form.InputMouseDown(MouseButton::Left, downArrow);
  EXPECT_EQ(selector->TopItem(), 1);
  for (std::uint32_t t : {ListCore::kRepeatDelayMs, ListCore::kRepeatDelayMs + ListCore::kRepeatIntervalMs}) {
    now = t;
    form.InputTimers();
  }
  EXPECT_EQ(selector->TopItem(), 3);
  form.InputMouseUp(MouseButton::Left, downArrow);
  EXPECT_FALSE(form.NextTimerDue());

  form.InputMouseDown(MouseButton::Left, ItemPoint(5));
  EXPECT_EQ(selector->HotItem(), 5);
  form.InputPointerMove({list.x + 40, list.Bottom() + 3});  // just below the list: the next item at once
  const int first = selector->HotItem();
  EXPECT_GT(first, 5);
  now += ListCore::kAutoScrollMs;
  form.InputTimers();
  EXPECT_EQ(selector->HotItem(), first + 1);
  EXPECT_TRUE(selector->IsOpen());
  form.InputMouseUp(MouseButton::Left, {list.x + 40, list.Bottom() + 3});  // released outside: no pick
  EXPECT_TRUE(selector->IsOpen());
  EXPECT_FALSE(form.NextTimerDue());
  EXPECT_EQ(selector->CurrentIndex(), 0);
}

}  // namespace
}  // namespace toolkit
