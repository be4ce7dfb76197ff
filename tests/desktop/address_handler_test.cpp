// SPDX-License-Identifier: MIT
// The address handler started from PATH: where none can be started, one line
// on standard error says so; a handler that starts gets the address and the
// program says nothing.
#include "toolkit/desktop/address_handler.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temporary_folder.h"

namespace {

// What the started process wrote on standard error, read to its end (the
// pipe closes when the last process holding it has ended).
std::string StandardErrorOfOpening(const std::string& address) {
  int ends[2];
  if (pipe(ends) != 0) return "no pipe";
  const int saved = dup(STDERR_FILENO);
  dup2(ends[1], STDERR_FILENO);
  close(ends[1]);
  toolkit::OpenWithAddressHandler(address, {});
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string text;
  char chunk[256];
  for (ssize_t got; (got = read(ends[0], chunk, sizeof chunk)) > 0;)
    text.append(chunk, static_cast<std::size_t>(got));
  close(ends[0]);
  return text;
}

TEST(AddressHandler, OneLineWhenItCannotBeStartedAndNoneWhenItStarts) {
  const test_support::TemporaryFolder folder;
  const std::string opened = folder.File("opened");
  const struct {
    const char* title;
    bool handlerThere;
    std::string err;
  } cases[] = {
      {"no xdg-open on PATH", false, "orlimet: cannot start the address handler xdg-open\n"},
      {"a handler that starts", true, ""},
  };
  for (const auto& c : cases) {
    if (c.handlerThere) {
      std::ofstream(folder.File("xdg-open")) << "#!/bin/sh\nprintf %s \"$1\" >'" << opened << "'\n";
      chmod(folder.File("xdg-open").c_str(), 0755);
    }
    setenv("PATH", folder.Text().c_str(), 1);
    EXPECT_EQ(StandardErrorOfOpening("https://example.invalid/a b"), c.err) << c.title;
    std::ifstream in(opened);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), c.handlerThere ? "https://example.invalid/a b" : "") << c.title;
  }
}

}  // namespace
