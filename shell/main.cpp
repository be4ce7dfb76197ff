// The program entry: builds the main window on the real desktop with the
// program's own folder and the local year, runs it, and always ends with 0.
#include <cstdlib>

#include "catalogue/calendar.h"
#include "catalogue/day_file.h"
#include "shell/main_window.h"
#if defined(_WIN32)
#include "toolkit/desktop/win32/win32_desktop.h"
#else
#include "toolkit/desktop/sdl/sdl_desktop.h"
#endif

namespace {

std::string ProgramFolder() {
  const std::string fileName = catalogue::ProgramFileName();
  return fileName.substr(0, fileName.find_last_of("/\\") + 1);
}

}  // namespace

int main() {
#if defined(_WIN32)
  toolkit::Win32Desktop desktop;
#else
  toolkit::SdlDesktop desktop;
#endif
  shell::ProgramTables tables;
  std::unique_ptr<shell::TMainWindow> window;
  const shell::StartInputs inputs{ProgramFolder(), catalogue::LocalYear()};
  if (shell::BuildMainWindow(window, desktop, tables, inputs) == shell::StartOutcome::Running) {
    desktop.Show();
    desktop.Run(*window->Form);
  }
  return EXIT_SUCCESS;
}
