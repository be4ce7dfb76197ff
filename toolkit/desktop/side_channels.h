// SPDX-License-Identifier: MIT
// Several side channels served as one, in the order they were added: the
// run loop serves one, the program may have a few (the screen reader's
// bridge, the desktop's contrast setting).
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "toolkit/desktop/side_channel.h"

namespace toolkit {

class SideChannels final : public SideChannel {
 public:
  void Add(std::unique_ptr<SideChannel> side) {
    if (side) sides_.push_back(std::move(side));
  }
  void FirstPictureShown() override {
    for (auto& side : sides_) side->FirstPictureShown();
  }
  void Register(DescriptorRegistry& registry) override {
    for (auto& side : sides_) side->Register(registry);
  }

 private:
  std::vector<std::unique_ptr<SideChannel>> sides_;
};

}  // namespace toolkit
