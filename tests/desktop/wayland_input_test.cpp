// SPDX-License-Identifier: MIT
// The Wayland backend's pure translation of the pointer: evdev buttons and
// wheel notches (keys and double-clicks are shared with X11: key_symbols_test.cpp,
// double_click_test.cpp).
#include "toolkit/desktop/wayland/wayland_input.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

namespace toolkit {
namespace {

TEST(WaylandInputTest, EvdevButtonsAreTheThreeMouseButtons) {
  const struct {
    std::uint32_t code;
    MouseButton button;
  } cases[] = {{BTN_LEFT, MouseButton::Left},     {BTN_RIGHT, MouseButton::Right},
               {BTN_MIDDLE, MouseButton::Middle}, {BTN_SIDE, MouseButton::None},
               {BTN_EXTRA, MouseButton::None},    {BTN_TOUCH, MouseButton::None},
               {KEY_A, MouseButton::None}};
  for (const auto& c : cases) EXPECT_EQ(MouseButtonFromEvdev(c.code), c.button) << c.code;
}

TEST(WaylandInputTest, WheelStepsWhereReportedElseGatheredSmoothAmounts) {
  WheelGatherer wheel;
  wheel.Steps(1);  // one notch towards the user
  EXPECT_EQ(wheel.Value(15), -1);
  wheel.Steps(-2);
  EXPECT_EQ(wheel.Value(-30), 2);
  // A touchpad: amounts gather into notches and the rest waits.
  EXPECT_EQ(wheel.Value(-10), 0);
  EXPECT_EQ(wheel.Value(-10), 1);
  EXPECT_EQ(wheel.Value(-5), 0);
  EXPECT_EQ(wheel.Value(-5), 1);
  EXPECT_EQ(wheel.Value(46), -3);
  EXPECT_EQ(wheel.Value(-1), 0);  // 1 left over, 1 back: nothing
}

// 24.8 fixed-point positions: 256 is one pixel; fractions round down, so
// the last quarter-pixel left of or above the surface is outside it.
TEST(WaylandPointerTest, PositionsAreTheWholePixelsTheyLieIn) {
  const struct {
    std::int32_t fixed;
    int pixel;
  } cases[] = {{0, 0},   {1, 0},    {255, 0},   {256, 1},   {257, 1},  {390 * 256 + 128, 390},
               {-1, -1}, {-64, -1}, {-256, -1}, {-257, -2}, {-512, -2}};
  for (const auto& c : cases) {
    EXPECT_EQ(PointInSurface(c.fixed, 7 * 256), (Point{c.pixel, 7})) << c.fixed;
    EXPECT_EQ(PointInSurface(7 * 256, c.fixed), (Point{7, c.pixel})) << c.fixed;
  }
}

}  // namespace
}  // namespace toolkit
