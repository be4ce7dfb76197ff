// SPDX-License-Identifier: MIT
// The window's picture as the headless composition gives it, for the
// end-to-end suites to hold a screenshot against:
//   start_picture FOLDER OUT.ppm FACTOR [down | inactive | contrast]...
// builds the main window on FOLDER (writing the default days.ini there, as
// the program does) with the local year, replays the keys (and the window's
// deactivation, and "contrast": the desktop's high contrast in the
// program's own colours), and writes the screen picture enlarged FACTOR times as a
// binary PPM;
//   start_picture box OUT.ppm FACTOR
// does the same for the message box with the fatal message.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/main_window.h"
#include "shell/program_inputs.h"
#include "toolkit/desktop/desktop_services.h"
#include "toolkit/desktop/message_box.h"
#include "toolkit/desktop/screen_scale.h"

namespace {

bool WritePicture(const toolkit::Picture& picture, int factor, const char* path) {
  const int width = picture.Width() * factor, height = picture.Height() * factor;
  std::vector<std::uint32_t> enlarged(static_cast<std::size_t>(width) * height);
  toolkit::EnlargeInto(picture, factor, enlarged.data(), width);
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return false;
  std::fprintf(out, "P6\n%d %d\n255\n", width, height);
  for (std::uint32_t pixel : enlarged) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                  static_cast<unsigned char>(pixel >> 8), static_cast<unsigned char>(pixel)};
    std::fwrite(rgb, 1, 3, out);
  }
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: start_picture FOLDER OUT.ppm FACTOR [down | inactive | contrast]...\n");
    return 2;
  }
  const int factor = std::atoi(argv[3]);
  if (factor < 1 || factor > toolkit::kMaxScaleFactor) return 2;
  if (std::string(argv[1]) == "box") {
    // The layout's own message, for the environment the program under test has too.
    const std::string message = shell::FatalMessageFor(catalogue::BuiltLayout(), shell::ConfigEnvironment());
    toolkit::MessageBox box(shell::kCaption, message);
    return WritePicture(box.GetForm().ScreenPicture(), factor, argv[2]) ? 0 : 1;
  }
  toolkit::RecordingDesktop desktop;
  shell::ProgramTables tables;
  std::unique_ptr<shell::TMainWindow> window;
  const shell::StartInputs inputs{std::string(argv[1]) + "/", shell::LocalYear()};
  if (shell::BuildMainWindow(window, desktop, tables, inputs) != shell::StartOutcome::Running) return 1;
  toolkit::Form& form = *window->Form;
  form.DrainQueue();
  for (int i = 4; i < argc; ++i) {
    const std::string step = argv[i];
    if (step == "down") {
      form.InputKeyDown(toolkit::Key::Down);
    } else if (step == "inactive") {
      form.InputWindowDeactivated();
    } else if (step == "contrast") {
      shell::FollowContrast(*window, toolkit::ContrastSetting{true, std::nullopt});
    } else {
      return 2;
    }
    form.DrainQueue();
  }
  form.ComposeIfNeeded();
  return WritePicture(form.ScreenPicture(), factor, argv[2]) ? 0 : 1;
}
