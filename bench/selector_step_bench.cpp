// SPDX-License-Identifier: MIT
// What one key step costs in a long selector and a long list, for 100, 1,000
// and 10,000 items: the key and the posted change alone ("behaviour"), and
// with the picture composed again, the open list laid over it ("picture"). The controls are wired as the
// program wires its own: 15-pixel items, each filled, written and inverted by
// the draw handler.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "toolkit/controls/form.h"
#include "toolkit/widgets/drop_down_selector.h"
#include "toolkit/widgets/list_box.h"

namespace {

using toolkit::Key;

// A window of the program's size with a group selector and a day list in the
// program's places, the selector holding `count` items and the list `count` rows.
struct Window {
  explicit Window(int count) : form({391, 349}) {
    toolkit::Panel& panel = form.AddChild<toolkit::Panel>(toolkit::Rect{0, 0, 391, 349});
    panel.onPaint = [](toolkit::Control& c, toolkit::Canvas& canvas) {
      canvas.FillRect({0, 0, c.Bounds().width, c.Bounds().height}, toolkit::Rgb(33, 123, 126));
    };
    selector = &panel.AddChild<toolkit::DropDownSelector>(toolkit::Rect{12, 24, 269, 17});
    selector->SetFont(toolkit::OpenFont({"MS Sans Serif", 15, toolkit::FontWeight::Bold}));
    selector->SetTextColor(toolkit::Rgb(202, 202, 255));
    selector->onMeasureItem = [](toolkit::DropDownSelector&, int) { return 15; };
    selector->onDrawItem = [](toolkit::DropDownSelector& s, toolkit::DrawItemRequest& r) {
      r.canvas.FillRectWithBrush(r.itemRect);
      r.canvas.DrawText(s.ItemText(r.itemIndex), r.itemRect, toolkit::kTextNoPrefix | toolkit::kTextNoClip);
      if (r.action & toolkit::kDrawFocus) r.canvas.InvertRect(r.itemRect);
    };
    selector->onChange = [](toolkit::DropDownSelector&) {};
    list = &panel.AddChild<toolkit::ListBox>(toolkit::Rect{12, 59, 363, 272});
    list->SetFont(toolkit::OpenFont({"MS Sans Serif", 14, toolkit::FontWeight::Regular}));
    list->SetTextColor(toolkit::Rgb(159, 207, 255));
    list->SetTabStops({7, 28, 74});
    list->SetScrollBarSide(toolkit::ScrollBarSide::Left);
    for (int i = 0; i < count; ++i) {
      selector->AddItem("Group " + std::to_string(i));
      list->AddItem("\t" + std::to_string(i + 1) + "\t1 Jan, Wed\tA day of the year");
    }
  }

  // Down and up in turn, so the step stays in the middle of the items (or
  // End and Home: from one end to the other).
  void Step(bool down, bool picture) {
    form.InputKeyDown(jumps ? (down ? Key::End : Key::Home) : (down ? Key::Down : Key::Up));
    form.DrainQueue();
    if (!picture) return;
    form.ComposeIfNeeded();
    benchmark::DoNotOptimize(form.ScreenPicture().Pixels());
  }

  toolkit::Form form;
  toolkit::DropDownSelector* selector = nullptr;
  toolkit::ListBox* list = nullptr;
  bool jumps = false;
};

enum class Measure { Behaviour, Picture };

// The picture is composed before the first step either way, so that the
// open list has been painted once.
void Steps(benchmark::State& state, Window& window, Measure measure) {
  window.Step(true, true);
  bool down = false;
  for (auto _ : state) {
    window.Step(down, measure == Measure::Picture);
    down = !down;
  }
}

void OpenSelectorKeyStep(benchmark::State& state, Measure measure) {
  const int count = static_cast<int>(state.range(0));
  Window window(count);
  window.selector->SetCurrentIndex(count / 2);
  window.form.SetFocusTo(window.selector);
  window.form.InputKeyDown(Key::F4);
  Steps(state, window, measure);
}

void OpenSelectorEndAndHome(benchmark::State& state, Measure measure) {
  Window window(static_cast<int>(state.range(0)));
  window.jumps = true;
  window.form.SetFocusTo(window.selector);
  window.form.InputKeyDown(Key::F4);
  Steps(state, window, measure);
}

void ClosedSelectorKeyStep(benchmark::State& state, Measure measure) {
  const int count = static_cast<int>(state.range(0));
  Window window(count);
  window.selector->SetCurrentIndex(count / 2);
  window.form.SetFocusTo(window.selector);
  Steps(state, window, measure);
}

void ListBoxKeyStep(benchmark::State& state, Measure measure) {
  const int count = static_cast<int>(state.range(0));
  Window window(count);
  window.list->SetCurrentIndex(count / 2);
  window.form.SetFocusTo(window.list);
  Steps(state, window, measure);
}

// 100, 1,000 and 10,000 items, in microseconds.
void Counts(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(OpenSelectorKeyStep, behaviour, Measure::Behaviour)->Apply(Counts);
BENCHMARK_CAPTURE(OpenSelectorKeyStep, picture, Measure::Picture)->Apply(Counts);
BENCHMARK_CAPTURE(OpenSelectorEndAndHome, behaviour, Measure::Behaviour)->Apply(Counts);
BENCHMARK_CAPTURE(ClosedSelectorKeyStep, behaviour, Measure::Behaviour)->Apply(Counts);
BENCHMARK_CAPTURE(ClosedSelectorKeyStep, picture, Measure::Picture)->Apply(Counts);
BENCHMARK_CAPTURE(ListBoxKeyStep, behaviour, Measure::Behaviour)->Apply(Counts);
BENCHMARK_CAPTURE(ListBoxKeyStep, picture, Measure::Picture)->Apply(Counts);

}  // namespace

BENCHMARK_MAIN();
