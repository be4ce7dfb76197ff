// The program entry: builds the main window on the real desktop with the
// program's own folder and the local year, runs it, and always ends with 0.
#include <cstdlib>

#include "shell/main_window.h"
#include "shell/program_inputs.h"
#if defined(_WIN32)
#include "toolkit/desktop/win32/win32_desktop.h"
#else
#include "toolkit/desktop/sdl/sdl_desktop.h"
#endif

int main() {
#if defined(_WIN32)
  toolkit::Win32Desktop desktop;
#else
  toolkit::SdlDesktop desktop;
#endif
  shell::ProgramTables tables;
  std::unique_ptr<shell::TMainWindow> window;
  const shell::StartInputs inputs{shell::ProgramFolder(), shell::LocalYear()};
  if (shell::BuildMainWindow(window, desktop, tables, inputs) == shell::StartOutcome::Running) {
    desktop.Show();
    desktop.Run(*window->Form);
  }
  return EXIT_SUCCESS;
}
