// SPDX-License-Identifier: MIT
// The run loop and the stand-in release after a move that every backend
// shares, run headless through the recording desktop and a scripted source:
// a burst of input costs one composition and one present, nothing is handled
// after the close (not even the rest of a batch handed over at once), the
// source is the form's host only while the run runs, a side channel hears of
// the first picture only once it is shown, and a move's taken release is
// heard once, at the move's start.
#include "toolkit/desktop/run_loop.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "toolkit/controls/form.h"
#include "toolkit/controls/recording_form_host.h"
#include "toolkit/desktop/desktop_services.h"
#include "toolkit/desktop/move_release.h"

namespace toolkit {
namespace {

class RunLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    area_.onMouseDown = [this](Control& control, const Event& event) {
      log_.push_back("down " + std::to_string(event.position.x));
      form_.CaptureMouse(control);
      form_.Post([this] { log_.push_back("posted"); });
      control.Invalidate();
    };
    area_.onMouseUp = [this](Control& control, const Event& event) {
      log_.push_back("up " + std::to_string(event.position.x));
      form_.ReleaseMouse();
      control.Invalidate();
    };
  }

  // One waiting event: a press (and its release) at x.
  static std::function<void(Form&)> Press(int x) {
    return [x](Form& form) { form.InputMouseDown(MouseButton::Left, {x, 5}); };
  }
  static std::function<void(Form&)> Release(int x) {
    return [x](Form& form) { form.InputMouseUp(MouseButton::Left, {x, 5}); };
  }

  Form form_{{40, 20}};
  Control& area_ = form_.AddChild<Control>({0, 0, 30, 20});
  RecordingDesktop desktop_;
  std::vector<std::string> log_;
};

TEST_F(RunLoopTest, EachBatchCostsOneCompositionAndOnePresentAndTheQueueRunsAfterEachEvent) {
  desktop_.inputBatches = {{Press(1), Release(2), Press(3)}, {}, {Release(4)}};
  desktop_.Run(form_);
  EXPECT_EQ(log_, (std::vector<std::string>{"down 1", "posted", "up 2", "down 3", "posted", "up 4"}));
  // The first picture at once, then one a batch that changed it.
  EXPECT_EQ(desktop_.calls,
            (std::vector<std::string>{"Run", "Present 40x20", "Present 40x20", "Present 40x20"}));
  EXPECT_EQ(form_.CompositionCount(), 3);
  EXPECT_FALSE(form_.CloseRequested());  // the batches ran out: the session ended
}

TEST_F(RunLoopTest, TheCloseRequestEndsTheRunBeforeAnythingElseIsHandledOrPresented) {
  auto close = [](Form& form) { form.PostClose(); };
  desktop_.inputBatches = {{Press(1), close, Release(2)}, {Press(3)}};
  desktop_.Run(form_);
  EXPECT_TRUE(form_.CloseRequested());
  EXPECT_EQ(log_, (std::vector<std::string>{"down 1", "posted"}));
  EXPECT_EQ(desktop_.calls, (std::vector<std::string>{"Run", "Present 40x20"}));
}

TEST_F(RunLoopTest, AMoveGivesTheFormOneStandInReleaseAtOnceAndTheRealOneIsDroppedOnce) {
  MoveRelease move;
  area_.onMouseDown = [&](Control& control, const Event&) {
    form_.CaptureMouse(control);
    form_.Post([&] { move.Started(form_, MouseButton::Left, {7, 8}); });  // as a backend's StartMove
  };
  form_.InputMouseDown(MouseButton::Left, {1, 1});
  EXPECT_TRUE(log_.empty());  // not from inside the handler that started the move
  form_.DrainQueue();
  EXPECT_EQ(log_, (std::vector<std::string>{"up 7"}));
  EXPECT_EQ(form_.MouseCapture(), nullptr);

  EXPECT_FALSE(move.Drops(MouseButton::Right));  // another button's release is the form's
  EXPECT_TRUE(move.Drops(MouseButton::Left));    // the real one, should it come
  EXPECT_FALSE(move.Drops(MouseButton::Left));   // and only it
  form_.DrainQueue();
  EXPECT_EQ(log_, (std::vector<std::string>{"up 7"}));  // no second stand-in
}

TEST_F(RunLoopTest, APressAfterAMoveMakesTheNextReleaseTheFormsOwn) {
  MoveRelease move;
  move.Started(form_, MouseButton::Middle, {2, 2});
  form_.DrainQueue();
  move.Pressed();  // the desktop kept the release; this press is a new one
  EXPECT_FALSE(move.Drops(MouseButton::Middle));
}

// A control that, while "held", asks to hear the time every 50 ms.
class Ticking : public Control {
 public:
  explicit Ticking(std::vector<std::string>& log) : log_(log) {}
  bool held = false;
  void HandleEvent(const Event& event) override {
    Form& form = *OwnerForm();
    if (event.kind == EventKind::MouseDown) held = true;
    if (event.kind == EventKind::MouseUp) held = false;
    if (event.kind == EventKind::Timer) {
      log_.push_back("tick " + std::to_string(form.Now()));
      Invalidate();
    }
    if (held) {
      if (!form.HasTimer(*this)) form.SetTimer(*this, form.Now() + 50);
    } else {
      form.KillTimer(*this);
    }
  }

 private:
  std::vector<std::string>& log_;
};

