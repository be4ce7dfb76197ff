// SPDX-License-Identifier: MIT
// The cost of one full recomposition of the main window while a button is held
// over the day list (every pointer move then repaints the whole window).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "shell/main_window.h"
#include "toolkit/desktop/desktop_services.h"

namespace {

void RecomposeWhileButtonHeld(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("orlimet-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  toolkit::RecordingDesktop desktop;
  shell::ProgramTables tables;
  std::unique_ptr<shell::TMainWindow> window;
  if (shell::BuildMainWindow(window, desktop, tables, {folder.string() + "/", 2026}) !=
      shell::StartOutcome::Running) {
    state.SkipWithError("start-up failed");
    return;
  }
  toolkit::Form& form = *window->Form;
  form.ComposeIfNeeded();
  form.InputMouseDown(toolkit::MouseButton::Right, {200, 100});
  int y = 100;
  for (auto _ : state) {
    y = y == 100 ? 101 : 100;
    form.InputPointerMove({200, y});
    form.ComposeIfNeeded();
    benchmark::DoNotOptimize(form.ComposedPicture().Pixels());
  }
  form.InputMouseUp(toolkit::MouseButton::Right, {200, y});
  std::filesystem::remove_all(folder);
}
BENCHMARK(RecomposeWhileButtonHeld)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
