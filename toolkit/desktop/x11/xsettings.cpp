// SPDX-License-Identifier: MIT
// The XSETTINGS property: a byte order, a serial, a count, then each setting
// as its type, name (padded to four bytes), serial and value.
#include "toolkit/desktop/x11/xsettings.h"

#include <string>

namespace toolkit::x11 {

namespace {

// Finds one integer setting by walking the property from the start, as no index says where a
// setting begins. XSettingsInteger takes the byte order from the first byte and hands it to Reader
// before any number is read. Each later read moves Reader's single position on, so settings that
// don't match must still be consumed in full. A read that would pass the end fails without moving,
// and that ends the search with no value.
enum SettingType : unsigned char { kInteger = 0, kString = 1, kColor = 2 };

// Reads the property's numbers in its own byte order, never past its end.
class Reader {
 public:
  Reader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

  bool Skip(std::size_t count) {
    // Compared with what is left rather than as at_ + count, which could wrap for a huge length;
    // at_ never exceeds size_, so the subtraction can't.
    if (count > size_ - at_) return false;
    at_ += count;
    return true;
  }
  bool Byte(unsigned char& value) {
    if (at_ >= size_) return false;
    value = data_[at_++];
    return true;
  }
  bool Card16(std::uint32_t& value) { return Number(2, value); }
  bool Card32(std::uint32_t& value) { return Number(4, value); }
  bool Text(std::size_t length, std::string_view& text) {
    if (length > size_ - at_) return false;
    text = std::string_view(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    return true;
  }
  void SetMostSignificantFirst(bool first) { msbFirst_ = first; }

 private:
  bool Number(std::size_t bytes, std::uint32_t& value) {
    if (bytes > size_ - at_) return false;
    value = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
      // Takes the most significant byte first in either order: bytes 01 02 give 0x0102 when
      // msbFirst_ is set, 0x0201 otherwise.
      const std::uint32_t byte = data_[at_ + (msbFirst_ ? i : bytes - 1 - i)];
      value = (value << 8) | byte;
    }
    at_ += bytes;
    return true;
  }

  const unsigned char* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  bool msbFirst_ = false;
};

constexpr std::size_t Padding(std::size_t length) {
  // The outer remainder turns 4 into 0 for lengths already aligned: 5 gives 3, 8 gives 0.
  return (4 - length % 4) % 4;
}

}  // namespace

namespace {

// One setting found by name: its type and where its value lies.
struct Found {
  unsigned char type = 0;
  std::uint32_t integer = 0;
  std::string_view text;
};

std::optional<Found> FindSetting(const unsigned char* data, std::size_t size, std::string_view name) {
  if (data == nullptr) return std::nullopt;
  Reader reader(data, size);
  unsigned char order = 0;
  if (!reader.Byte(order) || order > 1) return std::nullopt;  // LSBFirst 0, MSBFirst 1
  reader.SetMostSignificantFirst(order == 1);
  std::uint32_t serial = 0, count = 0;
  if (!reader.Skip(3) || !reader.Card32(serial) || !reader.Card32(count)) return std::nullopt;
  for (std::uint32_t i = 0; i < count; ++i) {
    unsigned char type = 0;
    std::uint32_t nameLength = 0, lastChange = 0;
    std::string_view settingName;
    if (!reader.Byte(type) || !reader.Skip(1) || !reader.Card16(nameLength) ||
        !reader.Text(nameLength, settingName) || !reader.Skip(Padding(nameLength)) ||
        !reader.Card32(lastChange)) {
      return std::nullopt;
    }
    Found found;
    found.type = type;
    if (type == kInteger) {
      if (!reader.Card32(found.integer)) return std::nullopt;
    } else if (type == kString) {
      std::uint32_t length = 0;
      if (!reader.Card32(length) || !reader.Text(length, found.text) || !reader.Skip(Padding(length)))
        return std::nullopt;
    } else if (type == kColor) {
      if (!reader.Skip(8)) return std::nullopt;
    } else {
      return std::nullopt;  // a type this reader does not know: the rest can't be found
    }
    if (settingName == name) return found;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> XSettingsInteger(const unsigned char* data, std::size_t size,
                                             std::string_view name) {
  const std::optional<Found> found = FindSetting(data, size, name);
  if (!found || found->type != kInteger) return std::nullopt;
  return static_cast<std::int32_t>(found->integer);
}

std::optional<std::string> XSettingsString(const unsigned char* data, std::size_t size,
                                           std::string_view name) {
  const std::optional<Found> found = FindSetting(data, size, name);
  if (!found || found->type != kString) return std::nullopt;
  return std::string(found->text);
}

}  // namespace toolkit::x11
