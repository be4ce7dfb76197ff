// The program entry: builds the main window on the real desktop with the
// program's own folder and the local year, runs it, and ends with 0. With no
// display to show anything on, it ends with 1 before it reads or writes.
#include <cstdio>
#include <cstdlib>

#include "shell/main_window.h"
#include "shell/program_inputs.h"
#include "toolkit/desktop/x11/x11_desktop.h"

int main() {
  std::string problem;
  std::unique_ptr<toolkit::X11Desktop> desktop = toolkit::X11Desktop::Open(problem);
  if (desktop == nullptr) {
    std::fprintf(stderr, "orlimet: cannot open the display %s\n", problem.c_str());
    return EXIT_FAILURE;
  }
  shell::ProgramTables tables;
  std::unique_ptr<shell::TMainWindow> window;
  const shell::StartInputs inputs{shell::ProgramFolder(), shell::LocalYear(), catalogue::BuiltLayout(),
                                  shell::ConfigEnvironment()};
  if (shell::BuildMainWindow(window, *desktop, tables, inputs) == shell::StartOutcome::Running) {
    desktop->Show();
    desktop->Run(*window->Form);
  }
  return EXIT_SUCCESS;
}
