// SPDX-License-Identifier: MIT
// The XSETTINGS property read as the desktop writes it: settings of every
// type in either byte order, the one asked for found past the others, and a
// property cut short or of an unknown type answering nothing.
#include "toolkit/desktop/x11/xsettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace toolkit::x11 {
namespace {

// Writes a property as a settings daemon would.
class Property {
 public:
  // The header is twelve bytes: the byte order mark, three unused bytes, a four-byte serial and a
  // four-byte count. The first setting therefore starts at index 12, which the broken-property
  // test relies on when it overwrites bytes 12, 14 and 15.
  explicit Property(bool msbFirst) : msbFirst_(msbFirst) {
    bytes.push_back(msbFirst ? 1 : 0);
    bytes.insert(bytes.end(), 3, 0);
    Card32(7);  // serial
    // Index 8. The count is written as zero here and overwritten in place by Counted() as settings
    // are added.
    countAt_ = bytes.size();
    Card32(0);
  }
  Property& Integer(const std::string& name, std::int32_t value) {
    Head(0, name);
    Card32(static_cast<std::uint32_t>(value));
    return Counted();
  }
  Property& String(const std::string& name, const std::string& value) {
    Head(1, name);
    // The length counts the text without its padding: "Adwaita" writes 7 and then takes eight
    // bytes.
    Card32(static_cast<std::uint32_t>(value.size()));
    Padded(value);
    return Counted();
  }
  Property& Color(const std::string& name) {
    Head(2, name);
    // A colour is four 16-bit channels. With every byte alike, the value reads the same in either
    // byte order.
    bytes.insert(bytes.end(), 8, 0xAB);
    return Counted();
  }

  std::vector<unsigned char> bytes;

 private:
  void Card(std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
      // For 0x1234 in two bytes, most significant first shifts by 8 and then 0, giving 12 34; the
      // other order shifts by 0 and then 8, giving 34 12.
      const int shift = 8 * (msbFirst_ ? size - 1 - i : i);
      bytes.push_back(static_cast<unsigned char>(value >> shift));
    }
  }
  void Card32(std::uint32_t value) { Card(value, 4); }
  void Padded(const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    // The outer remainder turns a padding of 4 into 0: 7 bytes get one zero, 12 get none. Counting
    // from the text's own length is enough because each text starts at a multiple of four.
    bytes.insert(bytes.end(), (4 - text.size() % 4) % 4, 0);
  }
  void Head(unsigned char type, const std::string& name) {
    bytes.push_back(type);
    bytes.push_back(0);
    Card(static_cast<std::uint32_t>(name.size()), 2);
    Padded(name);
    Card32(3);  // last change
  }
  // Runs after each setting, so the property is complete after any call and can still grow once a
  // test has altered its bytes.
  Property& Counted() {
    ++count_;
    for (int i = 0; i < 4; ++i) {
      const int shift = 8 * (msbFirst_ ? 3 - i : i);
      bytes[countAt_ + static_cast<std::size_t>(i)] = static_cast<unsigned char>(count_ >> shift);
    }
    return *this;
  }

  bool msbFirst_;
  std::size_t countAt_ = 0;
  std::uint32_t count_ = 0;
};

std::optional<std::int32_t> Read(const std::vector<unsigned char>& bytes,
                                 const char* name = "Net/DoubleClickTime") {
  return XSettingsInteger(bytes.data(), bytes.size(), name);
}

