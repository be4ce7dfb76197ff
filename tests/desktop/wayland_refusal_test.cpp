// SPDX-License-Identifier: MIT
// A compositor the program does not use is named with what it lacks, in the
// one line standard error shows before the program tries X11.
#include <gtest/gtest.h>

#include "toolkit/desktop/wayland/wayland_desktop.h"

namespace toolkit {
namespace {

TEST(WaylandRefusalTest, SaysWhatTheCompositorLacks) {
  const struct {
    WaylandOffer offer;
    const char* refusal;
  } cases[] = {
      {{4, true, true}, ""},
      {{6, true, true}, ""},
      {{3, true, true}, "it offers wl_compositor 3 (4 is needed)"},
      {{0, true, true}, "it offers no wl_compositor"},
      {{4, false, true}, "it offers no wl_shm"},
      {{4, true, false}, "it offers no xdg_wm_base"},
      {{1, false, false},
       "it offers wl_compositor 1 (4 is needed), it offers no wl_shm, it offers no xdg_wm_base"},
  };
  for (const auto& c : cases) EXPECT_EQ(WaylandRefusal(c.offer), c.refusal);
}

}  // namespace
}  // namespace toolkit
