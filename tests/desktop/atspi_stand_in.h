// SPDX-License-Identifier: MIT
// A stand-in for at-spi2-core on one private bus, serving both as the
// session bus and as the accessibility bus: org.a11y.Bus (accessibility on,
// the bus's own address), the registry's embedding, and its device event
// controller, which hears each key and consumes some, or holds its answers
// back. It serves from a thread of its own, since the bridge waits for the
// controller's answer to a key.
#pragma once

#include <poll.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "session_bus/connection.h"
#include "tests/session_bus/bus_names.h"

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
  // Answer at once; hold the answer back; or first ask the window a
  // question (as Orca does while it runs a command), then consume the key.
  enum class Keys { Answer, HoldBack, AskFirst };

  explicit AtspiStandIn(const std::string& address) : address_(address) {
    using session_bus::Message;
    bus_ = session_bus::Connection::OpenAddress(address);
    if (!bus_) return;
    bus_->ServeObjects("/org/a11y/bus", [this](Message& call) { return AnswerBus(call); });
    bus_->ServeObjects("/org/a11y/atspi/accessible/root", [this](Message& call) {
      if (call.Member() != "Embed") return false;
      std::string name;
      if (call.Enter('r', "so")) call.ReadString(name);
      std::lock_guard<std::mutex> hold(lock_);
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
    named_ = session_bus::TakeName(*bus_, "org.a11y.Bus") &&
             session_bus::TakeName(*bus_, "org.a11y.atspi.Registry");
    if (named_) server_ = std::thread([this] { Serve(); });
  }
  ~AtspiStandIn() {
    stop_ = true;
    if (server_.joinable()) server_.join();
  }
  AtspiStandIn(const AtspiStandIn&) = delete;
  AtspiStandIn& operator=(const AtspiStandIn&) = delete;

  bool Named() const { return named_; }
  // The bridge's name on the bus, from its embedding; empty before.
  std::string EmbeddedName() const {
    std::lock_guard<std::mutex> hold(lock_);
    return embeddedName_;
  }

  void SetKeys(Keys keys) {
    std::lock_guard<std::mutex> hold(lock_);
    keys_ = keys;
  }
  // Answers the calls held back, now.
  void AnswerHeldBack() {
    std::lock_guard<std::mutex> hold(lock_);
    answerHeld_ = true;
  }
  void Consume(std::int32_t keysym) {
    std::lock_guard<std::mutex> hold(lock_);
    consumed_.insert(keysym);
  }
  std::vector<HeardKey> Heard() const {
    std::lock_guard<std::mutex> hold(lock_);
    return heard_;
  }
  // What the window answered to the question AskFirst asks: its role.
  std::uint32_t AnsweredRole() const {
    std::lock_guard<std::mutex> hold(lock_);
    return answeredRole_;
  }

 private:
  void Serve() {
    while (!stop_ && bus_->Process()) {
      {
        std::lock_guard<std::mutex> hold(lock_);
        if (answerHeld_) {
          for (session_bus::Message& call : held_) {
            session_bus::Message reply = bus_->NewReturn(call);
            reply.AppendBool(false);
            bus_->Send(reply);
          }
          held_.clear();
          answerHeld_ = false;
        }
      }
      pollfd watched{bus_->Descriptor(), bus_->PollEvents(), 0};
      poll(&watched, 1, 5);
    }
  }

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
    std::int16_t code = 0;
    std::int16_t modifiers = 0;
    // As at-spi2-core's registry reads it: the key code and modifiers in 16 bits.
    if (call.Enter('r', "uinnisb")) {
      call.ReadUint32(key.type);
      call.ReadInt32(key.keysym);
      call.ReadInt16(code);
      call.ReadInt16(modifiers);
      call.ReadInt32(time);
      call.ReadString(key.text);
      call.ReadBool(key.isText);
    }
    key.time = time;
    key.hardwareCode = static_cast<std::uint16_t>(code);
    key.modifiers = static_cast<std::uint16_t>(modifiers);
    std::lock_guard<std::mutex> hold(lock_);
    heard_.push_back(key);
    if (keys_ == Keys::HoldBack) {
      held_.push_back(call);  // no reply until AnswerHeldBack
      return true;
    }
    if (keys_ == Keys::AskFirst) {
      session_bus::Message question = bus_->NewMethodCall(
          {embeddedName_, "/org/a11y/atspi/accessible/0", "org.a11y.atspi.Accessible", "GetRole"});
      session_bus::Message keyCall = call;
      return bus_->CallAsync(question, session_bus::Milliseconds(2000),
                             [this, keyCall](const session_bus::CallResult& result) {
                               std::uint32_t role = 0;
                               session_bus::Message answer = result.reply;
                               if (result.Ok()) answer.ReadUint32(role);
                               {
                                 std::lock_guard<std::mutex> hold(lock_);
                                 answeredRole_ = role;
                               }
                               session_bus::Message reply = bus_->NewReturn(keyCall);
                               reply.AppendBool(true);
                               bus_->Send(reply);
                             });
    }
    session_bus::Message reply = bus_->NewReturn(call);
    reply.AppendBool(consumed_.count(key.keysym) != 0);
    return bus_->Send(reply);
  }

  std::string address_;
  std::unique_ptr<session_bus::Connection> bus_;
  bool named_ = false;
  mutable std::mutex lock_;  // what the tests read and set, beside the serving thread
  std::string embeddedName_;
  Keys keys_ = Keys::Answer;
  bool answerHeld_ = false;
  std::vector<session_bus::Message> held_;
  std::set<std::int32_t> consumed_;
  std::vector<HeardKey> heard_;
  std::uint32_t answeredRole_ = 0;
  std::atomic<bool> stop_{false};
  std::thread server_;  // last: started when the rest is there
};

}  // namespace test_support
