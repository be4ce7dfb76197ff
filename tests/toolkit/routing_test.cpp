// SPDX-License-Identifier: MIT
// Pointer routing: creation order over paint order, the deepest control,
// leave reported once, double-clicks, capture and pop-ups, the cursor, and
// the message filter seeing every event first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/controls/form.h"
#include "toolkit/controls/recording_form_host.h"
#include "toolkit/desktop/desktop_services.h"

namespace toolkit {
namespace {

// The returned words become part of the log lines that the tests compare as text, so changing one
// here breaks the expectations that spell it out.
const char* KindName(EventKind kind) {
  switch (kind) {
    case EventKind::MouseDown:
      return "Down";
    case EventKind::MouseUp:
      return "Up";
    case EventKind::DoubleClick:
      return "Double";
    case EventKind::PointerMove:
      return "Move";
    case EventKind::PointerLeave:
      return "Leave";
    case EventKind::Wheel:
      return "Wheel";
    case EventKind::KeyDown:
      return "Key";
    case EventKind::Character:
      return "Char";
    case EventKind::Timer:
      return "Timer";
  }
  // The switch has no default label, so a compiler that checks enum switches can point out a kind
  // added later; such a kind would be logged as "?".
  return "?";
}

// Records what reaches each control, in its own coordinates.
class Probe : public Control {
 public:
  Probe(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void HandleEvent(const Event& event) override {
    std::string line = name_ + " " + KindName(event.kind);
    // A leave is logged without a position, as in "inner Leave"; every other kind gets one, as in
    // "inner Down 5,7".
    if (event.kind != EventKind::PointerLeave) {
      line += " " + std::to_string(event.position.x) + "," + std::to_string(event.position.y);
    }
    log_.push_back(line);
  }

 private:
  std::string name_;
  // A reference, so that several probes can append to one vector and the order of events across
  // controls shows. The vector must outlive the probe.
  std::vector<std::string>& log_;
};

// Window 200 x 100. first (0,0 100x100) holds inner (10,10 20x20); second
// (50,0 100x100) is created later and painted over first where they overlap.
class RoutingTest : public ::testing::Test {
 protected:
  RoutingTest() {
    // The order of these calls is part of the test: first must be created before second to win the
    // overlap from x 50 to 100.
    first = &form.AddChild<Probe>({0, 0, 100, 100}, "first", log);
    inner = &first->AddChild<Probe>({10, 10, 20, 20}, "inner", log);
    second = &form.AddChild<Probe>({50, 0, 100, 100}, "second", log);
  }
  // Returns the name in front of " Move " in the log, so "inner Move 5,5" gives "inner". The log
  // is cleared first, which keeps earlier moves out of the answer.
  std::string ReceiverOfMove(Point p) {
    log.clear();
    form.InputPointerMove(p);
    // The control being left may log its Leave ahead of the Move, so the first line can't simply
    // be taken as the receiver's.
    for (const auto& line : log) {
      if (line.find(" Move ") != std::string::npos) return line.substr(0, line.find(' '));
    }
    // The form itself logs nothing here, so its name stands for no probe having seen the move.
    return "form";
  }

  // Declared before form, so it is destroyed after it and the probes' references stay valid for as
  // long as the form lives.
  std::vector<std::string> log;
  Form form{{200, 100}};
  Probe* first;
  Probe* inner;
  Probe* second;
};

TEST_F(RoutingTest, PointerGoesToTheEarliestCreatedDeepestControl) {
  struct Case {
    Point at;
    const char* receiver;
  } cases[] = {
      {{5, 5}, "first"},      // only first
      {{15, 15}, "inner"},    // a child beats its parent
      {{60, 50}, "first"},    // overlap: created first wins over painted last
      {{120, 50}, "second"},  // only second
      {{170, 50}, "form"},    // no child
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.receiver);
    EXPECT_EQ(ReceiverOfMove(c.at), c.receiver);
  }
}

TEST_F(RoutingTest, HiddenOrDisabledControlsDontTakeThePointer) {
  first->SetVisible(false);
  EXPECT_EQ(ReceiverOfMove({60, 50}), "second");
  EXPECT_EQ(ReceiverOfMove({15, 15}), "form");  // inner hides with its parent
  // Made visible again first, so that being disabled is the only reason left for the pointer to
  // pass first by.
  first->SetVisible(true);
  first->SetEnabled(false);
  EXPECT_EQ(ReceiverOfMove({60, 50}), "second");
}

TEST_F(RoutingTest, PositionsArriveInTheReceiversCoordinates) {
  // inner starts at 10,10, so 15,17 arrives as 5,7; second starts at 50,0, so 120,9 arrives as
  // 70,9. A press or release also marks its receiver as under the pointer, hence the Leave lines
  // without any move.
  form.InputMouseDown(MouseButton::Left, {15, 17});
  form.InputMouseUp(MouseButton::Right, {120, 9});
  form.InputWheel({61, 2}, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"inner Down 5,7", "inner Leave", "second Up 70,9", "second Leave",
                                           "first Wheel 61,2"}));
}

