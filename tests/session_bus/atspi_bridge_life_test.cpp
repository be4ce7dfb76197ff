// SPDX-License-Identifier: MIT
// The screen reader bridge's life on the bus, against a private session bus
// and a private accessibility bus with stand-ins for at-spi2-core: it
// registers again after accessibility is turned off and on, after the
// registry, the accessibility bus or the whole of at-spi start again; and
// while the accessibility bus does not read, its events stop at a bound and
// what changed is told once it reads again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/session_bus/accessibility_stand_ins.h"
#include "tests/session_bus/environment_setting.h"
#include "tests/session_bus/private_bus.h"
#include "toolkit/accessibility/atspi/atspi_bridge.h"
#include "toolkit/accessibility/atspi/atspi_mapping.h"
#include "toolkit/controls/form.h"
#include "toolkit/widgets/list_box.h"

namespace toolkit {
namespace {

using session_bus::CallResult;
using session_bus::Connection;
using session_bus::Message;
using session_bus::Milliseconds;
using session_bus::RegistryStandIn;
using session_bus::StatusStandIn;

constexpr int kRows = 40;

// One event a reader heard: its member, detail and first number, and the object.
struct Heard {
  std::string member;
  std::string detail;
  std::int32_t number;
  std::string path;
};

class BridgeLifeTest : public ::testing::Test {
 protected:
  BridgeLifeTest() : form_({200, 200}) {
    list_ = &form_.AddChild<ListBox>(Rect{0, 0, 150, 150});
    list_->SetFont(OpenFont({"MS Sans Serif", 14, FontWeight::Regular}));
    for (int row = 0; row < kRows; ++row) list_->AddItem("row " + std::to_string(row));
    list_->SetCurrentIndex(0);
    form_.SetFocusTo(list_);
  }
  void SetUp() override {
    ASSERT_TRUE(session_.Started() && accessibility_.Started()) << "dbus-daemon did not start";
    registry_ = std::make_unique<RegistryStandIn>(accessibility_.Address());
    status_ = std::make_unique<StatusStandIn>(
        session_.Address(), true, givenAddress_.empty() ? accessibility_.Address() : givenAddress_);
    ASSERT_TRUE(registry_->Named() && status_->Named());
    bridge_ = std::make_unique<AtspiBridge>(form_, [] { return ScreenPlacement{}; });
    bridge_->FirstPictureShown();
    ASSERT_TRUE(Serve([&] { return bridge_->Registered() && registry_->embedded.size() == 1; }));
  }

  // Runs the bridge as the run loop does, with the stand-ins and the reader.
  bool Serve(const std::function<bool()>& done, std::chrono::milliseconds within = std::chrono::seconds(15)) {
    std::vector<Connection*> others{status_ ? &status_->Bus() : nullptr,
                                    registry_ ? &registry_->Bus() : nullptr, reader_.get()};
    return session_bus::ServeUntil(
        others, done,
        [&](session_bus::ServedTurn& turn) {
          DescriptorWaits waits;
          bridge_->AddWaits(waits);
          for (const DescriptorWait& wait : waits.descriptors)
            turn.descriptors.push_back({wait.descriptor, wait.events, 0});
          turn.timeoutMilliseconds = waits.timeoutMilliseconds;
        },
        [&] {
          bridge_->Dispatch();
          form_.DrainQueue();
        },
        within);
  }

  // The application's name, asked as a reader asks it of the name it embedded.
  std::string NameOfApplication() {
    auto reader = Connection::OpenAddress(accessibility_.Address());
    Message call = reader->NewMethodCall(
        {registry_->embedded.back(), atspi::kRootPath, "org.freedesktop.DBus.Properties", "Get"});
    call.AppendString("org.a11y.atspi.Accessible").AppendString("Name");
    std::string name = "no answer";
    reader->CallAsync(call, Milliseconds(3000), [&](const CallResult& result) {
      Message reply = result.reply;
      if (result.Ok() && reply.Enter('v', "s")) reply.ReadString(name);
    });
    reader_.swap(reader);
    Serve([&] { return name != "no answer"; });
    reader_.swap(reader);
    return name;
  }

  // The registry ends and another takes its name.
  void NewRegistry() {
    registry_.reset();
    registry_ = std::make_unique<RegistryStandIn>(accessibility_.Address());
    ++registries_;
  }

  // A reader on the accessibility bus that hears every object event.
  void Listen() {
    reader_ = Connection::OpenAddress(accessibility_.Address());
    ASSERT_NE(reader_, nullptr);
    reader_->Watch("type='signal',interface='org.a11y.atspi.Event.Object'", [this](Message& signal) {
      Heard event{signal.Member(), "", 0, signal.Path()};
      signal.ReadString(event.detail);
      signal.ReadInt32(event.number);
      heard_.push_back(event);
    });
    // Answered after the rule is in place.
    Message ping = reader_->NewMethodCall(
        {"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId"});
    ASSERT_TRUE(reader_->Call(ping, Milliseconds(2000)).Ok());
  }
  // The last object the reader heard gain the state.
  std::string LastWith(const std::string& state) const {
    for (auto event = heard_.rbegin(); event != heard_.rend(); ++event) {
      if (event->member == "StateChanged" && event->detail == state && event->number == 1) return event->path;
    }
    return "";
  }
  std::string PathOfRow(int row) const { return atspi::PathOf(AccessibleNode(list_, row).Id()); }

