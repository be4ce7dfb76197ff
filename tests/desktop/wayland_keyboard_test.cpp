// SPDX-License-Identifier: MIT
// The keyboard on a keymap as a compositor sends it (compiled here from
// US and Russian layouts): keys, modifiers, the layout group, and the repeat
// timer that runs only while a repeating key is held.
#include "toolkit/desktop/wayland/wayland_keyboard.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <cstring>
#include <memory>

namespace toolkit {
namespace {

class WaylandKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", "us,ru", "", ""};
    keymap_ = xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    ASSERT_NE(keymap_, nullptr) << "no keyboard layouts (xkb-data)";
    // As the compositor does: the keymap's text in a descriptor, NUL included.
    char* text = xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1);
    const std::size_t size = std::strlen(text) + 1;
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    ASSERT_EQ(write(fd, text, size), static_cast<ssize_t>(size));
    std::free(text);
    keyboard_.SetKeymap(fd, static_cast<std::uint32_t>(size));  // takes the descriptor
  }
  void TearDown() override {
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
  }
  std::uint32_t Mask(const char* modifier) const { return 1u << xkb_keymap_mod_get_index(keymap_, modifier); }
  bool RepeatArmed() const {
    itimerspec left{};
    timerfd_gettime(keyboard_.RepeatDescriptor(), &left);
    return left.it_value.tv_sec != 0 || left.it_value.tv_nsec != 0;
  }

  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  WaylandKeyboard keyboard_;
};

TEST_F(WaylandKeyboardTest, KeysModifiersAndTheLayoutGroup) {
  const struct {
    const char* what;
    std::uint32_t key;
    std::uint32_t depressed;
    std::uint32_t group;
    Key expectedKey;
    unsigned modifiers;
    std::uint32_t character;
  } cases[] = {
      // First: the modifiers come before the keymap is compiled (at the first key).
      {"Shift+a", KEY_A, Mask(XKB_MOD_NAME_SHIFT), 0, Key::Other, kModifierShift, 'A'},
      {"a", KEY_A, 0, 0, Key::Other, 0, 'a'},
      {"Russian a", KEY_A, 0, 1, Key::Other, 0, 0x0444},
      {"Russian Shift+a", KEY_A, Mask(XKB_MOD_NAME_SHIFT), 1, Key::Other, kModifierShift, 0x0424},
      {"Ctrl+a", KEY_A, Mask(XKB_MOD_NAME_CTRL), 0, Key::Other, kModifierCtrl, 0},
      {"Escape", KEY_ESC, 0, 0, Key::Escape, 0, 27},
      {"Return", KEY_ENTER, 0, 0, Key::Enter, 0, 13},
      {"Shift+Tab", KEY_TAB, Mask(XKB_MOD_NAME_SHIFT), 0, Key::Tab, kModifierShift, 9},
      {"Alt+F4", KEY_F4, Mask(XKB_MOD_NAME_ALT), 0, Key::F4, kModifierAlt, 0},
      {"Down", KEY_DOWN, 0, 1, Key::Down, 0, 0},
      {"Space", KEY_SPACE, 0, 0, Key::Space, 0, ' '},
  };
  for (const auto& c : cases) {
    keyboard_.SetModifiers(c.depressed, 0, 0, c.group);
    const auto stroke = keyboard_.Press(c.key);
    ASSERT_TRUE(stroke.has_value()) << c.what;
    EXPECT_EQ(stroke->key, c.expectedKey) << c.what;
    EXPECT_EQ(stroke->modifiers, c.modifiers) << c.what;
    EXPECT_EQ(stroke->character, c.character) << c.what;
    keyboard_.Release(c.key);
  }
}

// What a screen reader's registry is told of a key: X11's key code, keysym
// and modifier mask, for the press, the release and each repeat.
TEST_F(WaylandKeyboardTest, KeysInX11sTermsForAReadersRegistry) {
  keyboard_.SetModifiers(Mask(XKB_MOD_NAME_SHIFT) | Mask(XKB_MOD_NAME_CTRL), 0, Mask(XKB_MOD_NAME_NUM), 0);
  const auto press = keyboard_.Press(KEY_A);
  ASSERT_TRUE(press.has_value());
  EXPECT_TRUE(press->pressed);
  EXPECT_EQ(press->keysym, static_cast<std::uint32_t>(XKB_KEY_A));
  EXPECT_EQ(press->keyCode, KEY_A + 8u);
  EXPECT_EQ(press->modifierMask, 1u | 4u | 16u);  // Shift, Control, Mod2 (Num Lock)
  keyboard_.SetModifiers(Mask(XKB_MOD_NAME_ALT), 0, 0, 0);
  const auto release = keyboard_.Release(KEY_KPENTER);
  ASSERT_TRUE(release.has_value());
  EXPECT_FALSE(release->pressed);
  EXPECT_EQ(release->keysym, static_cast<std::uint32_t>(XKB_KEY_KP_Enter));
  EXPECT_EQ(release->keyCode, KEY_KPENTER + 8u);
  EXPECT_EQ(release->modifierMask, 8u);  // Mod1 (Alt)
  // A repeat is a press of the held key.
  keyboard_.SetRepeat(1000, 1);
  keyboard_.SetModifiers(0, 0, 0, 0);
  ASSERT_TRUE(keyboard_.Press(KEY_DOWN).has_value());
  pollfd due{keyboard_.RepeatDescriptor(), POLLIN, 0};
  ASSERT_EQ(poll(&due, 1, 2000), 1);
  KeyStroke repeat;
  ASSERT_GT(keyboard_.Repeats(repeat), 0);
  EXPECT_TRUE(repeat.pressed);
  EXPECT_EQ(repeat.keysym, static_cast<std::uint32_t>(XKB_KEY_Down));
  EXPECT_EQ(repeat.keyCode, KEY_DOWN + 8u);
}

