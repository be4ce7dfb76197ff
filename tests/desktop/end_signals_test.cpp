// SPDX-License-Identifier: MIT
// The end signals as a descriptor: blocked while it lives, each one read
// once, the program's mask back afterwards and in a started child.
#include "toolkit/desktop/end_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace toolkit {
namespace {

bool Blocked(int signal) {
  sigset_t now;
  sigprocmask(SIG_SETMASK, nullptr, &now);
  return sigismember(&now, signal) == 1;
}

bool Readable(int descriptor) {
  pollfd wait{descriptor, POLLIN, 0};
  return poll(&wait, 1, 0) == 1 && (wait.revents & POLLIN) != 0;
}

TEST(EndSignalsTest, EachEndSignalArrivesThroughTheDescriptorOnce) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    ASSERT_FALSE(Blocked(signal));
    {
      EndSignals ends;
      ASSERT_GE(ends.Descriptor(), 0);
      EXPECT_TRUE(Blocked(signal));
      EXPECT_FALSE(Readable(ends.Descriptor()));
      EXPECT_FALSE(ends.Arrived());
      raise(signal);  // blocked: the process lives on
      EXPECT_TRUE(Readable(ends.Descriptor()));
      EXPECT_TRUE(ends.Arrived());
      EXPECT_FALSE(ends.Arrived());
      raise(signal);
      raise(signal);
      EXPECT_TRUE(ends.Arrived());
      EXPECT_FALSE(Readable(ends.Descriptor()));
    }
    EXPECT_FALSE(Blocked(signal));
  }
}

// Started under nohup: SIGHUP ignored on entry ends nothing, the others still do.
TEST(EndSignalsTest, ASignalIgnoredOnEntryStaysIgnored) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction former {};
  ASSERT_EQ(sigaction(SIGHUP, &ignore, &former), 0);
  {
    EndSignals ends;
    EXPECT_FALSE(Blocked(SIGHUP));
    raise(SIGHUP);
    EXPECT_FALSE(ends.Arrived());
    raise(SIGTERM);
    EXPECT_TRUE(ends.Arrived());
  }
  sigaction(SIGHUP, &former, nullptr);
}

TEST(EndSignalsTest, AStartedChildGetsTheMaskTheProgramHad) {
  EndSignals ends;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ends.RestoreForChild();
    _exit(Blocked(SIGTERM) || Blocked(SIGINT) || Blocked(SIGHUP) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(Blocked(SIGTERM));  // the parent's loop still hears them
}

}  // namespace
}  // namespace toolkit
