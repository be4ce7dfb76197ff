// The program entry: builds the main window on the real desktop with the
// program's own folder and the local year, runs it, and always ends with 0.
#include <cstdlib>

#include "shell/main_window.h"
#include "shell/program_inputs.h"
#include "toolkit/desktop/sdl/sdl_desktop.h"

int main() {
  toolkit::SdlDesktop desktop;
  shell::ProgramTables tables;
  std::unique_ptr<shell::TMainWindow> window;
  const shell::StartInputs inputs{shell::ProgramFolder(), shell::LocalYear(), catalogue::BuiltLayout(),
                                  shell::ConfigEnvironment()};
  if (shell::BuildMainWindow(window, desktop, tables, inputs) == shell::StartOutcome::Running) {
    desktop.Show();
    desktop.Run(*window->Form);
  }
  return EXIT_SUCCESS;
}