TEST_F(RunLoopTest, TheFormsTimersRunOnTheDesktopsClockOnlyWhileOneIsSet) {
  auto& ticking = form_.AddChild<Ticking>({30, 0, 10, 20}, log_);
  auto press = [](Form& form) { form.InputMouseDown(MouseButton::Left, {35, 5}); };
  auto release = [](Form& form) { form.InputMouseUp(MouseButton::Left, {35, 5}); };
  auto late = [this](Form&) { desktop_.nowMs += 20; };  // an event 20 ms into a wait
  desktop_.nowMs = 1000;
  desktop_.inputBatches = {{press}, {}, {late}, {}, {release}, {}, {}};
  desktop_.Run(form_);
  // Waits: until 1050 (tick), 1100 (tick), an event at 1120, until 1150
  // (tick), until 1200 (tick), then the release stops the timer: the last
  // waits are endless and the clock stays.
  EXPECT_EQ(log_, (std::vector<std::string>{"tick 1050", "tick 1100", "tick 1150", "tick 1200"}));
  EXPECT_EQ(desktop_.nowMs, 1200u);
  EXPECT_FALSE(form_.HasTimer(ticking));
}

TEST_F(RunLoopTest, TheSourceIsTheFormsHostWhileTheRunRunsThenTheFormerOneIsBack) {
  RecordingFormHost former;
  former.nowMs = 7;
  ScopedFormHost hosted(form_, former);
  area_.SetCursor(CursorShape::Hand);
  std::vector<std::uint32_t> times;
  desktop_.nowMs = 1000;
  desktop_.inputBatches = {{[&](Form& form) {
    times.push_back(form.Now());
    form.InputPointerMove({1, 1});  // over the area: the hand
  }}};
  desktop_.Run(form_);
  EXPECT_EQ(times, std::vector<std::uint32_t>{1000});
  EXPECT_EQ(desktop_.cursor, CursorShape::Hand);
  EXPECT_TRUE(former.cursors.empty());
  EXPECT_EQ(form_.Now(), 7u);
  form_.InputPointerMove({35, 5});  // off it: heard by the former host again
  EXPECT_EQ(former.cursors, std::vector<CursorShape>{CursorShape::Arrow});
}

TEST_F(RunLoopTest, ACloseAskedByATimerEndsTheRun) {
  auto& ticking = form_.AddChild<Ticking>({30, 0, 10, 20}, log_);
  form_.messageFilter = [this](Control&, const Event& event) {
    if (event.kind == EventKind::Timer) form_.PostClose();
    return false;
  };
  desktop_.inputBatches = {{[](Form& form) { form.InputMouseDown(MouseButton::Left, {35, 5}); }}, {}, {}};
  desktop_.Run(form_);
  EXPECT_TRUE(form_.CloseRequested());
  EXPECT_EQ(log_, (std::vector<std::string>{"tick 50"}));
  EXPECT_EQ(desktop_.inputBatches.size(), 2u);  // nothing more was handled
  EXPECT_TRUE(ticking.held);
}

// Batches of input handed over as a desktop that reads them together does
// (one Wayland dispatch, one Win32 dispatch with sent messages): each batch
// in a single HandleNext, each input through Form::Receive. The first
// picture counts as shown only after `shownAfterWaits` waits.
class BatchSource : public EventSource {
 public:
  BatchSource(Form& form, std::vector<std::string>& log) : form_(form), log_(log) {}
  std::deque<std::vector<std::function<void(Form&)>>> batches;
  int shownAfterWaits = 0;

  NextEvent HandleNext() override {
    if (batches.empty()) return NextEvent::SessionEnded;
    if (handed_) return NextEvent::NoneWaiting;
    handed_ = true;
    for (const auto& input : batches.front()) form_.Receive([&] { input(form_); });
    return NextEvent::Handled;
  }
  void Present(Form& form) override {
    form.ComposeIfNeeded();
    log_.push_back("present");
  }
  bool Wait(DescriptorRegistry&, std::optional<std::uint32_t>) override {
    log_.push_back("wait");
    ++waits_;
    batches.pop_front();
    handed_ = false;
    return !batches.empty();
  }
  bool PictureShown() const override { return waits_ >= shownAfterWaits; }

 private:
  Form& form_;
  std::vector<std::string>& log_;
  bool handed_ = false;
  int waits_ = 0;
};

class NoticedSide : public SideChannel {
 public:
  explicit NoticedSide(std::vector<std::string>& log) : log_(log) {}
  void FirstPictureShown() override { log_.push_back("told"); }
  void Register(DescriptorRegistry&) override { log_.push_back("registered"); }

 private:
  std::vector<std::string>& log_;
};

TEST_F(RunLoopTest, InputLaterInABatchHandedOverAtOnceIsRefusedOnceACloseWasRequested) {
  BatchSource source(form_, log_);
  auto close = [](Form& form) { form.PostClose(); };
  source.batches = {{Press(1), close, Release(2)}, {Press(3)}};
  EXPECT_EQ(RunForm(form_, source), RunEnd::Closed);
  EXPECT_EQ(log_, (std::vector<std::string>{"present", "down 1", "posted"}));
  // Neither through Receive nor straight: the closing form takes no input.
  EXPECT_FALSE(form_.Receive([&] { log_.push_back("received"); }));
  form_.InputMouseUp(MouseButton::Left, {2, 5});
  form_.InputKeyDown(Key::Tab);
  EXPECT_EQ(log_.size(), 3u);
  EXPECT_EQ(form_.MouseCapture(), &area_);
}

TEST_F(RunLoopTest, ASideChannelHearsOfTheFirstPictureOnceItIsShownAndNotBefore) {
  BatchSource source(form_, log_);
  source.shownAfterWaits = 2;  // put at an expose that comes in the second batch
  source.batches = {{}, {}, {}, {}};
  NoticedSide side(log_);
  EXPECT_EQ(RunForm(form_, source, &side), RunEnd::SessionEnded);
  EXPECT_EQ(log_,
            (std::vector<std::string>{"registered", "present", "wait", "wait", "told", "wait", "wait"}));
}

}  // namespace
}  // namespace toolkit
