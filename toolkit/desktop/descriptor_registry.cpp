// SPDX-License-Identifier: MIT
// One poll over the registered descriptors, and the callbacks of the ready ones.
#include "toolkit/desktop/descriptor_registry.h"

#if !defined(_WIN32)
#include <poll.h>
#endif

#include <algorithm>
#include <cerrno>
#include <limits>

namespace toolkit {

int PollTimeout(std::optional<std::uint32_t> timeoutMs) {
  if (!timeoutMs) return -1;
  return static_cast<int>(std::min<std::uint32_t>(*timeoutMs, std::numeric_limits<int>::max()));
}

namespace {

// The earlier of two poll timeouts (-1: none).
int Earlier(int timeoutMs, int otherMs) {
  if (otherMs < 0) return timeoutMs;
  return timeoutMs < 0 ? otherMs : std::min(timeoutMs, otherMs);
}

// poll(2) over the descriptors. Win32's messages have a wait of their own;
// there nothing registers and nothing polls.
int SystemPoll(std::vector<PolledDescriptor>& descriptors, int timeoutMs) {
#if defined(_WIN32)
  (void)descriptors;
  (void)timeoutMs;
  errno = ENOSYS;
  return -1;
#else
  std::vector<pollfd> waits;
  waits.reserve(descriptors.size());
  for (const PolledDescriptor& descriptor : descriptors)
    waits.push_back({descriptor.descriptor, descriptor.events, 0});
  const int ready = ::poll(waits.data(), static_cast<nfds_t>(waits.size()), timeoutMs);
  for (std::size_t i = 0; i < waits.size(); ++i) descriptors[i].revents = waits[i].revents;
  return ready;
#endif
}

}  // namespace

DescriptorRegistry::DescriptorRegistry(PollFunction poll)
    : poll_(poll ? std::move(poll) : PollFunction(SystemPoll)) {}

void DescriptorRegistry::Add(int descriptor, short events, Ready ready) {
  watches_.push_back({descriptor, events, std::move(ready)});
}

void DescriptorRegistry::AddChanging(std::function<void(DescriptorWaits&)> waits, Ready ready) {
  changing_.push_back({std::move(waits), std::move(ready), {}});
}

DescriptorRegistry::Polled DescriptorRegistry::Poll(std::optional<std::uint32_t> timeoutMs) {
  std::vector<PolledDescriptor> descriptors;
  for (const Watch& watch : watches_) descriptors.push_back({watch.descriptor, watch.events, 0});
  int timeout = PollTimeout(timeoutMs);
  for (Changing& changing : changing_) {
    changing.asked = DescriptorWaits();
    changing.waits(changing.asked);
    for (const DescriptorWait& wait : changing.asked.descriptors)
      descriptors.push_back({wait.descriptor, wait.events, 0});
    timeout = Earlier(timeout, changing.asked.timeoutMilliseconds);
  }
  const int ready = poll_(descriptors, timeout);
  if (ready < 0) return errno == EINTR ? Polled::Woken : Polled::Failed;
  // The callbacks run once the poll is read whole (by index: one may add a watch).
  std::vector<std::size_t> dueWatches;
  std::vector<std::size_t> dueChanging;
  std::size_t next = 0;
  for (std::size_t i = 0; i < watches_.size(); ++i) {
    if (descriptors[next++].revents != 0) dueWatches.push_back(i);
  }
  for (std::size_t i = 0; i < changing_.size(); ++i) {
    const DescriptorWaits& asked = changing_[i].asked;
    bool readyNow = false;
    for (std::size_t j = 0; j < asked.descriptors.size(); ++j)
      readyNow = descriptors[next++].revents != 0 || readyNow;
    // Its time came when the poll timed out on it (or it was due at once).
    const int own = asked.timeoutMilliseconds;
    if (own == 0 || (ready == 0 && own >= 0 && own <= timeout)) readyNow = true;
    if (readyNow) dueChanging.push_back(i);
  }
  for (std::size_t i : dueWatches) watches_[i].ready();
  for (std::size_t i : dueChanging) changing_[i].ready();
  return ready == 0 ? Polled::TimedOut : Polled::Woken;
}

}  // namespace toolkit
