// SPDX-License-Identifier: MIT
// The program entry: builds the main window on the real desktop with the
// program's own folder and the local year, runs it, and ends with 0. On
// Windows the desktop is the Win32 one. Elsewhere: Wayland when
// WAYLAND_DISPLAY names a compositor that answers, else the X display; with
// no display to show anything on, it ends with 1 before it reads or writes.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "encoding/terminal_text.h"
#include "shell/main_window.h"
#include "shell/program_inputs.h"
#if defined(_WIN32)
#include "toolkit/desktop/win32/win32_desktop.h"
#else
#include "toolkit/accessibility/atspi/atspi_bridge.h"
#include "toolkit/desktop/contrast_watch.h"
#include "toolkit/desktop/side_channels.h"
#include "toolkit/desktop/wayland/wayland_desktop.h"
#include "toolkit/desktop/x11/x11_desktop.h"
#endif

namespace {

// What the run serves besides the window, made for it: on Linux the screen
// reader's bridge and the desktop's contrast setting (on Windows the
// desktop itself tells the contrast, and nothing else is served).
using SideChannelMaker = std::function<std::unique_ptr<toolkit::SideChannel>(shell::TMainWindow&)>;

// The tables and the window live until the run ends.
void RunProgram(toolkit::DesktopServices& desktop, const SideChannelMaker& makeSide = nullptr) {
  shell::ProgramTables tables;
  std::unique_ptr<shell::TMainWindow> window;
  const shell::StartInputs inputs{shell::ProgramFolder(), shell::LocalYear(), catalogue::BuiltLayout(),
                                  shell::ConfigEnvironment()};
  if (shell::BuildMainWindow(window, desktop, tables, inputs) == shell::StartOutcome::Running) {
    desktop.Show();
    // Nothing of the side channel runs before the first picture is shown.
    std::unique_ptr<toolkit::SideChannel> side = makeSide ? makeSide(*window) : nullptr;
    desktop.SetSideChannel(side.get());
    desktop.Run(*window->Form);
    desktop.SetSideChannel(nullptr);
  }
}

#if !defined(_WIN32)
// watchThemeName: the desktop's theme name where it has one (X11), for when
// no settings portal answers.
SideChannelMaker LinuxSideChannels(std::function<toolkit::ScreenPlacement()> placement,
                                   toolkit::ContrastWatch::ThemeNameWatch watchThemeName = nullptr) {
  return [placement, watchThemeName](shell::TMainWindow& window) {
    auto sides = std::make_unique<toolkit::SideChannels>();
    sides->Add(std::make_unique<toolkit::AtspiBridge>(*window.Form, placement));
    shell::TMainWindow* followed = &window;
    sides->Add(std::make_unique<toolkit::ContrastWatch>(
        [followed](const toolkit::ContrastSetting& setting) { shell::FollowContrast(*followed, setting); },
        watchThemeName));
    return sides;
  };
}
#endif

}  // namespace

int main() {
#if defined(_WIN32)
  toolkit::Win32Desktop desktop;
  // The system's high contrast, followed from the first picture on.
  RunProgram(desktop, [&desktop](shell::TMainWindow& window) -> std::unique_ptr<toolkit::SideChannel> {
    shell::TMainWindow* followed = &window;
    desktop.WatchContrast(
        [followed](const toolkit::ContrastSetting& setting) { shell::FollowContrast(*followed, setting); });
    return nullptr;
  });
#else
  using ConnectEnd = toolkit::WaylandConnectEnd;
  ConnectEnd waylandEnd = ConnectEnd::Unavailable;
  if (std::unique_ptr<toolkit::DesktopServices> wayland = toolkit::WaylandDesktop::Connect(waylandEnd)) {
    // A Wayland client never learns where its window stands, and its places
    // are the picture's (the compositor scales): places in the window.
    RunProgram(*wayland, LinuxSideChannels([] { return toolkit::ScreenPlacement{{0, 0}, 1}; }));
    return EXIT_SUCCESS;
  }
  // Ended while the compositor was awaited: as orderly as any other end.
  if (waylandEnd == ConnectEnd::EndSignal) return EXIT_SUCCESS;
  if (waylandEnd == ConnectEnd::NoAnswer) {
    std::fprintf(stderr, "orlimet: the Wayland compositor \"%s\" did not answer within %d s; trying X11\n",
                 encoding::EscapeControlCharacters(std::getenv("WAYLAND_DISPLAY")).c_str(),
                 toolkit::kWaylandAnswerLimitMs / 1000);
  }
  std::string problem;
  std::unique_ptr<toolkit::X11Desktop> x11 = toolkit::X11Desktop::Open(problem, shell::kClientSize);
  if (x11 == nullptr) {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string alsoWayland = wayland != nullptr && *wayland != '\0'
                                        ? std::string(", nor the Wayland display \"") + wayland + "\""
                                        : "";
    // The names come from the environment: shown as the terminal may show them.
    std::fprintf(stderr, "orlimet: cannot open the display %s\n",
                 encoding::EscapeControlCharacters(problem + alsoWayland).c_str());
    return EXIT_FAILURE;
  }
  toolkit::X11Desktop& desktop = *x11;
  RunProgram(desktop, LinuxSideChannels(
                          [&desktop] {
                            return toolkit::ScreenPlacement{desktop.WindowOriginOnScreen(), desktop.Scale()};
                          },
                          [&desktop](std::function<void(const std::string&)> onName) {
                            desktop.WatchThemeName(std::move(onName));
                          }));
#endif
  return EXIT_SUCCESS;
}
