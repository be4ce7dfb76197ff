// SPDX-License-Identifier: MIT
// The desktop's word on accessibility, against a private session bus and a
// stand-in for at-spi2-core's org.a11y.Bus: read, heard as it changes, only
// from the name's owner, asked again of a new owner, and the address the
// environment names before the one the owner gives.
#include "session_bus/accessibility_status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/session_bus/accessibility_stand_ins.h"
#include "tests/session_bus/environment_setting.h"
#include "tests/session_bus/private_bus.h"

namespace session_bus {
namespace {

constexpr Milliseconds kLimit{3000};

class AccessibilityStatusTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session_.Started()) << "dbus-daemon did not start"; }
  // Each time it tells, what it then says is kept.
  std::unique_ptr<AccessibilityStatus> Watch() {
    auto status = std::make_unique<AccessibilityStatus>(
        Connection::OpenAddress(session_.Address()), [this] { Told(); }, kLimit);
    watched_ = status.get();
    said_.clear();
    return status;
  }
  void Told() {
    ++told_;
    said_.push_back(watched_->Enabled());
  }
  // Serves the status and the stand-ins until done.
  bool Until(AccessibilityStatus& status, std::vector<Connection*> others,
             const std::function<bool()>& done) {
    others.push_back(status.Session());
    return ServeUntil(others, done);
  }

  PrivateBus session_;
  EnvironmentSetting noNamedBus_{"AT_SPI_BUS_ADDRESS", nullptr};
  AccessibilityStatus* watched_ = nullptr;
  int told_ = 0;
  std::vector<bool> said_;
};

TEST_F(AccessibilityStatusTest, ReadsEitherFlagAndHearsItChange) {
  struct Case {
    bool isEnabled;
    bool screenReader;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    StatusStandIn standIn(session_.Address(), c.isEnabled, "unix:path=/nowhere", c.screenReader);
    ASSERT_TRUE(standIn.Named());
    told_ = 0;
    auto status = Watch();
    const bool expected = c.isEnabled || c.screenReader;
    ASSERT_TRUE(Until(*status, {&standIn.Bus()}, [&] { return told_ > 0; }));
    EXPECT_EQ(status->Enabled(), expected) << c.isEnabled << c.screenReader;
    EXPECT_EQ(status->Owner(), standIn.UniqueName());
    // Turned the other way later, as a screen reader started or stopped.
    standIn.Set(!expected, false);
    EXPECT_TRUE(Until(*status, {&standIn.Bus()}, [&] { return status->Enabled() == !expected; }))
        << c.isEnabled << c.screenReader;
  }
}

TEST_F(AccessibilityStatusTest, OnlyTheOwnerOfTheNameIsBelieved) {
  StatusStandIn owner(session_.Address(), false, "unix:path=/nowhere");
  ASSERT_TRUE(owner.Named());
  auto status = Watch();
  ASSERT_TRUE(Until(*status, {&owner.Bus()}, [&] { return told_ > 0; }));
  // Another peer of the session bus says accessibility is on.
  auto stranger = Connection::OpenAddress(session_.Address());
  ASSERT_NE(stranger, nullptr);
  AnnounceStatus(*stranger, true, true);
  // The owner's word after it shows the stranger's was read and passed over.
  AnnounceStatus(owner.Bus(), false, false);
  const int toldBefore = told_;
  ASSERT_TRUE(Until(*status, {&owner.Bus(), stranger.get()}, [&] { return told_ > toldBefore; }));
  EXPECT_EQ(std::count(said_.begin(), said_.end(), true), 0);

  // An owner that gave the name up is a stranger too; the new one is asked.
  ASSERT_TRUE(GiveUpName(owner.Bus(), "org.a11y.Bus"));
  StatusStandIn next(session_.Address(), false, "unix:path=/nowhere");
  ASSERT_TRUE(next.Named());
  ASSERT_TRUE(
      Until(*status, {&owner.Bus(), &next.Bus()}, [&] { return status->Owner() == next.UniqueName(); }));
  AnnounceStatus(owner.Bus(), true, true);
  next.Set(false, false);
  const int toldThen = told_;
  ASSERT_TRUE(Until(*status, {&owner.Bus(), &next.Bus()}, [&] { return told_ > toldThen; }));
  EXPECT_EQ(std::count(said_.begin(), said_.end(), true), 0);
  next.Set(true, false);
  EXPECT_TRUE(Until(*status, {&owner.Bus(), &next.Bus()}, [&] { return status->Enabled(); }));
}

