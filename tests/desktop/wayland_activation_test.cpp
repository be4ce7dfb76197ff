// SPDX-License-Identifier: MIT
// Whether the Wayland window shows itself active: what the compositor says
// of it before and after its first picture.
#include "toolkit/desktop/wayland/wayland_activation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace toolkit {
namespace {

// A step: a configure's activation, the first commit, the first frame done, an output entered.
enum class Step { Active, Inactive, Commit, Frame, Enter };

struct Seen {
  bool shows;    // what the window shows after the step
  bool changed;  // whether the step changed it
};

std::vector<Seen> Replay(const std::vector<Step>& steps) {
  WaylandActivation activation;
  std::vector<Seen> seen;
  for (Step step : steps) {
    bool changed = false;
    switch (step) {
      case Step::Active:
        changed = activation.Configured(true);
        break;
      case Step::Inactive:
        changed = activation.Configured(false);
        break;
      case Step::Commit:
        activation.PictureCommitted();
        break;
      case Step::Frame:
        changed = activation.FrameDone();
        break;
      case Step::Enter:
        changed = activation.EnteredOutput();
        break;
    }
    seen.push_back({activation.ShowsActive(), changed});
  }
  return seen;
}

TEST(WaylandActivationTest, ANewWindowShowsActiveUntilTheCompositorSaysOtherwiseAfterItsFirstPicture) {
  const struct {
    const char* what;
    std::vector<Step> steps;
    std::vector<Seen> seen;
  } cases[] = {
      // sway: the first configure leaves it out, the first frame is answered at once, the
      // configure after the first commit activates, then the window enters its output.
      {"activated after the first commit",
       {Step::Inactive, Step::Commit, Step::Frame, Step::Active, Step::Enter},
       {{true, false}, {true, false}, {true, false}, {true, false}, {true, false}}},
      {"activated in the first configure, left later",
       {Step::Active, Step::Commit, Step::Frame, Step::Enter, Step::Inactive, Step::Active},
       {{true, false}, {true, false}, {true, false}, {true, false}, {false, true}, {true, true}}},
      {"never activated: inactive from the configure after the first picture",
       {Step::Inactive, Step::Commit, Step::Frame, Step::Inactive, Step::Enter},
       {{true, false}, {true, false}, {true, false}, {false, true}, {false, false}}},
      {"never activated, no configure after the first picture: inactive once it is on an output",
       {Step::Inactive, Step::Commit, Step::Frame, Step::Enter, Step::Active},
       {{true, false}, {true, false}, {true, false}, {false, true}, {true, true}}},
      {"the same when the output is entered before the frame is done",
       {Step::Commit, Step::Enter, Step::Frame},
       {{true, false}, {true, false}, {false, true}}},
      {"activated, then left before the first picture",
       {Step::Active, Step::Inactive, Step::Commit},
       {{true, false}, {false, true}, {false, false}}},
      {"configures before the first picture alone change nothing",
       {Step::Inactive, Step::Inactive},
       {{true, false}, {true, false}}},
  };
  for (const auto& c : cases) {
    const std::vector<Seen> seen = Replay(c.steps);
    ASSERT_EQ(seen.size(), c.seen.size()) << c.what;
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].shows, c.seen[i].shows) << c.what << ", step " << i;
      EXPECT_EQ(seen[i].changed, c.seen[i].changed) << c.what << ", step " << i;
    }
  }
}

}  // namespace
}  // namespace toolkit
