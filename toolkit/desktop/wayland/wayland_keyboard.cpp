// SPDX-License-Identifier: MIT
#include "toolkit/desktop/wayland/wayland_keyboard.h"

#include <sys/mman.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <utility>

#include "toolkit/desktop/key_symbols.h"
#include "toolkit/desktop/wayland/wayland_calls.h"

namespace toolkit {

namespace {
// Evdev codes are the keymap's key codes less 8.
constexpr std::uint32_t kEvdevOffset = 8;

// tv_nsec must stay below one billion, so whole seconds are split off: 600 gives 0 s and 600000000
// ns, 1500 gives 1 s and 500000000 ns. A first of 0 would disarm the timer instead of firing at
// once.
itimerspec Milliseconds(std::int32_t first, std::int32_t interval) {
  itimerspec timing{};
  timing.it_value.tv_sec = first / 1000;
  timing.it_value.tv_nsec = static_cast<long>(first % 1000) * 1000000L;
  timing.it_interval.tv_sec = interval / 1000;
  timing.it_interval.tv_nsec = static_cast<long>(interval % 1000) * 1000000L;
  return timing;
}
}  // namespace

// Non-blocking, so that Repeats() returns at once when nothing has expired. If the timer cannot be
// made, timer_ stays negative and keys still work, without repeats.
WaylandKeyboard::WaylandKeyboard() : timer_(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK)) {}

WaylandKeyboard::~WaylandKeyboard() {
  if (pendingKeymap_ >= 0) close(pendingKeymap_);
  if (timer_ >= 0) close(timer_);
  // Before the first key nothing of xkbcommon was made (nor, after a
  // failed connect, loaded).
  if (state_ != nullptr) xkb_state_unref(state_);
  if (keymap_ != nullptr) xkb_keymap_unref(keymap_);
  if (context_ != nullptr) xkb_context_unref(context_);
}

// Owns fd from here on and closes one that was never compiled. The old state goes on translating
// until the next Press() compiles the new keymap.
void WaylandKeyboard::SetKeymap(int fd, std::uint32_t size) {
  if (pendingKeymap_ >= 0) close(pendingKeymap_);
  pendingKeymap_ = fd;
  pendingSize_ = size;
  StopRepeat();
}

// Answers whether there is a state to translate with, not whether the new keymap compiled: after a
// failure the previous keymap stays in use.
bool WaylandKeyboard::Compiled() {
  if (pendingKeymap_ < 0) return state_ != nullptr;
  const int fd = pendingKeymap_;
  const std::uint32_t size = pendingSize_;
  // Cleared before anything can fail, so a bad keymap is tried once and not again at every key.
  pendingKeymap_ = -1;
  // The mapping outlives the descriptor, which can be closed right away. A size of 0 makes mmap
  // fail and takes the failure path below.
  void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  // Made with the first keymap compiled: it searches the system's keymap folders.
  if (context_ == nullptr) context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (text == MAP_FAILED || context_ == nullptr) {
    if (text != MAP_FAILED) munmap(text, size);
    return state_ != nullptr;
  }
  // strnlen leaves out the terminating NUL and never reads past size if there is none.
  xkb_keymap* keymap = xkb_keymap_new_from_buffer(context_, static_cast<const char*>(text),
                                                  strnlen(static_cast<const char*>(text), size),
                                                  XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
  munmap(text, size);
  if (keymap == nullptr) return state_ != nullptr;
  xkb_state* state = xkb_state_new(keymap);
  if (state == nullptr) {
    xkb_keymap_unref(keymap);
    return state_ != nullptr;
  }
  // The old pair goes only now that both replacements exist.
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  state_ = state;
  // A new state knows no modifiers, so the last masks are replayed; otherwise a Shift or Caps Lock
  // reported before the compile would be lost.
  xkb_state_update_mask(state_, modifierMasks_[0], modifierMasks_[1], modifierMasks_[2], 0, 0,
                        modifierMasks_[3]);
  return true;
}

void WaylandKeyboard::SetModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                                   std::uint32_t group) {
  modifierMasks_[0] = depressed;
  modifierMasks_[1] = latched;
  modifierMasks_[2] = locked;
  modifierMasks_[3] = group;
  if (state_ != nullptr) xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
}

void WaylandKeyboard::SetRepeat(std::int32_t rate, std::int32_t delay) {
  rate_ = std::max(rate, 0);
  // At least 1, because a first expiry of 0 would disarm the timer.
  delay_ = std::max(delay, 1);
  if (rate_ == 0) StopRepeat();
}

