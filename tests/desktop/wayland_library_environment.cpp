// SPDX-License-Identifier: MIT
// The Wayland code calls its libraries through the table the desktop loads
// when it connects; these tests drive the keyboard without a compositor, so
// the table is loaded before any of them runs.
#include <gtest/gtest.h>

#include "toolkit/desktop/wayland/wayland_library.h"

namespace {

class WaylandLibraries : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_TRUE(toolkit::LoadWaylandLibraries()); }
};

const ::testing::Environment* const kLoaded = ::testing::AddGlobalTestEnvironment(new WaylandLibraries);

}  // namespace