  PrivateBus session_;
  PrivateBus accessibility_;
  EnvironmentSetting sessionAddress_{"DBUS_SESSION_BUS_ADDRESS", session_.Address().c_str()};
  EnvironmentSetting noNamedBus_{"AT_SPI_BUS_ADDRESS", nullptr};
  EnvironmentSetting bridgeOn_{"NO_AT_BRIDGE", nullptr};
  Form form_;
  ListBox* list_ = nullptr;
  std::unique_ptr<RegistryStandIn> registry_;
  std::unique_ptr<StatusStandIn> status_;
  std::unique_ptr<AtspiBridge> bridge_;
  std::unique_ptr<Connection> reader_;
  std::vector<Heard> heard_;
  int registries_ = 1;
  std::string givenAddress_;  // what org.a11y.Bus answers GetAddress; empty: the accessibility bus
};

// A sandbox names the accessibility bus; org.a11y.Bus may give another.
class NamedBusTest : public BridgeLifeTest {
 protected:
  NamedBusTest() { givenAddress_ = "unix:path=/nonexistent/bus"; }
  EnvironmentSetting namedBus_{"AT_SPI_BUS_ADDRESS", accessibility_.Address().c_str()};
};

TEST_F(NamedBusTest, TheBusTheEnvironmentNamesIsJoined) {
  EXPECT_TRUE(bridge_->Registered());
  EXPECT_EQ(NameOfApplication(), "Orlimet");
}

TEST_F(BridgeLifeTest, RegistersAgainWheneverAtspiComesBack) {
  struct Case {
    const char* what;
    std::function<void()> happen;
  };
  const Case cases[] = {
      {"accessibility turned off and on",
       [this] {
         status_->Set(false, false);
         ASSERT_TRUE(Serve([&] { return !bridge_->Registered(); }));
         status_->Set(false, true);
       }},
      {"the registry started again", [this] { NewRegistry(); }},
      {"the accessibility bus started again",
       [this] {
         registry_.reset();
         ASSERT_TRUE(accessibility_.Restart());
         NewRegistry();
       }},
      {"the whole of at-spi started again",
       [this] {
         status_.reset();
         registry_.reset();
         ASSERT_TRUE(accessibility_.Restart());
         NewRegistry();
         ASSERT_TRUE(Serve([&] { return !bridge_->Registered(); }));
         status_ = std::make_unique<StatusStandIn>(session_.Address(), true, accessibility_.Address());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t embeddedBefore = registry_->embedded.size();
    const int registriesBefore = registries_;
    c.happen();
    ASSERT_TRUE(registry_->Named() && status_->Named());
    // Embedded again: in the registry it knew, or in the new one.
    ASSERT_TRUE(Serve([&] {
      return bridge_->Registered() &&
             registry_->embedded.size() > (registries_ == registriesBefore ? embeddedBefore : 0);
    }));
    EXPECT_EQ(NameOfApplication(), "Orlimet");
  }
}

TEST_F(BridgeLifeTest, AStrangerCannotTurnTheBridgeOnOrOff) {
  status_->Set(false, false);
  ASSERT_TRUE(Serve([&] { return !bridge_->Registered(); }));
  auto stranger = Connection::OpenAddress(session_.Address());
  session_bus::AnnounceStatus(*stranger, true, true);
  // Believed, it would be registered within a few round trips.
  EXPECT_FALSE(Serve([&] { return bridge_->Registered(); }, std::chrono::milliseconds(500)));
  status_->Set(true, false);
  EXPECT_TRUE(Serve([&] { return bridge_->Registered(); }));
}

TEST_F(BridgeLifeTest, AStalledBusStopsTheEventsAndHearsWhatChangedOnceItReads) {
  Listen();
  accessibility_.Stop();
  // Up and down the list, far more than any queue holds at a few hundred
  // bytes an event.
  constexpr int kKeys = 20000;
  for (int key = 0; key < kKeys; ++key) {
    form_.InputKeyDown((key / 25) % 2 == 0 ? Key::Down : Key::Up);
    form_.DrainQueue();
    bridge_->Dispatch();
  }
  // To a row no event told of before the bus stopped.
  form_.InputKeyDown(Key::End);
  form_.DrainQueue();
  bridge_->Dispatch();
  EXPECT_TRUE(bridge_->Paused());
  const int finalRow = list_->CurrentIndex();
  ASSERT_EQ(finalRow, kRows - 1);
  accessibility_.Continue();
  ASSERT_TRUE(Serve([&] { return !bridge_->Paused() && LastWith("focused") == PathOfRow(finalRow); }));
  // Every move told would be five events each.
  EXPECT_LT(heard_.size(), std::size_t{kKeys} * 5 / 2);
  EXPECT_EQ(LastWith("selected"), PathOfRow(finalRow));
  // Told as it goes again.
  form_.InputKeyDown(Key::Up);
  form_.DrainQueue();
  EXPECT_TRUE(Serve([&] { return LastWith("focused") == PathOfRow(finalRow - 1); }));
  EXPECT_EQ(NameOfApplication(), "Orlimet");
}

}  // namespace
}  // namespace toolkit
