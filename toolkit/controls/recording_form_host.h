// SPDX-License-Identifier: MIT
// The form's host that tests use: a clock and a key-repeat delay they set,
// and every cursor and pop-up change written down in order.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/controls/form_host.h"

namespace toolkit {

class RecordingFormHost : public FormHost {
 public:
  std::uint32_t nowMs = 0;
  std::uint32_t keyRepeatDelayMs = 400;
  std::vector<CursorShape> cursors;
  std::vector<bool> popups;  // true: opened

  std::uint32_t NowMs() override { return nowMs; }
  std::uint32_t KeyRepeatDelayMs() override { return keyRepeatDelayMs; }
  void CursorChanged(CursorShape shape) override { cursors.push_back(shape); }
  void PopupChanged(bool open) override { popups.push_back(open); }
};

}  // namespace toolkit