unsigned WaylandKeyboard::Modifiers() const {
  unsigned modifiers = 0;
  auto active = [this](const char* name) {
    // The answer is negative for a modifier the keymap lacks, hence the comparison. state_ must
    // not be null here.
    return xkb_state_mod_name_is_active(state_, name, XKB_STATE_MODS_EFFECTIVE) > 0;
  };
  if (active(XKB_MOD_NAME_SHIFT)) modifiers |= kModifierShift;
  if (active(XKB_MOD_NAME_CTRL)) modifiers |= kModifierCtrl;
  if (active(XKB_MOD_NAME_ALT)) modifiers |= kModifierAlt;
  return modifiers;
}

// Ctrl with Alt, for example, gives 4 + 8 = 12.
std::uint32_t WaylandKeyboard::ModifierMask() const {
  static constexpr std::pair<const char*, std::uint32_t> kBits[] = {
      {XKB_MOD_NAME_SHIFT, 1u << 0}, {XKB_MOD_NAME_CAPS, 1u << 1}, {XKB_MOD_NAME_CTRL, 1u << 2},
      {XKB_MOD_NAME_ALT, 1u << 3},   {XKB_MOD_NAME_NUM, 1u << 4},  {XKB_MOD_NAME_LOGO, 1u << 6}};
  std::uint32_t mask = 0;
  for (const auto& [name, bit] : kBits) {
    if (xkb_state_mod_name_is_active(state_, name, XKB_STATE_MODS_EFFECTIVE) > 0) mask |= bit;
  }
  return mask;
}

// Needs a state, which the callers check. Evdev key 30 becomes code 38; time stays 0 here.
KeyStroke WaylandKeyboard::StrokeOf(std::uint32_t evdevKey) const {
  const xkb_keycode_t code = evdevKey + kEvdevOffset;
  const xkb_keysym_t keysym = xkb_state_key_get_one_sym(state_, code);
  KeyStroke stroke;
  stroke.key = KeyFromKeySym(keysym);
  stroke.modifiers = Modifiers();
  stroke.character = TypedCharacter(keysym, xkb_state_key_get_utf32(state_, code), stroke.modifiers);
  stroke.keysym = keysym;
  stroke.keyCode = code;
  stroke.modifierMask = ModifierMask();
  return stroke;
}

std::optional<KeyStroke> WaylandKeyboard::Press(std::uint32_t evdevKey) {
  if (!Compiled()) return std::nullopt;
  // A key that does not repeat, such as Shift, leaves a running repeat alone; one that does takes
  // it over.
  if (timer_ >= 0 && rate_ > 0 && xkb_keymap_key_repeats(keymap_, evdevKey + kEvdevOffset)) {
    repeating_ = evdevKey;
    // Rate 25 gives 40 ms. Above 1000 the division gives 0, which would fire only once, so it is
    // raised to 1.
    const itimerspec repeatTiming = Milliseconds(delay_, std::max(1000 / rate_, 1));
    timerfd_settime(timer_, 0, &repeatTiming, nullptr);
  }
  return StrokeOf(evdevKey);
}

std::optional<KeyStroke> WaylandKeyboard::Release(std::uint32_t evdevKey) {
  // Letting go of another key does not end the repeat.
  if (repeating_ == evdevKey) StopRepeat();
  if (state_ == nullptr) return std::nullopt;
  KeyStroke stroke = StrokeOf(evdevKey);
  stroke.pressed = false;
  return stroke;
}

void WaylandKeyboard::StopRepeat() {
  repeating_.reset();
  if (timer_ < 0) return;
  const itimerspec off{};
  // Setting the timer also drops expirations not yet read.
  timerfd_settime(timer_, 0, &off, nullptr);
}

int WaylandKeyboard::Repeats(KeyStroke& stroke) {
  std::uint64_t expirations = 0;
  // The read takes the count of expirations since the last one and resets it.
  if (timer_ < 0 || read(timer_, &expirations, sizeof expirations) != sizeof expirations) return 0;
  if (!repeating_ || state_ == nullptr) return 0;
  // Translated anew each time, so a modifier changed while the key is held takes effect.
  stroke = StrokeOf(*repeating_);
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);  // the compositor's own clock for key times
  stroke.time = static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
  // A program that fell far behind catches up by a few, not by hundreds.
  return static_cast<int>(std::min<std::uint64_t>(expirations, 4));
}

}  // namespace toolkit
