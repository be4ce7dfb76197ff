// SPDX-License-Identifier: MIT
// The posted queue: tasks run first in first out, only when the queue is
// drained after the running handler; a close request is just such a task.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/controls/form.h"

namespace toolkit {
namespace {

TEST(QueueTest, ATaskPostedInAHandlerRunsOnlyWhenTheQueueIsDrained) {
  Form form({50, 50});
  auto& area = form.AddChild<HotArea>({0, 0, 10, 10});
  std::vector<std::string> log;
  area.onClick = [&](Control&) {
    form.Post([&] { log.push_back("posted"); });
    log.push_back("click");
  };
  area.onMouseDown = [&](Control&, const Event&) { log.push_back("down"); };
  form.InputMouseDown(MouseButton::Left, {1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"down", "click"}));
  form.DrainQueue();
  form.DrainQueue();
  EXPECT_EQ(log, (std::vector<std::string>{"down", "click", "posted"}));
}

TEST(QueueTest, FirstInFirstOutWithTasksPostedWhileDrainingRunningLast) {
  Form form({10, 10});
  std::string order;
  form.Post([&] {
    order += '1';
    form.Post([&] { order += '4'; });
  });
  form.Post([&] { order += '2'; });
  form.Post([&] { order += '3'; });
  EXPECT_EQ(order, "");
  form.DrainQueue();
  EXPECT_EQ(order, "1234");
}

TEST(QueueTest, ACloseRequestTakesEffectWhenHandledAndLeavesTheWindowWhole) {
  Form form({10, 10});
  auto& area = form.AddChild<HotArea>({0, 0, 10, 10});
  bool after = false;
  area.onClick = [&](Control&) { form.PostClose(); };
  form.InputMouseDown(MouseButton::Left, {1, 1});
  form.Post([&] { after = true; });
  EXPECT_FALSE(form.CloseRequested());
  form.DrainQueue();
  EXPECT_TRUE(form.CloseRequested());
  EXPECT_TRUE(after);  // what was posted behind it still ran
  EXPECT_EQ(form.Children().size(), 1u);
}

}  // namespace
}  // namespace toolkit