TEST(XSettingsTest, TheIntegerIsFoundPastSettingsOfEveryTypeInEitherByteOrder) {
  for (bool msbFirst : {false, true}) {
    SCOPED_TRACE(msbFirst ? "most significant first" : "least significant first");
    Property property(msbFirst);
    // The double-click time is fifth, so the reader must step over a string, a colour and an
    // integer by their exact sizes; one wrong step would misread all that follows.
    property.String("Net/ThemeName", "Adwaita")
        .Color("Gtk/Colour")
        .Integer("Net/CursorBlinkTime", 1200)
        .String("Gtk/FontName", "Cantarell 11")  // twelve bytes: no padding, unlike "Adwaita"
        .Integer("Net/DoubleClickTime", 250)
        .Integer("Net/DoubleClickDistance", 5);
    EXPECT_EQ(Read(property.bytes), 250);
    EXPECT_EQ(Read(property.bytes, "Net/CursorBlinkTime"), 1200);
    EXPECT_EQ(Read(property.bytes, "Net/DoubleClickDistance"), 5);
    EXPECT_EQ(Read(property.bytes, "Net/ThemeName"), std::nullopt);    // a string, not an integer
    EXPECT_EQ(Read(property.bytes, "Net/DoubleClick"), std::nullopt);  // the whole name only
  }
}

TEST(XSettingsTest, TheThemeNameIsFoundInEitherByteOrder) {
  for (bool msbFirst : {false, true}) {
    SCOPED_TRACE(msbFirst ? "most significant first" : "least significant first");
    Property property(msbFirst);
    property.Integer("Net/DoubleClickTime", 250)
        .String("Gtk/FontName", "Cantarell 11")
        .String("Net/ThemeName", "HighContrast")
        .String("Net/IconThemeName", "");
    const auto text = [&](const char* name) {
      return XSettingsString(property.bytes.data(), property.bytes.size(), name);
    };
    EXPECT_EQ(text("Net/ThemeName"), "HighContrast");
    EXPECT_EQ(text("Gtk/FontName"), "Cantarell 11");
    // An empty text that is present is a value, distinct from the nullopt of a missing setting.
    EXPECT_EQ(text("Net/IconThemeName"), "");
    EXPECT_EQ(text("Net/DoubleClickTime"), std::nullopt);  // an integer, not a text
    EXPECT_EQ(text("Net/Theme"), std::nullopt);
    // Cut inside the name's text: nothing, not a part of it.
    const std::size_t whole = property.bytes.size();
    // The last setting's value is empty, so its final four bytes are the value's length; without
    // them the setting is incomplete, though the header still counts it.
    EXPECT_EQ(XSettingsString(property.bytes.data(), whole - 4, "Net/IconThemeName"), std::nullopt);
  }
}

TEST(XSettingsTest, ABrokenOrStrangePropertyAnswersNothing) {
  Property whole(false);
  whole.String("Net/ThemeName", "Adwaita").Integer("Net/DoubleClickTime", 400);
  // Shows that the uncut property is readable; otherwise the cuts below could answer nothing for
  // some other reason.
  ASSERT_EQ(Read(whole.bytes), 400);
  // The wanted integer ends the property, so each of the 80 prefixes, from 0 to 79 bytes, lacks
  // part of it.
  for (std::size_t cut = 0; cut < whole.bytes.size(); ++cut) {
    std::vector<unsigned char> part(whole.bytes.begin(),
                                    whole.bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_EQ(Read(part), std::nullopt) << "cut at " << cut;
  }
  std::vector<unsigned char> order = whole.bytes;
  // Only 0 and 1 mark a byte order here; 'l' is the mark used in X connection setup.
  order[0] = 'l';
  EXPECT_EQ(Read(order), std::nullopt);
  Property unknown(false);
  unknown.Integer("Net/A", 1);
  // The size of an unknown type's value can't be known, so the next setting can't be located. The
  // intact integer added after it must stay unfound.
  unknown.bytes[12] = 9;  // the first setting's type
  unknown.Integer("Net/DoubleClickTime", 300);
  EXPECT_EQ(Read(unknown.bytes), std::nullopt);
  std::vector<unsigned char> longName = whole.bytes;
  // Least significant byte first, FF 7F is a length of 32767 in a property of 80 bytes.
  longName[14] = 0xFF;  // the first name's length, far past the end
  longName[15] = 0x7F;
  EXPECT_EQ(Read(longName), std::nullopt);
  EXPECT_EQ(XSettingsInteger(nullptr, 0, "Net/DoubleClickTime"), std::nullopt);
}

}  // namespace
}  // namespace toolkit::x11
