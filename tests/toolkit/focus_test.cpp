// SPDX-License-Identifier: MIT
// Focus and the Tab cycle: creation order with wrap, Shift backwards, hidden
// and disabled controls skipped, Ctrl/Alt+Tab leaving the focus alone, the
// Tab swallowed, other keys staying with the focused control.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/controls/form.h"

namespace toolkit {
namespace {

class FocusBox : public Control {
 public:
  FocusBox(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  bool TakesFocus() const override { return true; }
  void FocusChanged(FocusChange change) override {
    log_.push_back(name_ + (change == FocusChange::Gained ? " gained" : " lost"));
    if (change == FocusChange::Lost && onLost) onLost();
  }
  std::function<void()> onLost;
  void HandleEvent(const Event& event) override {
    if (event.kind == EventKind::KeyDown) log_.push_back(name_ + " key " + std::to_string(int(event.key)));
    if (event.kind == EventKind::Character)
      log_.push_back(name_ + " char " + std::to_string(event.character));
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

// a and b on the first panel, c on the second; the panels never take the focus.
class FocusTest : public ::testing::Test {
 protected:
  FocusTest() {
    auto& top = form.AddChild<Panel>({0, 0, 100, 50});
    a = &top.AddChild<FocusBox>({0, 0, 10, 10}, "a", log);
    bottom = &form.AddChild<Panel>({0, 50, 100, 50});
    c = &bottom->AddChild<FocusBox>({0, 0, 10, 10}, "c", log);
    b = &top.AddChild<FocusBox>({20, 0, 10, 10}, "b", log);  // created after c
  }
  Control* AfterTab(Control* from, unsigned modifiers) {
    form.SetFocusTo(from);
    form.InputKeyDown(Key::Tab, modifiers);
    return form.Focused();
  }

  std::vector<std::string> log;
  Form form{{100, 100}};
  FocusBox* a;
  FocusBox* b;
  FocusBox* c;
  Panel* bottom;
};

TEST_F(FocusTest, TabFollowsCreationOrderAndWraps) {
  struct Case {
    Control* from;
    unsigned modifiers;
    Control* to;
  } cases[] = {
      {a, 0, c},  // c was created before b
      {c, 0, b},
      {b, 0, a},               // wraps at the end
      {a, kModifierShift, b},  // wraps at the start
      {b, kModifierShift, c},
      {nullptr, 0, a},
      {nullptr, kModifierShift, b},
      {a, kModifierCtrl, a},  // Ctrl+Tab leaves the focus alone
      {a, kModifierAlt, a},   // and so does Alt+Tab
      {a, kModifierCtrl | kModifierShift, a},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << (k.from ? k.from->CreationIndex() : -1) << " mods " << k.modifiers);
    EXPECT_EQ(AfterTab(k.from, k.modifiers), k.to);
  }
}

TEST_F(FocusTest, HiddenDisabledOrInsideAHiddenParentIsSkipped) {
  c->SetEnabled(false);
  EXPECT_EQ(AfterTab(a, 0), b);
  c->SetEnabled(true);
  bottom->SetVisible(false);
  EXPECT_EQ(AfterTab(a, 0), b);
  EXPECT_EQ(AfterTab(a, kModifierShift), b);
  bottom->SetVisible(true);
  b->SetVisible(false);
  EXPECT_EQ(AfterTab(c, 0), a);
  // From a control that has itself left the cycle, the next one in creation order.
  a->SetVisible(false);
  EXPECT_EQ(AfterTab(a, 0), c);
}

TEST_F(FocusTest, TheTabKeyAndItsCharacterAreSwallowedCtrlTabIsNot) {
  form.SetFocusTo(a);
  log.clear();
  form.InputKeyDown(Key::Tab);
  form.InputCharacter('\t');
  form.InputKeyDown(Key::Tab, kModifierCtrl);
  form.InputCharacter('\t');  // no Tab moved the focus just before: it is typed
  EXPECT_EQ(log, (std::vector<std::string>{"a lost", "c gained", "c key 1", "c char 9"}));
}

TEST_F(FocusTest, ArrowsAndCharactersStayWithTheFocusedControl) {
  form.SetFocusTo(b);
  log.clear();
  form.InputKeyDown(Key::Down);
  form.InputKeyDown(Key::Right, kModifierShift);
  form.InputCharacter(27);
  EXPECT_EQ(form.Focused(), b);
  EXPECT_EQ(log, (std::vector<std::string>{"b key 5", "b key 7", "b char 27"}));
}

TEST_F(FocusTest, SetFocusToTellsBothSidesAndRepaints) {
  form.SetFocusTo(a);
  form.ComposeIfNeeded();
  log.clear();
  c->SetFocus();
  EXPECT_TRUE(form.NeedsComposition());
  EXPECT_TRUE(c->HasFocus());
  EXPECT_FALSE(a->HasFocus());
  form.SetFocusTo(c);  // already there: nothing
  EXPECT_EQ(log, (std::vector<std::string>{"a lost", "c gained"}));
}

// As a selector closing its list on losing the focus hands it to the list.
TEST_F(FocusTest, AMoveMadeByTheLosingSideStands) {
  form.SetFocusTo(a);
  a->onLost = [this] { form.SetFocusTo(b); };
  log.clear();
  form.InputKeyDown(Key::Tab);  // towards c
  EXPECT_EQ(form.Focused(), b);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "b gained");
  EXPECT_EQ(std::count(log.begin(), log.end(), "c gained"), 0);
}

TEST_F(FocusTest, AFilterThatHandlesTheTabKeepsTheFocus) {
  form.SetFocusTo(a);
  form.messageFilter = [](Control&, const Event& e) { return e.kind == EventKind::KeyDown; };
  form.InputKeyDown(Key::Tab);
  EXPECT_EQ(form.Focused(), a);
}

TEST(FocusWithoutControlsTest, KeysGoToTheFormAndTabDoesNothing) {
  Form form({10, 10});
  std::vector<const Control*> targets;
  form.messageFilter = [&](Control& target, const Event&) {
    targets.push_back(&target);
    return false;
  };
  form.InputKeyDown(Key::Tab);
  form.InputCharacter('x');
  EXPECT_EQ(form.Focused(), nullptr);
  EXPECT_EQ(targets, (std::vector<const Control*>{&form, &form}));
}

}  // namespace
}  // namespace toolkit
