// SPDX-License-Identifier: MIT
#include "session_bus/message.h"

#include <utility>

#include "session_bus/sd_bus_library.h"

namespace session_bus {
namespace {

// A Message exists only after the library loaded, so this never fails there.
const SdBus& Calls() {
  return *LoadSdBus();
}

// Constructing a std::string from a null pointer is undefined behaviour, and the library hands
// back null for a header field the message lacks, such as the path of a method return.
std::string OrEmpty(const char* text) {
  return text != nullptr ? text : std::string();
}

}  // namespace

Message::~Message() {
  if (message_ != nullptr) Calls().sd_bus_message_unref(message_);
}

// The copy takes its own reference to the same underlying message, so both objects share its
// contents and read position. Only failed_ is separate: a write that fails through one copy does
// not mark the other.
Message::Message(const Message& other) : message_(other.message_), failed_(other.failed_) {
  if (message_ != nullptr) Calls().sd_bus_message_ref(message_);
}

Message& Message::operator=(const Message& other) {
  // The temporary takes a new reference, the move assignment swaps it in, and the temporary's
  // destructor then drops the reference held before.
  if (this != &other) *this = Message(other);
  return *this;
}

// The source is left null, so its destructor does not drop the reference that moved here.
Message::Message(Message&& other) noexcept
    : message_(std::exchange(other.message_, nullptr)), failed_(other.failed_) {}

// Swapping leaves this object's old reference with other, which releases it when it is destroyed
// or assigned again. No reference count changes here.
Message& Message::operator=(Message&& other) noexcept {
  std::swap(message_, other.message_);
  std::swap(failed_, other.failed_);
  return *this;
}

MessageKind Message::Kind() const {
  std::uint8_t type = 0;
  if (message_ == nullptr || Calls().sd_bus_message_get_type(message_, &type) < 0)
    return MessageKind::Invalid;
  switch (type) {
    case SD_BUS_MESSAGE_METHOD_CALL:
      return MessageKind::MethodCall;
    case SD_BUS_MESSAGE_METHOD_RETURN:
      return MessageKind::MethodReturn;
    case SD_BUS_MESSAGE_METHOD_ERROR:
      return MessageKind::MethodError;
    case SD_BUS_MESSAGE_SIGNAL:
      return MessageKind::Signal;
    default:
      return MessageKind::Invalid;
  }
}

std::string Message::Path() const {
  return message_ ? OrEmpty(Calls().sd_bus_message_get_path(message_)) : "";
}
std::string Message::Interface() const {
  return message_ ? OrEmpty(Calls().sd_bus_message_get_interface(message_)) : "";
}
std::string Message::Member() const {
  return message_ ? OrEmpty(Calls().sd_bus_message_get_member(message_)) : "";
}
std::string Message::Sender() const {
  return message_ ? OrEmpty(Calls().sd_bus_message_get_sender(message_)) : "";
}
std::string Message::Signature() const {
  // The 1 asks for the complete signature; with 0 the answer would cover only the container being
  // read at the moment.
  return message_ ? OrEmpty(Calls().sd_bus_message_get_signature(message_, 1)) : "";
}

std::string Message::ErrorName() const {
  const sd_bus_error* error = message_ ? Calls().sd_bus_message_get_error(message_) : nullptr;
  return error ? OrEmpty(error->name) : "";
}

std::string Message::ErrorText() const {
  const sd_bus_error* error = message_ ? Calls().sd_bus_message_get_error(message_) : nullptr;
  return error ? OrEmpty(error->message) : "";
}

// The flag is only ever set here, so a later write that succeeds cannot hide an earlier failure.
Message& Message::Check(int result) {
  if (result < 0) failed_ = true;
  return *this;
}

// Expands to the whole body of an Append method, return included. Text is passed as the character
// pointer itself, the other types as the address of the value.
#define ORLIMET_APPEND_BASIC(type, value) \
  if (message_ == nullptr) {              \
    failed_ = true;                       \
    return *this;                         \
  }                                       \
  return Check(Calls().sd_bus_message_append_basic(message_, type, value))

Message& Message::AppendString(const std::string& text) {
  ORLIMET_APPEND_BASIC('s', text.c_str());
}
Message& Message::AppendObjectPath(const std::string& path) {
  ORLIMET_APPEND_BASIC('o', path.c_str());
}
Message& Message::AppendBool(bool value) {
  // For 'b' the library reads a full int through the pointer; the address of a one-byte bool would
  // make it read past the value.
  const int wire = value ? 1 : 0;
  ORLIMET_APPEND_BASIC('b', &wire);
}
Message& Message::AppendInt16(std::int16_t value) {
  ORLIMET_APPEND_BASIC('n', &value);
}
Message& Message::AppendInt32(std::int32_t value) {
  ORLIMET_APPEND_BASIC('i', &value);
}
Message& Message::AppendUint32(std::uint32_t value) {
  ORLIMET_APPEND_BASIC('u', &value);
}
Message& Message::AppendDouble(double value) {
  ORLIMET_APPEND_BASIC('d', &value);
}
#undef ORLIMET_APPEND_BASIC

Message& Message::AppendStrings(const std::vector<std::string>& texts) {
  // An empty list still writes an array, with no elements. The steps' results need no test here,
  // because Check keeps a failure of any of them in failed_.
  Open('a', "s");
  for (const std::string& text : texts) AppendString(text);
  return Close();
}

Message& Message::Open(char container, const char* contents) {
  if (message_ == nullptr) {
    failed_ = true;
    return *this;
  }
  return Check(Calls().sd_bus_message_open_container(message_, container, contents));
}

Message& Message::Close() {
  if (message_ == nullptr) {
    failed_ = true;
    return *this;
  }
  return Check(Calls().sd_bus_message_close_container(message_));
}

namespace {

// The library answers 0 at the end of a container and a negative number on an error; both give
// false and leave text as it was. The characters belong to the message, so they are copied out.
bool ReadText(sd_bus_message* message, char type, std::string& text) {
  const char* read = nullptr;
  if (message == nullptr || Calls().sd_bus_message_read_basic(message, type, &read) <= 0) return false;
  text = OrEmpty(read);
  return true;
}

}  // namespace

bool Message::ReadString(std::string& text) {
  return ReadText(message_, 's', text);
}
bool Message::ReadObjectPath(std::string& path) {
  return ReadText(message_, 'o', path);
}

bool Message::ReadBool(bool& value) {
  // Like AppendBool, this needs an int, since that is what the library writes for 'b'.
  int wire = 0;
  if (message_ == nullptr || Calls().sd_bus_message_read_basic(message_, 'b', &wire) <= 0) return false;
  value = wire != 0;
  return true;
}

bool Message::ReadInt16(std::int16_t& value) {
  return message_ != nullptr && Calls().sd_bus_message_read_basic(message_, 'n', &value) > 0;
}

bool Message::ReadInt32(std::int32_t& value) {
  return message_ != nullptr && Calls().sd_bus_message_read_basic(message_, 'i', &value) > 0;
}

bool Message::ReadUint32(std::uint32_t& value) {
  return message_ != nullptr && Calls().sd_bus_message_read_basic(message_, 'u', &value) > 0;
}

// Adds to texts without clearing it, and strings read before a failure stay there. For an array of
// two strings, the third ReadString meets the end and returns false, which ends the loop, and Exit
// steps out to the value after the array.
bool Message::ReadStrings(std::vector<std::string>& texts) {
  if (!Enter('a', "s")) return false;
  std::string text;
  while (ReadString(text)) texts.push_back(text);
  return Exit();
}

char Message::PeekType(std::string* contents) {
  char type = 0;
  const char* inside = nullptr;
  if (message_ == nullptr || Calls().sd_bus_message_peek_type(message_, &type, &inside) <= 0) return 0;
  // A basic type has no contents, so inside is null and the caller gets an empty string. At the
  // end of a container the return above leaves contents untouched.
  if (contents != nullptr) *contents = OrEmpty(inside);
  return type;
}

bool Message::Enter(char container, const char* contents) {
  // Zero means the enclosing array has no further element to enter, so it counts as false, which
  // lets a loop over containers end.
  return message_ != nullptr && Calls().sd_bus_message_enter_container(message_, container, contents) > 0;
}

bool Message::Exit() {
  return message_ != nullptr && Calls().sd_bus_message_exit_container(message_) >= 0;
}

bool Message::Skip(const char* types) {
  return message_ != nullptr && Calls().sd_bus_message_skip(message_, types) >= 0;
}

}  // namespace session_bus
