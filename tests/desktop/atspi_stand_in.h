// SPDX-License-Identifier: MIT
// A stand-in for at-spi2-core on one private bus, serving both as the
// session bus and as the accessibility bus: org.a11y.Bus (accessibility on,
// the bus's own address), the registry's embedding, and its device event
// controller, which hears each key and consumes some, or never answers.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "session_bus/connection.h"

namespace test_support {

// One key as the device event controller heard it.
struct HeardKey {
  std::uint32_t type = 0;  // 0 pressed, 1 released
  std::int32_t keysym = 0;
  std::uint32_t hardwareCode = 0;
  std::uint32_t modifiers = 0;
  std::int32_t time = 0;
  std::string text;
  bool isText = false;
};

class AtspiStandIn {
 public:
  enum class Keys { Answer, NeverAnswer };

  explicit AtspiStandIn(const std::string& address) : address_(address) {
    using session_bus::Message;
    bus_ = session_bus::Connection::OpenAddress(address);
    if (!bus_) return;
    bus_->ServeObjects("/org/a11y/bus", [this](Message& call) { return AnswerBus(call); });
    bus_->ServeObjects("/org/a11y/atspi/accessible/root", [this](Message& call) {
      if (call.Member() != "Embed") return false;
      std::string name;
      if (call.Enter('r', "so")) call.ReadString(name);
      embeddedName_ = name;
      Message reply = bus_->NewReturn(call);
      reply.Open('r', "so")
          .AppendString(bus_->UniqueName())
          .AppendObjectPath("/org/a11y/atspi/accessible/root");
      reply.Close();
      return bus_->Send(reply);
    });
    bus_->ServeObjects("/org/a11y/atspi/registry/deviceeventcontroller",
                       [this](Message& call) { return AnswerKey(call); });
    named_ = bus_->RequestName("org.a11y.Bus", session_bus::Milliseconds(2000)) &&
             bus_->RequestName("org.a11y.atspi.Registry", session_bus::Milliseconds(2000));
  }

  bool Named() const { return named_; }
  session_bus::Connection* Bus() const { return bus_.get(); }
  // The bridge's name on the bus, from its embedding; empty before.
  const std::string& EmbeddedName() const { return embeddedName_; }

  void SetKeys(Keys keys) { keys_ = keys; }
  void Consume(std::int32_t keysym) { consumed_.insert(keysym); }
  const std::vector<HeardKey>& Heard() const { return heard_; }

 private:
  bool AnswerBus(session_bus::Message& call) {
    session_bus::Message reply = bus_->NewReturn(call);
    const std::string member = call.Member();
    if (member == "GetAddress") {
      reply.AppendString(address_);
    } else if (member == "Get") {
      reply.Open('v', "b").AppendBool(true).Close();
    } else if (member == "GetAll") {
      reply.Open('a', "{sv}");
      for (const char* name : {"IsEnabled", "ScreenReaderEnabled"})
        reply.Open('e', "sv").AppendString(name).Open('v', "b").AppendBool(true).Close().Close();
      reply.Close();
    } else {
      return false;
    }
    return bus_->Send(reply);
  }

  bool AnswerKey(session_bus::Message& call) {
    if (call.Member() != "NotifyListenersSync") return false;
    HeardKey key;
    std::int32_t time = 0;
    if (call.Enter('r', "uiuuisb")) {
      call.ReadUint32(key.type);
      call.ReadInt32(key.keysym);
      call.ReadUint32(key.hardwareCode);
      call.ReadUint32(key.modifiers);
      call.ReadInt32(time);
      call.ReadString(key.text);
      call.ReadBool(key.isText);
    }
    key.time = time;
    heard_.push_back(key);
    if (keys_ == Keys::NeverAnswer) return true;  // no reply, and none comes
    session_bus::Message reply = bus_->NewReturn(call);
    reply.AppendBool(consumed_.count(key.keysym) != 0);
    return bus_->Send(reply);
  }

  std::string address_;
  std::unique_ptr<session_bus::Connection> bus_;
  bool named_ = false;
  std::string embeddedName_;
  Keys keys_ = Keys::Answer;
  std::set<std::int32_t> consumed_;
  std::vector<HeardKey> heard_;
};

}  // namespace test_support
