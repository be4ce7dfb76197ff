// The program entry: builds the main window on the real desktop with the
// program's own folder and the local year, runs it, and always ends with 0.
// The desktop: Wayland when WAYLAND_DISPLAY names a compositor that answers,
// else the X display.
#include <cstdlib>

#include "catalogue/calendar.h"
#include "catalogue/day_file.h"
#include "shell/main_window.h"
#include "toolkit/desktop/sdl/sdl_desktop.h"
#include "toolkit/desktop/wayland/wayland_desktop.h"

namespace {

std::string ProgramFolder() {
  const std::string fileName = catalogue::ProgramFileName();
  return fileName.substr(0, fileName.find_last_of('/') + 1);
}

template <typename Desktop>
void RunProgram(Desktop& desktop) {
  shell::ProgramTables tables;
  std::unique_ptr<shell::TMainWindow> window;
  const shell::StartInputs inputs{ProgramFolder(), catalogue::LocalYear()};
  if (shell::BuildMainWindow(window, desktop, tables, inputs) == shell::StartOutcome::Running) {
    desktop.Show();
    desktop.Run(*window->Form);
  }
}

}  // namespace

int main() {
  if (auto wayland = toolkit::WaylandDesktop::Connect()) {
    RunProgram(*wayland);
    return EXIT_SUCCESS;
  }
  toolkit::SdlDesktop desktop;
  RunProgram(desktop);
  return EXIT_SUCCESS;
}
