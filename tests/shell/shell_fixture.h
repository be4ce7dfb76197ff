// SPDX-License-Identifier: MIT
// A main window built headless on a temporary program folder, with the
// recording desktop, for the shell's tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "shell/main_window.h"
#include "tests/support/temporary_folder.h"
#include "toolkit/desktop/desktop_services.h"

namespace shell_test {

// Sets up a real main window on a temporary folder and drives it by hand. A test may write
// days.ini first; Start then builds the window, and the calls that go through window_, such as
// Composed and Click, need that done. There is no run loop, so posted work waits until something
// drains the queue: StartRunning and Composed do it, Click and TypeEscape leave it to the test.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MainWindowTest : public ::testing::Test {
 protected:
  std::filesystem::path DayFile() const { return folder_ / "days.ini"; }
  void WriteDayFile(const std::string& bytes) const { std::ofstream(DayFile(), std::ios::binary) << bytes; }

  shell::StartOutcome Start(int year = 2025) {
    shell::StartInputs inputs{folder_.string() + "/", year};
    outcome_ = shell::BuildMainWindow(window_, desktop_, tables_, inputs);
    return outcome_;
  }
  // Starts and composes the first picture, as the run loop would.
  void StartRunning(int year = 2025) {
    ASSERT_EQ(Start(year), shell::StartOutcome::Running);
    Form().DrainQueue();
    Form().ComposeIfNeeded();
  }

  toolkit::Form& Form() { return *window_->Form; }
  shell::TMainWindow& Window() { return *window_; }
  const toolkit::Picture& Composed() {
    Form().DrainQueue();
    Form().ComposeIfNeeded();
    return Form().ComposedPicture();
  }
  void Click(toolkit::Point at, toolkit::MouseButton button = toolkit::MouseButton::Left) {
    Form().InputMouseDown(button, at);
    Form().InputMouseUp(button, at);
  }
  void TypeEscape() {
    Form().InputKeyDown(toolkit::Key::Escape);
    Form().InputCharacter(27);
  }

  test_support::TemporaryFolder temporary_;
  std::filesystem::path folder_ = temporary_.Path();
  toolkit::RecordingDesktop desktop_;
  shell::ProgramTables tables_;
  // Destroyed before the desktop and the tables it was built with, since members go in reverse
  // order of declaration; folder_ likewise needs temporary_ above it.
  std::unique_ptr<shell::TMainWindow> window_;
  shell::StartOutcome outcome_ = shell::StartOutcome::Ended;
};

}  // namespace shell_test
