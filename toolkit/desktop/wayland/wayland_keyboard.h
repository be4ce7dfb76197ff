// SPDX-License-Identifier: MIT
// The keyboard as the compositor describes it: its keymap (xkbcommon) turns
// key codes into keys, modifiers and characters; held keys repeat at the
// compositor's rate through a timer descriptor that is armed only while a
// repeating key is down, so an idle program wakes for nothing. The keymap
// arrives while the window starts, and compiling it costs milliseconds: it
// is compiled at the first key instead, after the first picture, with the
// xkbcommon context made then too.
#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/controls/event.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace toolkit {

struct KeyStroke {
  Key key = Key::Other;
  unsigned modifiers = 0;
  std::uint32_t character = 0;  // 0: types nothing
  // The same in X11's terms, for a screen reader's key listeners.
  bool pressed = true;
  std::uint32_t keysym = 0;
  std::uint32_t keyCode = 0;  // the X key code, evdev's + 8
  std::uint32_t modifierMask =
      0;                   // X's: Shift 1, Lock 2, Control 4, Mod1 (Alt) 8, Mod2 (Num Lock) 16, Mod4 64
  std::uint32_t time = 0;  // milliseconds
};

class WaylandKeyboard {
 public:
  WaylandKeyboard();
  ~WaylandKeyboard();
  WaylandKeyboard(const WaylandKeyboard&) = delete;
  WaylandKeyboard& operator=(const WaylandKeyboard&) = delete;

  // The keymap arrives as a descriptor of text (XKB_V1), which this takes;
  // it replaces the last.
  void SetKeymap(int fd, std::uint32_t size);
  void SetModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                    std::uint32_t group);
  // rate: repeats a second (0: none); delay: milliseconds before the first.
  void SetRepeat(std::int32_t rate, std::int32_t delay);
  std::int32_t RepeatDelay() const { return delay_; }

  // A key went down (evdev code): what it means, and the repeat starts for it.
  std::optional<KeyStroke> Press(std::uint32_t evdevKey);
  // A key went up: what it meant (none before the keymap is compiled).
  std::optional<KeyStroke> Release(std::uint32_t evdevKey);
  // The window lost the keyboard: nothing repeats any more.
  void StopRepeat();

  // The timer descriptor to wait on; when readable, Repeats() answers the
  // stroke to deliver and how many times (0 when nothing is held).
  int RepeatDescriptor() const { return timer_; }
  int Repeats(KeyStroke& stroke);

 private:
  bool Compiled();
  KeyStroke StrokeOf(std::uint32_t evdevKey) const;
  unsigned Modifiers() const;
  std::uint32_t ModifierMask() const;

  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  int pendingKeymap_ = -1;  // the descriptor, until compiled
  std::uint32_t pendingSize_ = 0;
  std::uint32_t modifierMasks_[4] = {};  // depressed, latched, locked, group
  int timer_ = -1;
  std::int32_t rate_ = 25;
  std::int32_t delay_ = 600;
  std::optional<std::uint32_t> repeating_;
};

}  // namespace toolkit
