// SPDX-License-Identifier: MIT
// The accessibility model in AT-SPI2's numbers and paths.
#include "toolkit/accessibility/atspi/atspi_mapping.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace toolkit::atspi {
namespace {

// AT-SPI numbers its states across two 32-bit words: state / 32 picks the word and state % 32 the
// bit, so VISIBLE 30 is bit 30 of the first word. A state of 64 or more would index past the
// array.
bool Has(const std::array<std::uint32_t, 2>& words, unsigned state) {
  return (words[state / 32] >> (state % 32)) & 1u;
}

TEST(AtspiMapping, StatesBecomeTheirBits) {
  struct Case {
    AccessibleRole role;
    unsigned states;
    std::vector<unsigned> set;
    std::vector<unsigned> clear;
  };
  // ACTIVE 1, COLLAPSED 5, ENABLED 8, EXPANDABLE 9, EXPANDED 10, FOCUSABLE 11, FOCUSED 12,
  // SELECTABLE 22, SELECTED 23, SENSITIVE 24, SHOWING 25, SINGLE_LINE 26, VISIBLE 30.
  const Case cases[] = {
      {AccessibleRole::Frame,
       kAccessibleEnabled | kAccessibleShowing | kAccessibleActive,
       {1, 8, 24, 25, 30},
       {5, 9, 12, 26}},
      {AccessibleRole::ComboBox,
       kAccessibleExpandable | kAccessibleFocusable | kAccessibleFocused,
       {9, 5, 11, 12},
       {10}},
      {AccessibleRole::ComboBox, kAccessibleExpandable | kAccessibleExpanded, {9, 10}, {5}},
      {AccessibleRole::ListItem, kAccessibleSelectable | kAccessibleSelected, {22, 23, 26}, {12, 25}},
      {AccessibleRole::PushButton, 0, {}, {8, 26, 11}},
  };
  for (const Case& c : cases) {
    const auto words = StateWords(c.role, c.states);
    for (unsigned state : c.set) EXPECT_TRUE(Has(words, state)) << RoleText(c.role) << " " << state;
    for (unsigned state : c.clear) EXPECT_FALSE(Has(words, state)) << RoleText(c.role) << " " << state;
  }
}

TEST(AtspiMapping, PathsNameIdsAndNothingElse) {
  EXPECT_EQ(PathOf(0), "/org/a11y/atspi/accessible/0");
  EXPECT_EQ(IdOfPath(PathOf(0)), 0);
  // 65539 is 65536 + 3, so an id cut to 16 bits would come back as 3.
  EXPECT_EQ(IdOfPath(PathOf(65539)), 65539);
  // Zero is a real id, so a refused path must give no value instead of 0. The ten digits of
  // 1234567890 are refused although the number fits in 32 bits.
  for (const char* stranger :
       {"/org/a11y/atspi/accessible/root", "/org/a11y/atspi/accessible/", "/org/a11y/atspi/accessible/-1",
        "/org/a11y/atspi/accessible/12x", "/org/a11y/atspi/accessible/1234567890",
        "/org/a11y/atspi/accessible", "/elsewhere/5"}) {
    EXPECT_FALSE(IdOfPath(stranger).has_value()) << stranger;
  }
}

TEST(AtspiMapping, RolesAndTheirInterfaces) {
  EXPECT_EQ(RoleNumber(AccessibleRole::ComboBox), 11u);
  EXPECT_EQ(RoleNumber(AccessibleRole::Link), 88u);
  EXPECT_EQ(RoleNumber(AccessibleRole::ListItem), 32u);
  const auto combo = Interfaces(AccessibleRole::ComboBox);
  EXPECT_NE(std::find(combo.begin(), combo.end(), "org.a11y.atspi.Selection"), combo.end());
  EXPECT_NE(std::find(combo.begin(), combo.end(), "org.a11y.atspi.Action"), combo.end());
  const auto row = Interfaces(AccessibleRole::ListItem);
  EXPECT_EQ(std::find(row.begin(), row.end(), "org.a11y.atspi.Action"), row.end());
}

}  // namespace
}  // namespace toolkit::atspi