TEST_F(RoutingTest, LeaveIsReportedOnceWhenThePointerMovesOn) {
  form.InputPointerMove({15, 15});
  form.InputPointerMove({16, 15});
  form.InputPointerMove({40, 40});  // onto first
  form.InputPointerMove({41, 40});
  form.InputPointerLeftWindow();
  // Nothing is under the pointer any more, so the second call must add no line.
  form.InputPointerLeftWindow();
  EXPECT_EQ(log, (std::vector<std::string>{"inner Move 5,5", "inner Move 6,5", "inner Leave",
                                           "first Move 40,40", "first Move 41,40", "first Leave"}));
}

TEST_F(RoutingTest, EveryEvenClickCountIsADoubleClickNeverAPress) {
  struct Case {
    int clickCount;
    const char* line;
  } cases[] = {
      {1, "inner Down 5,5"}, {2, "inner Double 5,5"}, {3, "inner Down 5,5"}, {4, "inner Double 5,5"}};
  // Puts the pointer on inner beforehand; the line this logs is dropped by the clear in the loop,
  // leaving one line for each press.
  form.InputPointerMove({15, 15});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clickCount);
    log.clear();
    form.InputMouseDown(MouseButton::Left, {15, 15}, c.clickCount);
    EXPECT_EQ(log, std::vector<std::string>{c.line});
  }
}

TEST_F(RoutingTest, CaptureAndPopupTakeEveryPointerEventEvenOutside) {
  // Positions stay relative to the capturing control and may go negative: -5,3 becomes -15,-7.
  // Although both points lie outside inner, its Leave appears only after the captured events.
  form.CaptureMouse(*inner);
  form.InputPointerMove({180, 90});
  form.InputMouseUp(MouseButton::Left, {-5, 3});
  form.ReleaseMouse();
  // The point 15,15 lies over inner, yet the pop-up's owner gets it as -35,15. Once the pop-up is
  // closed, the same press goes to inner again.
  form.OpenPopup(*second);
  form.InputMouseDown(MouseButton::Left, {15, 15});
  form.ClosePopup();
  form.InputMouseDown(MouseButton::Left, {15, 15});
  EXPECT_EQ(log, (std::vector<std::string>{"inner Move 170,80", "inner Up -15,-7", "inner Leave",
                                           "second Down -35,15", "second Leave", "inner Down 5,5"}));
}

TEST(HotAreaTest, LeftPressClicksOtherButtonsAndDoubleClicksDont) {
  Form form({50, 50});
  auto& area = form.AddChild<HotArea>({0, 0, 10, 10});
  std::vector<std::string> log;
  area.onClick = [&](Control&) { log.push_back("click"); };
  area.onMouseDown = [&](Control&, const Event& e) {
    // The button is logged as its number; the expected lines rely on Left being 1 and Right being
    // 2.
    log.push_back("down " + std::to_string(int(e.button)));
  };
  area.onPointerMove = [&](Control&, const Event&) { log.push_back("move"); };
  area.onPointerLeave = [&](Control&, const Event&) { log.push_back("leave"); };
  form.InputMouseDown(MouseButton::Right, {1, 1});
  form.InputMouseDown(MouseButton::Left, {1, 1});
  // The count of 2 makes this a double-click, which adds neither a "down" nor a "click" to the
  // expected log.
  form.InputMouseDown(MouseButton::Left, {1, 1}, 2);
  form.InputPointerMove({2, 2});
  form.InputPointerMove({20, 20});
  EXPECT_EQ(log, (std::vector<std::string>{"down 2", "down 1", "click", "move", "leave"}));
}

