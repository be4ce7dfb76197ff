// SPDX-License-Identifier: MIT
// The run loop's descriptors, in one registry: each descriptor with the
// callback that handles it, one poll over them all, and a callback run only
// when its descriptor was ready. The desktop's connection and the end
// signals are watched for the whole run; a registrant whose descriptors and
// time limit change from one wait to the next (a bus client, writable only
// while it has output, with calls that time out) is asked for them before
// each poll and run when one of them was ready or its time came. The Unix
// backends wait on it; Win32 waits on its messages (win32_desktop.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace toolkit {

// A descriptor and what to wait for on it (poll's POLLIN, POLLOUT).
struct DescriptorWait {
  int descriptor;
  short events;
};

// A descriptor as one poll saw it (poll's pollfd).
struct PolledDescriptor {
  int descriptor;
  short events;
  short revents;
};

// What a changing registrant waits for in the next poll.
struct DescriptorWaits {
  std::vector<DescriptorWait> descriptors;
  int timeoutMilliseconds = -1;  // none
};

class DescriptorRegistry {
 public:
  using Ready = std::function<void()>;
  // poll(2) by default; tests give one of their own.
  using PollFunction = std::function<int(std::vector<PolledDescriptor>& descriptors, int timeoutMs)>;
  explicit DescriptorRegistry(PollFunction poll = nullptr);

  // Watched until the registry goes; ready runs after a poll that found it
  // ready (readable or writable as asked, hung up or in error). A negative
  // descriptor is never ready.
  void Add(int descriptor, short events, Ready ready);
  // Asked for its waits before each poll; ready runs after a poll in which
  // one of them was ready or its timeout came.
  void AddChanging(std::function<void(DescriptorWaits&)> waits, Ready ready);

  enum class Polled { Woken, TimedOut, Failed };
  // One poll, for at most timeoutMs (none: until a descriptor is ready)
  // and no longer than the earliest registrant's timeout; then the
  // callbacks of what was ready, in the order they were added. An
  // interrupted poll wakes with nothing ready.
  Polled Poll(std::optional<std::uint32_t> timeoutMs);

 private:
  struct Watch {
    int descriptor;
    short events;
    Ready ready;
  };
  struct Changing {
    std::function<void(DescriptorWaits&)> waits;
    Ready ready;
    DescriptorWaits asked;  // in the current poll
  };
  PollFunction poll_;
  std::vector<Watch> watches_;
  std::vector<Changing> changing_;
};

// A wait's timeout as poll() takes it: -1 for none.
int PollTimeout(std::optional<std::uint32_t> timeoutMs);

}  // namespace toolkit