TEST_F(AccessibilityStatusTest, AnAtspiStartedAgainIsAskedAgain) {
  auto first = std::make_unique<StatusStandIn>(session_.Address(), true, "unix:path=/first");
  ASSERT_TRUE(first->Named());
  auto status = Watch();
  ASSERT_TRUE(Until(*status, {&first->Bus()}, [&] { return status->Enabled(); }));
  first.reset();  // at-spi ends: its name goes with it
  ASSERT_TRUE(Until(*status, {}, [&] { return !status->Enabled() && status->Owner().empty(); }));
  StatusStandIn second(session_.Address(), true, "unix:path=/second");
  ASSERT_TRUE(second.Named());
  ASSERT_TRUE(Until(*status, {&second.Bus()}, [&] { return status->Enabled(); }));
  std::string address = "none yet";
  status->AskAddress([&](const std::string& given) { address = given; });
  EXPECT_TRUE(Until(*status, {&second.Bus()}, [&] { return address != "none yet"; }));
  EXPECT_EQ(address, "unix:path=/second");
}

// $AT_SPI_BUS_ADDRESS names the bus; the owner of org.a11y.Bus, when there
// is one, still says whether accessibility is on.
TEST_F(AccessibilityStatusTest, TheAddressTheEnvironmentNamesComesFirst) {
  struct Case {
    const char* named;  // $AT_SPI_BUS_ADDRESS
    int owner;          // -1: no owner of org.a11y.Bus; else its IsEnabled
    bool enabled;
    const char* address;
  };
  const Case cases[] = {
      {nullptr, 1, true, "unix:path=/given"},
      {nullptr, -1, false, ""},
      {"unix:path=/named", -1, true, "unix:path=/named"},
      {"unix:path=/named", 0, false, "unix:path=/named"},
      {"unix:path=/named", 1, true, "unix:path=/named"},
  };
  for (const Case& c : cases) {
    EnvironmentSetting named("AT_SPI_BUS_ADDRESS", c.named);
    std::unique_ptr<StatusStandIn> owner;
    if (c.owner >= 0)
      owner = std::make_unique<StatusStandIn>(session_.Address(), c.owner == 1, "unix:path=/given");
    std::vector<Connection*> others;
    if (owner) others.push_back(&owner->Bus());
    told_ = 0;
    auto status = Watch();
    ASSERT_TRUE(Until(*status, others, [&] { return told_ > 0; })) << c.named << c.owner;
    EXPECT_EQ(status->Enabled(), c.enabled) << c.named << c.owner;
    std::string address = "none yet";
    status->AskAddress([&](const std::string& given) { address = given; });
    EXPECT_TRUE(Until(*status, others, [&] { return address != "none yet"; }));
    EXPECT_EQ(address, c.address) << c.named << c.owner;
  }
}

TEST(AccessibilityStatusAlone, WithoutASessionBusOnlyTheEnvironmentCounts) {
  for (const char* named : {static_cast<const char*>(nullptr), "unix:path=/named"}) {
    EnvironmentSetting setting("AT_SPI_BUS_ADDRESS", named);
    AccessibilityStatus status(nullptr, nullptr, kLimit);
    EXPECT_EQ(status.Enabled(), named != nullptr);
    std::string address = "none yet";
    status.AskAddress([&](const std::string& given) { address = given; });
    EXPECT_EQ(address, named ? named : "");
  }
}

}  // namespace
}  // namespace session_bus