TEST_F(WaylandKeyboardTest, AHeldKeyRepeatsAtTheRateUntilReleasedAndNothingWaitsWhenIdle) {
  EXPECT_FALSE(RepeatArmed());
  keyboard_.SetRepeat(100, 5);  // 100 a second after 5 ms
  ASSERT_TRUE(keyboard_.Press(KEY_DOWN).has_value());
  EXPECT_TRUE(RepeatArmed());
  pollfd wait{keyboard_.RepeatDescriptor(), POLLIN, 0};
  ASSERT_EQ(poll(&wait, 1, 2000), 1);
  KeyStroke stroke;
  EXPECT_GE(keyboard_.Repeats(stroke), 1);
  EXPECT_EQ(stroke.key, Key::Down);
  keyboard_.Release(KEY_DOWN);
  EXPECT_FALSE(RepeatArmed());
  EXPECT_EQ(keyboard_.Repeats(stroke), 0);
}

// The first repeat after the compositor's delay, then one each 1/rate s
// (1 ms at the least); a program that fell behind hears four at the most.
TEST_F(WaylandKeyboardTest, TheRepeatKeepsTheCompositorsDelayAndRateAndCatchesUpByFourAtMost) {
  const struct {
    std::int32_t rate, delayMs;
    long intervalMs;
  } cases[] = {{25, 600, 40}, {100, 500, 10}, {30, 250, 33}, {3000, 400, 1}};
  for (const auto& c : cases) {
    keyboard_.SetRepeat(c.rate, c.delayMs);
    ASSERT_TRUE(keyboard_.Press(KEY_DOWN).has_value());
    itimerspec timing{};
    timerfd_gettime(keyboard_.RepeatDescriptor(), &timing);
    EXPECT_EQ(timing.it_interval.tv_sec * 1000 + timing.it_interval.tv_nsec / 1000000, c.intervalMs)
        << c.rate;
    EXPECT_EQ(timing.it_interval.tv_nsec % 1000000, 0) << c.rate;
    const long leftMs = timing.it_value.tv_sec * 1000 + timing.it_value.tv_nsec / 1000000;
    EXPECT_LE(leftMs, c.delayMs) << c.rate;  // counting down from the delay
    EXPECT_GT(leftMs, c.intervalMs) << c.rate;
    keyboard_.Release(KEY_DOWN);
  }
  keyboard_.SetRepeat(1000, 1);
  ASSERT_TRUE(keyboard_.Press(KEY_DOWN).has_value());
  usleep(30000);  // thirty repeats due, or more on a busy machine
  KeyStroke stroke;
  EXPECT_EQ(keyboard_.Repeats(stroke), 4);
  keyboard_.Release(KEY_DOWN);
}

TEST_F(WaylandKeyboardTest, ModifiersAndKeysOfNoRepeatArmNothing) {
  keyboard_.SetRepeat(25, 600);
  ASSERT_TRUE(keyboard_.Press(KEY_LEFTSHIFT).has_value());
  EXPECT_FALSE(RepeatArmed());
  keyboard_.SetRepeat(0, 600);  // the compositor turned repeating off
  ASSERT_TRUE(keyboard_.Press(KEY_A).has_value());
  EXPECT_FALSE(RepeatArmed());
}

TEST_F(WaylandKeyboardTest, ReleasingAnotherKeyKeepsTheRepeatAndLeavingStopsIt) {
  keyboard_.SetRepeat(25, 600);
  ASSERT_TRUE(keyboard_.Press(KEY_DOWN).has_value());
  keyboard_.Release(KEY_A);
  EXPECT_TRUE(RepeatArmed());
  keyboard_.StopRepeat();
  EXPECT_FALSE(RepeatArmed());
}

}  // namespace
}  // namespace toolkit
