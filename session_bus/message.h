// SPDX-License-Identifier: MIT
// One D-Bus message: a method call, its reply or error, or a signal. Written
// with the Append and Open/Close calls in signature order, read the same way
// with Read and Enter/Exit. A write that fails marks the message failed
// (Failed()), so a caller can build a whole message and check once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sd_bus_message;

namespace session_bus {

enum class MessageKind { Invalid, MethodCall, MethodReturn, MethodError, Signal };

class Message {
 public:
  Message() = default;
  // Takes over one reference to message.
  explicit Message(sd_bus_message* message) : message_(message) {}
  ~Message();
  Message(const Message& other);
  Message& operator=(const Message& other);
  Message(Message&& other) noexcept;
  Message& operator=(Message&& other) noexcept;

  bool Valid() const { return message_ != nullptr; }
  bool Failed() const { return failed_ || message_ == nullptr; }
  sd_bus_message* Raw() const { return message_; }

  MessageKind Kind() const;
  std::string Path() const;
  std::string Interface() const;
  std::string Member() const;
  std::string Sender() const;
  std::string Signature() const;  // of the whole body
  // For an error reply: its name and text.
  std::string ErrorName() const;
  std::string ErrorText() const;

  // --- writing, in signature order ---
  Message& AppendString(const std::string& text);  // UTF-8
  Message& AppendObjectPath(const std::string& path);
  Message& AppendBool(bool value);
  Message& AppendInt16(std::int16_t value);
  Message& AppendInt32(std::int32_t value);
  Message& AppendUint32(std::uint32_t value);
  Message& AppendDouble(double value);
  Message& AppendStrings(const std::vector<std::string>& texts);  // as
  // Containers: 'a' with the element's signature, 'v' with the value's,
  // 'r' (a struct) and 'e' (a dictionary entry) with their members'.
  Message& Open(char container, const char* contents);
  Message& Close();

  // --- reading, in signature order; false at a type mismatch or the end ---
  bool ReadString(std::string& text);
  bool ReadObjectPath(std::string& path);
  bool ReadBool(bool& value);
  bool ReadInt16(std::int16_t& value);
  bool ReadInt32(std::int32_t& value);
  bool ReadUint32(std::uint32_t& value);
  bool ReadStrings(std::vector<std::string>& texts);
  // The next value's type ('s', 'a', 'v', ...) and, for a container, its
  // contents' signature; 0 at the end of the current container.
  char PeekType(std::string* contents = nullptr);
  bool Enter(char container, const char* contents);
  bool Exit();
  bool Skip(const char* types);

 private:
  Message& Check(int result);

  sd_bus_message* message_ = nullptr;
  bool failed_ = false;
};

}  // namespace session_bus