TEST(CursorTest, TheHostHearsOnlyChangesOfShape) {
  Form form({50, 50});
  RecordingFormHost host;
  // Declared last, so it is destroyed first, while the form and the host it was given both still
  // exist.
  ScopedFormHost hosted(form, host);
  form.AddChild<HotArea>({0, 0, 10, 10}).SetCursor(CursorShape::Hand);
  // Five moves give three reports: 2,2 keeps the hand set at 1,1 and 31,30 keeps the arrow set at
  // 30,30.
  for (Point p : {Point{1, 1}, Point{2, 2}, Point{30, 30}, Point{31, 30}, Point{3, 3}})
    form.InputPointerMove(p);
  EXPECT_EQ(host.cursors,
            (std::vector<CursorShape>{CursorShape::Hand, CursorShape::Arrow, CursorShape::Hand}));
}

// The filter sees each event with its target before the target does; a true
// answer keeps the event from the target.
TEST(MessageFilterTest, SeesEveryEventFirstAndAnAnswerOfHandledStopsIt) {
  struct Input {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing and get their
    // form as an argument.
    void (*send)(Form&);
    EventKind kind;
  } inputs[] = {
      {"down",
       [](Form& f) {
         f.InputMouseDown(MouseButton::Left, {1, 1});
       },
       EventKind::MouseDown},
      {"double",
       [](Form& f) {
         f.InputMouseDown(MouseButton::Left, {1, 1}, 2);
       },
       EventKind::DoubleClick},
      {"up",
       [](Form& f) {
         f.InputMouseUp(MouseButton::Left, {1, 1});
       },
       EventKind::MouseUp},
      {"wheel",
       [](Form& f) {
         f.InputWheel({1, 1}, -1);
       },
       EventKind::Wheel},
      {"key", [](Form& f) { f.InputKeyDown(Key::Escape); }, EventKind::KeyDown},
      {"char", [](Form& f) { f.InputCharacter(27); }, EventKind::Character},
  };
  for (bool handled : {false, true}) {
    for (const Input& input : inputs) {
      SCOPED_TRACE(std::string(input.name) + (handled ? " handled" : " passed"));
      std::vector<std::string> log;
      Form form({50, 50});
      auto& probe = form.AddChild<Probe>({0, 0, 10, 10}, "probe", log);
      // Keys and characters carry no position, so the probe needs the focus to be their target.
      form.SetFocusTo(&probe);
      // Done before the filter is set, so the pointer is already on the probe and the clear below
      // removes the line this leaves.
      form.InputPointerMove({1, 1});
      log.clear();
      form.messageFilter = [&](Control& target, const Event& event) {
        // Only the kind under test is logged, which keeps the line count exact; the answer below
        // still applies to every event.
        if (event.kind == input.kind)
          log.push_back(std::string("filter ") + (&target == &probe ? "probe" : "other"));
        return handled;
      };
      input.send(form);
      // An ASSERT, because the lines below index into the log: one line when the filter kept the
      // event, two when the probe got it as well.
      ASSERT_EQ(log.size(), handled ? 1u : 2u);
      EXPECT_EQ(log[0], "filter probe");
      if (!handled) {
        // rfind with position 0 tests for a prefix, so "probe Down 1,1" passes for "probe Down"
        // whatever position follows.
        EXPECT_EQ(log[1].rfind(std::string("probe ") + KindName(input.kind), 0), 0u) << log[1];
      }
    }
  }
}

TEST(MessageFilterTest, SeesLeaveAndEventsToTheFormToo) {
  Form form({50, 50});
  form.AddChild<HotArea>({0, 0, 10, 10});
  std::vector<std::string> seen;
  form.messageFilter = [&](Control& target, const Event& event) {
    // The form has one child, so any target other than the form is the area.
    seen.push_back(std::string(&target == &form ? "form " : "area ") + KindName(event.kind));
    return false;
  };
  form.InputPointerMove({1, 1});
  // One move gives two filter calls: the Leave for the area, then the Move for the form.
  form.InputPointerMove({30, 30});
  // No control was given the focus, so the character goes to the form itself.
  form.InputCharacter('a');
  EXPECT_EQ(seen, (std::vector<std::string>{"area Move", "area Leave", "form Move", "form Char"}));
}

}  // namespace
}  // namespace toolkit
