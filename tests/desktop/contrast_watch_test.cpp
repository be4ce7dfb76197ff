// SPDX-License-Identifier: MIT
// Where the contrast setting comes from on Linux: the settings portal when
// it answers (the theme name then never asked for), the desktop's theme name
// when no portal does, each change told once; and which theme names mean
// high contrast.
#include "toolkit/desktop/contrast_watch.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/session_bus/bus_names.h"
#include "tests/session_bus/private_bus.h"

namespace toolkit {
namespace {

using session_bus::Connection;
using session_bus::Message;
using session_bus::Milliseconds;

TEST(ThemeNameTest, HighContrastThemesAreKnownByName) {
  // Letter case, the order of the two words and a blank or hyphen between them make no difference,
  // and other words may stand around them.
  for (const char* name :
       {"HighContrast", "HighContrastInverse", "ContrastHigh", "ContrastHighInverse",
        "ContrastHighLargePrint", "Adwaita-high-contrast", "highcontrast", "High Contrast"}) {
    EXPECT_TRUE(NamesHighContrastTheme(name)) << name;
  }
  // One of the two words is not enough, and in the last name both occur but with other letters
  // between them.
  for (const char* name : {"", "Adwaita", "Adwaita-dark", "Contrast", "HighLight", "Contrasty-Highway"}) {
    EXPECT_FALSE(NamesHighContrastTheme(name)) << name;
  }
}

// The session bus the watch opens: the private one, or none at all.
class SessionBusAddress {
 public:
  // The variables belong to the whole process, so this must be in place before the watch opens its
  // connection. The runtime folder is unset as well, because bus libraries may look there for the
  // user's real bus.
  explicit SessionBusAddress(const std::string& address) {
    Keep("DBUS_SESSION_BUS_ADDRESS", address.c_str());
    Keep("XDG_RUNTIME_DIR", nullptr);
  }
  ~SessionBusAddress() {
    for (const auto& [name, value] : kept_) {
      if (value) {
        // A variable that was unset before is removed again, not left as an empty string, which a
        // reader of the environment could tell apart.
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  void Keep(const char* name, const char* value) {
    const char* was = getenv(name);
    // The old value is copied before setenv or unsetenv runs, as either may invalidate the pointer
    // getenv returned.
    kept_.push_back({name, was ? std::optional<std::string>(was) : std::nullopt});
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

class ContrastWatchTest : public ::testing::Test {
 protected:
  // Both callbacks write into the fixture through this, so the watch must not outlive it; the
  // tests keep it as a local.
  ContrastWatch MakeWatch() {
    return ContrastWatch([this](const ContrastSetting& setting) { told.push_back(setting.high); },
                         [this](std::function<void(const std::string&)> onName) {
                           // The name callback is only stored. The test plays the desktop by
                           // calling themeName itself, and themeWatches counts how often the watch
                           // asked for it.
                           ++themeWatches;
                           themeName = std::move(onName);
                         });
  }
  // Serves the watch as the run loop does, and the other end, until done.
  void Serve(ContrastWatch& watch, Connection* other, const std::function<bool()>& done) {
    // The limit makes a missing answer end in a failed expectation instead of a hang. Serve
    // reports nothing when time runs out, so callers check the state afterwards.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      // Collected afresh on each pass, since the watch's descriptors may change after a dispatch.
      DescriptorWaits waits;
      watch.AddWaits(waits);
      std::vector<pollfd> watched;
      for (const DescriptorWait& wait : waits.descriptors)
        watched.push_back({wait.descriptor, wait.events, 0});
      if (other) watched.push_back({other->Descriptor(), other->PollEvents(), 0});
      // The result is ignored: both ends are served after at most 20 ms, ready or not, which also
      // lets the watch notice a timeout of its own.
      poll(watched.data(), watched.size(), 20);
      watch.Dispatch();
      if (other) other->Process();
    }
  }

  std::vector<bool> told;
  int themeWatches = 0;
  std::function<void(const std::string&)> themeName;
};

TEST_F(ContrastWatchTest, WithoutAPortalTheThemeNameDecides) {
  test_support::TemporaryFolder folder;
  // Nothing listens at this path in a fresh folder, so connecting fails.
  SessionBusAddress none("unix:path=" + folder.Path().string() + "/no-bus");
  ContrastWatch watch = MakeWatch();
  EXPECT_EQ(themeWatches, 0);  // nothing before the first picture
  watch.FirstPictureShown();
  Serve(watch, nullptr, [&] { return themeWatches > 0; });
  // Must stop the test here: themeName would still be empty, and calling it would throw.
  ASSERT_EQ(themeWatches, 1);
  // The first name tells false even though nothing was told before. HighContrast tells true, the
  // inverse theme keeps it, the empty name tells false, and the last Adwaita changes nothing.
  for (const char* name : {"Adwaita", "Adwaita", "HighContrast", "ContrastHighInverse", "", "Adwaita"}) {
    themeName(name);
  }
  EXPECT_EQ(told, (std::vector<bool>{false, true, false}));
}

TEST_F(ContrastWatchTest, TheThemeNameOfAWatchGoneSaysNothing) {
  test_support::TemporaryFolder folder;
  SessionBusAddress none("unix:path=" + folder.Path().string() + "/no-bus");
  {
    ContrastWatch watch = MakeWatch();
    watch.FirstPictureShown();
    // No Serve is needed before this: without a bus the watch asks for the theme name within
    // FirstPictureShown.
    ASSERT_EQ(themeWatches, 1);
    themeName("Adwaita");
  }
  // The fixture's copy outlives the watch, so this call must neither reach the destroyed object
  // nor add to told.
  themeName("HighContrast");  // the desktop still holds the callback
  EXPECT_EQ(told, std::vector<bool>{false});
}

TEST_F(ContrastWatchTest, APortalThatAnswersDecidesAlone) {
  PrivateBus bus;
  ASSERT_TRUE(bus.Started()) << "dbus-daemon did not start";
  auto portal = Connection::OpenAddress(bus.Address());
  ASSERT_NE(portal, nullptr);
  // The portal shares the test's thread and answers only when Serve processes it. A watch that
  // blocked waiting for its reply would never get one.
  portal->ServeObjects("/org/freedesktop/portal/desktop", [&](Message& call) {
    if (call.Member() != "ReadOne") return false;
    Message reply = portal->NewReturn(call);
    reply.Open('v', "u").AppendUint32(1).Close();
    return portal->Send(reply);
  });
  // The name is taken once the object is served, so a call sent to the name finds a handler there.
  ASSERT_TRUE(session_bus::TakeName(*portal, "org.freedesktop.portal.Desktop"));
  SessionBusAddress address(bus.Address());
  ContrastWatch watch = MakeWatch();
  watch.FirstPictureShown();
  Serve(watch, portal.get(), [&] { return !told.empty(); });
  EXPECT_EQ(told, std::vector<bool>{true});
  EXPECT_EQ(themeWatches, 0);
}

}  // namespace
}  // namespace toolkit
