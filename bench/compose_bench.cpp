// SPDX-License-Identifier: MIT
// Composing the whole 391 x 349 window picture as the skin does: the header
// bitmap, the body's two fills, the stretched gradient, the width-2 line, the
// bottom strip, and 20 rows of tabbed text over them. FirstComposition is the
// cold start of the same (opening the fonts, loading the pictures, the first
// picture, whose glyphs are rendered then); it runs once a process, so time
// it over several processes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "toolkit/drawing/canvas.h"

namespace {

using namespace toolkit;

// The built-in picture, or one of the same size when the build has none.
const Picture& SkinPicture(const char* name, int width, int height, Color color) {
  static std::vector<std::unique_ptr<Picture>> standIns;
  if (const Picture* picture = LoadBitmapResource(name)) return *picture;
  standIns.push_back(std::make_unique<Picture>(width, height, color));
  return *standIns.back();
}

std::vector<std::string> DayRows() {
  std::vector<std::string> rows;
  for (int i = 0; i < 20; ++i) {
    rows.push_back(
        "\t" + std::to_string(8 + 12 * i) +
        "\t13 \xf1\xe5\xed, \xef\xf2\t\xc4\xe5\xed\xfc \xef\xf0\xee\xe3\xf0\xe0\xec\xec\xe8\xf1\xf2\xe0 #" +
        std::to_string(i));
  }
  return rows;
}

struct Skin {
  const Picture& back;
  const Picture& bottom;
  const Picture& gradient;
};

Skin LoadSkin() {
  return {SkinPicture("BACK", 391, 59, Rgb(40, 60, 140)), SkinPicture("BOTTOM", 391, 36, Rgb(30, 90, 160)),
          SkinPicture("GRADIENT", 10, 16, Rgb(50, 130, 160))};
}

// The program's fonts: the list's, and the two selectors'.
std::shared_ptr<const Font> OpenFonts() {
  OpenFont({"MS Sans Serif", 15, FontWeight::Bold});
  OpenFont({"MS Sans Serif", 14, FontWeight::Bold});
  return OpenFont({"MS Sans Serif", 14, FontWeight::Regular});
}

void Compose(Picture& window, const Skin& skin, const std::shared_ptr<const Font>& font,
             const std::vector<std::string>& rows, const std::vector<int>& tabStops) {
  Canvas canvas(window);
  canvas.FillRect(window.Bounds(), Rgb(0, 0, 128));
  canvas.ForChild({0, 0, 391, 59}).DrawPicture(skin.back, {0, 0});

  Canvas body = canvas.ForChild({0, 59, 391, 290});
  body.FillRect({0, 0, 60, 290}, Rgb(73, 145, 197));
  body.StretchPicture(skin.gradient, {60, 0, 10, 254});
  body.FillRect({70, 0, 321, 290}, Rgb(33, 123, 126));
  body.DrawLine({383, 0}, {383, 254}, Rgb(42, 139, 155), 2);
  body.DrawPicture(skin.bottom, {0, 254});

  Canvas list = body.ForChild({12, 0, 363, 272});
  list.SetFont(font);
  list.SetTextColor(Rgb(159, 207, 255));
  list.SetBackgroundMode(BackgroundMode::Transparent);
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    list.DrawText(rows[i], {0, i * font->CellHeight(), 363, font->CellHeight()},
                  kTextExpandTabs | kTextSingleLine | kTextNoPrefix, tabStops);
  }
}

void FirstComposition(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  auto microseconds = [](Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
  };
  const std::vector<std::string> rows = DayRows();
  const std::vector<int> tabStops = {4, 32, 110};
  Picture window(391, 349);
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const std::shared_ptr<const Font> font = OpenFonts();
    const Clock::time_point fontsOpen = Clock::now();
    const Skin skin = LoadSkin();
    const Clock::time_point skinLoaded = Clock::now();
    Compose(window, skin, font, rows, tabStops);
    benchmark::DoNotOptimize(window.Pixels());
    const Clock::time_point composed = Clock::now();
    state.SetIterationTime(microseconds(start, composed) / 1e6);
    state.counters["fonts_us"] = microseconds(start, fontsOpen);
    state.counters["pictures_us"] = microseconds(fontsOpen, skinLoaded);
    state.counters["compose_us"] = microseconds(skinLoaded, composed);
  }
}
// Before ComposeWindow, so the fonts and pictures are still unopened.
BENCHMARK(FirstComposition)->Iterations(1)->Repetitions(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void ComposeWindow(benchmark::State& state) {
  const Skin skin = LoadSkin();
  const std::shared_ptr<const Font> font = OpenFonts();
  const std::vector<std::string> rows = DayRows();
  const std::vector<int> tabStops = {4, 32, 110};
  Picture window(391, 349);
  for (auto _ : state) {
    Compose(window, skin, font, rows, tabStops);
    benchmark::DoNotOptimize(window.Pixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ComposeWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
