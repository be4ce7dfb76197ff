// The program entry: builds the main window on the real desktop with the
// program's own folder and the local year, runs it, and ends with 0. The
// desktop: Wayland when WAYLAND_DISPLAY names a compositor that answers, else
// the X display. With no display to show anything on, it ends with 1 before
// it reads or writes.
#include <cstdio>
#include <cstdlib>

#include "shell/main_window.h"
#include "shell/program_inputs.h"
#include "toolkit/desktop/wayland/wayland_desktop.h"
#include "toolkit/desktop/x11/x11_desktop.h"

namespace {

template <typename Desktop>
void RunProgram(Desktop& desktop) {
  shell::ProgramTables tables;
  std::unique_ptr<shell::TMainWindow> window;
  const shell::StartInputs inputs{shell::ProgramFolder(), shell::LocalYear(), catalogue::BuiltLayout(),
                                  shell::ConfigEnvironment()};
  if (shell::BuildMainWindow(window, desktop, tables, inputs) == shell::StartOutcome::Running) {
    desktop.Show();
    desktop.Run(*window->Form);
  }
}

}  // namespace

int main() {
  if (std::unique_ptr<toolkit::WaylandDesktop> wayland = toolkit::WaylandDesktop::Connect()) {
    RunProgram(*wayland);
    return EXIT_SUCCESS;
  }
  std::string problem;
  std::unique_ptr<toolkit::X11Desktop> x11 = toolkit::X11Desktop::Open(problem);
  if (x11 == nullptr) {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string alsoWayland = wayland != nullptr && *wayland != '\0'
                                        ? std::string(", nor the Wayland display \"") + wayland + "\""
                                        : "";
    std::fprintf(stderr, "orlimet: cannot open the display %s%s\n", problem.c_str(), alsoWayland.c_str());
    return EXIT_FAILURE;
  }
  RunProgram(*x11);
  return EXIT_SUCCESS;
}
