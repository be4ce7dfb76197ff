// Composing the whole 391 x 349 window picture as the skin does: the header
// bitmap, the body's two fills, the stretched gradient, the width-2 line, the
// bottom strip, and 20 rows of tabbed text over them.
#include <benchmark/benchmark.h>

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

void ComposeWindow(benchmark::State& state) {
  const Picture& back = SkinPicture("BACK", 391, 59, Rgb(40, 60, 140));
  const Picture& bottom = SkinPicture("BOTTOM", 391, 36, Rgb(30, 90, 160));
  const Picture& gradient = SkinPicture("GRADIENT", 10, 16, Rgb(50, 130, 160));
  const std::shared_ptr<const Font> font = OpenFont({"MS Sans Serif", 14, FontWeight::Regular});
  const std::vector<std::string> rows = DayRows();
  const std::vector<int> tabStops = {4, 32, 110};
  Picture window(391, 349);
  for (auto _ : state) {
    Canvas canvas(window);
    canvas.FillRect(window.Bounds(), Rgb(0, 0, 128));
    canvas.ForChild({0, 0, 391, 59}).DrawPicture(back, {0, 0});

    Canvas body = canvas.ForChild({0, 59, 391, 290});
    body.FillRect({0, 0, 60, 290}, Rgb(73, 145, 197));
    body.StretchPicture(gradient, {60, 0, 10, 254});
    body.FillRect({70, 0, 321, 290}, Rgb(33, 123, 126));
    body.DrawLine({383, 0}, {383, 254}, Rgb(42, 139, 155), 2);
    body.DrawPicture(bottom, {0, 254});

    Canvas list = body.ForChild({12, 0, 363, 272});
    list.SetFont(font);
    list.SetTextColor(Rgb(159, 207, 255));
    list.SetBackgroundMode(BackgroundMode::Transparent);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      list.DrawText(rows[i], {0, i * font->CellHeight(), 363, font->CellHeight()},
                    kTextExpandTabs | kTextSingleLine | kTextNoPrefix, tabStops);
    }
    benchmark::DoNotOptimize(window.Pixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ComposeWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
