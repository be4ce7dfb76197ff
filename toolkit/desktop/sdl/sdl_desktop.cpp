// The real desktop: one SDL2 window on X11, borderless and fixed in size,
// fed by a run loop that waits for SDL events, turns them into the form's
// input and copies the composed picture to the window surface in one step.
// Moving uses the window manager's own move mode (the EWMH move request)
// where it has one, and otherwise follows the pointer while the button is
// held. Video starts lazily, so a message box before any window needs none.
#include "toolkit/desktop/sdl/sdl_desktop.h"

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "encoding/utf8.h"
#include "toolkit/desktop/sdl/x11_window_move.h"
#include "toolkit/drawing/font.h"

namespace toolkit {

namespace {

int X11ButtonNumber(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return 1;
    case MouseButton::Middle:
      return 2;
    case MouseButton::Right:
      return 3;
    case MouseButton::None:
      break;
  }
  return 0;
}

Uint32 SdlButtonMask(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return SDL_BUTTON_LMASK;
    case MouseButton::Middle:
      return SDL_BUTTON_MMASK;
    case MouseButton::Right:
      return SDL_BUTTON_RMASK;
    case MouseButton::None:
      break;
  }
  return 0;
}

MouseButton FromSdlButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    default:
      return MouseButton::None;
  }
}

Key FromSdlKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    case SDLK_F4:
      return Key::F4;
    case SDLK_SPACE:
      return Key::Space;
    default:
      return Key::Other;
  }
}

unsigned FromSdlModifiers(Uint16 mod) {
  unsigned modifiers = 0;
  if (mod & KMOD_SHIFT) modifiers |= kModifierShift;
  if (mod & KMOD_CTRL) modifiers |= kModifierCtrl;
  if (mod & KMOD_ALT) modifiers |= kModifierAlt;
  return modifiers;
}

// SDL's text input carries no control characters; these are what the keys type.
std::uint32_t ControlCharacter(SDL_Keycode key, unsigned modifiers) {
  if (modifiers & (kModifierCtrl | kModifierAlt)) return 0;
  switch (key) {
    case SDLK_ESCAPE:
      return 27;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_TAB:
      return 9;
    case SDLK_BACKSPACE:
      return 8;
    default:
      return 0;
  }
}

// Windows line ends as the message box shows them: one break each.
std::string MessageBoxText(std::string_view cp1251) {
  std::string utf8 = Cp1251ToUtf8(cp1251);
  std::string text;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
    text += utf8[i];
  }
  return text;
}

}  // namespace

struct SdlDesktop::State {
  bool videoTried = false;
  bool videoReady = false;
  SDL_Window* window = nullptr;
  SDL_Cursor* arrow = nullptr;
  SDL_Cursor* hand = nullptr;
  std::optional<Picture> pendingIcon;
  // The window manager's move mode: unknown until first asked.
  int wmMoveSupported = -1;
  // The stand-in release after the window manager's move: nothing to report.
  Uint8 releaseToSwallow = 0;
  // Moving in step with the pointer, where the window manager can't.
  bool following = false;
  Uint32 followButtonMask = 0;
  int pointerStartX = 0, pointerStartY = 0;
  int windowStartX = 0, windowStartY = 0;

  bool EnsureVideo();
  void StartFollowing(Uint32 buttonMask);
  void StopFollowing();
  void FollowPointer();
};

bool SdlDesktop::State::EnsureVideo() {
  if (videoTried) return videoReady;
  videoTried = true;
  // The plain X11 shared-memory surface: a software OpenGL one costs three
  // times the start-up time and many times the memory.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A desktop window, not a game: leave the compositor alone.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The window manager's close is a close request for the form, not the end of the run.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  videoReady = SDL_Init(SDL_INIT_VIDEO) == 0;
  return videoReady;
}

// SDL's global pointer state can lag behind on X11; the server's own answer doesn't.
static Uint32 GlobalPointer(SDL_Window* window, int& x, int& y) {
  unsigned held = 0;
  if (QueryX11Pointer(window, x, y, held)) return held;
  return SDL_GetGlobalMouseState(&x, &y);
}

void SdlDesktop::State::StartFollowing(Uint32 buttonMask) {
  Uint32 held = GlobalPointer(window, pointerStartX, pointerStartY);
  if ((held & buttonMask) == 0) return;  // a press already released moves nothing
  following = true;
  followButtonMask = buttonMask;
  SDL_GetWindowPosition(window, &windowStartX, &windowStartY);
  // SDL drops a motion whose window position repeats the last one, which is
  // what a window that keeps up with the pointer sees; the raw window-system
  // events still come, and each is a cue to ask where the pointer is.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void SdlDesktop::State::StopFollowing() {
  following = false;
  SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
}

void SdlDesktop::State::FollowPointer() {
  int x = 0, y = 0;
  Uint32 buttons = GlobalPointer(window, x, y);
  if ((buttons & followButtonMask) == 0) {
    StopFollowing();
    return;
  }
  SDL_SetWindowPosition(window, windowStartX + x - pointerStartX, windowStartY + y - pointerStartY);
}

SdlDesktop::SdlDesktop() : state_(std::make_unique<State>()) {}

SdlDesktop::~SdlDesktop() {
  if (state_->arrow != nullptr) SDL_FreeCursor(state_->arrow);
  if (state_->hand != nullptr) SDL_FreeCursor(state_->hand);
  if (state_->window != nullptr) SDL_DestroyWindow(state_->window);
  if (state_->videoReady) SDL_Quit();
}

bool SdlDesktop::Initialised() const {
  return state_->EnsureVideo();
}

Size SdlDesktop::ScreenSize() {
  SDL_Rect bounds{};
  if (!state_->EnsureVideo() || SDL_GetDisplayBounds(0, &bounds) != 0) return {0, 0};
  return {bounds.w, bounds.h};
}

bool SdlDesktop::CreateMainWindow(std::string_view caption, Rect outer) {
  if (!state_->EnsureVideo() || state_->window != nullptr) return false;
  std::string title = Cp1251ToUtf8(caption);
  state_->window = SDL_CreateWindow(title.c_str(), outer.x, outer.y, outer.width, outer.height,
                                    SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
  if (state_->window == nullptr) return false;
  SDL_SetWindowResizable(state_->window, SDL_FALSE);
  SDL_SetWindowMinimumSize(state_->window, outer.width, outer.height);
  SDL_SetWindowMaximumSize(state_->window, outer.width, outer.height);
  if (state_->pendingIcon) {
    SetIcon(*state_->pendingIcon);
    state_->pendingIcon.reset();
  }
  return true;
}

void SdlDesktop::SetIcon(const Picture& icon) {
  if (state_->window == nullptr) {
    state_->pendingIcon = icon;
    return;
  }
  if (icon.Width() <= 0 || icon.Height() <= 0) return;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.Pixels()), icon.Width(),
                                         icon.Height(), 32, icon.Width() * 4, SDL_PIXELFORMAT_RGB888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(state_->window, surface);
  SDL_FreeSurface(surface);
}

void SdlDesktop::Show() {
  if (state_->window != nullptr) SDL_ShowWindow(state_->window);
}

void SdlDesktop::Minimize() {
  if (state_->window != nullptr) SDL_MinimizeWindow(state_->window);
}

void SdlDesktop::StartMove(MouseButton button) {
  if (state_->window == nullptr || button == MouseButton::None) return;
  switch (StartX11Move(state_->window, X11ButtonNumber(button), state_->wmMoveSupported)) {
    case X11MoveOutcome::WindowManagerMoves:
      state_->releaseToSwallow = static_cast<Uint8>(X11ButtonNumber(button));
      return;
    case X11MoveOutcome::ButtonReleased:
      return;
    case X11MoveOutcome::NotSupported:
    case X11MoveOutcome::NotX11:
      state_->StartFollowing(SdlButtonMask(button));
      return;
  }
}

// xdg-open gets the address as its one argument, never through a shell; the
// double fork leaves no child of ours behind to reap.
void SdlDesktop::OpenAddress(const std::string& address) {
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t child = fork();
  if (child < 0) return;
  if (child == 0) {
    pid_t grandchild = fork();
    if (grandchild == 0) {
      setsid();
      execvp(argv[0], argv.data());
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

void SdlDesktop::ShowMessageBox(std::string_view title, std::string_view text) {
  std::string titleUtf8 = Cp1251ToUtf8(title);
  std::string textUtf8 = MessageBoxText(text);
  SDL_ShowSimpleMessageBox(0, titleUtf8.c_str(), textUtf8.c_str(), nullptr);
}

void SdlDesktop::SetCursor(CursorShape cursor) {
  if (!state_->EnsureVideo()) return;
  SDL_Cursor*& shape = cursor == CursorShape::Hand ? state_->hand : state_->arrow;
  if (shape == nullptr) {
    shape = SDL_CreateSystemCursor(cursor == CursorShape::Hand ? SDL_SYSTEM_CURSOR_HAND
                                                               : SDL_SYSTEM_CURSOR_ARROW);
  }
  if (shape != nullptr) SDL_SetCursor(shape);
}

void SdlDesktop::Present(const Picture& picture) {
  if (state_->window == nullptr) return;
  SDL_Surface* surface = SDL_GetWindowSurface(state_->window);
  if (surface == nullptr) return;
  int width = std::min(surface->w, picture.Width());
  int height = std::min(surface->h, picture.Height());
  if (width <= 0 || height <= 0) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, picture.Pixels(), picture.Width() * 4,
                    surface->format->format, surface->pixels, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(state_->window);
}

namespace {

enum class Outcome { Continue, SessionEnded };

// One SDL event as the form's input. repaint: the window needs the picture again.
Outcome Translate(const SDL_Event& event, Form& form, bool& repaint) {
  switch (event.type) {
    case SDL_QUIT:
      return Outcome::SessionEnded;
    case SDL_MOUSEBUTTONDOWN: {
      MouseButton button = FromSdlButton(event.button.button);
      if (event.button.which != SDL_TOUCH_MOUSEID && button != MouseButton::None) {
        form.InputMouseDown(button, {event.button.x, event.button.y}, event.button.clicks);
      }
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      MouseButton button = FromSdlButton(event.button.button);
      if (event.button.which != SDL_TOUCH_MOUSEID && button != MouseButton::None) {
        form.InputMouseUp(button, {event.button.x, event.button.y});
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) form.InputPointerMove({event.motion.x, event.motion.y});
      break;
    case SDL_MOUSEWHEEL: {
      int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      if (event.wheel.which != SDL_TOUCH_MOUSEID && notches != 0) {
        form.InputWheel({event.wheel.mouseX, event.wheel.mouseY}, notches);
      }
      break;
    }
    case SDL_KEYDOWN: {
      unsigned modifiers = FromSdlModifiers(event.key.keysym.mod);
      form.InputKeyDown(FromSdlKey(event.key.keysym.sym), modifiers);
      if (std::uint32_t code = ControlCharacter(event.key.keysym.sym, modifiers)) form.InputCharacter(code);
      break;
    }
    case SDL_TEXTINPUT:
      for (char32_t code : encoding::DecodeUtf8Text(event.text.text)) form.InputCharacter(code);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          form.PostClose();
          break;
        case SDL_WINDOWEVENT_LEAVE:
          form.InputPointerLeftWindow();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          form.InputWindowDeactivated();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          repaint = true;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return Outcome::Continue;
}

}  // namespace

void SdlDesktop::Run(Form& form) {
  if (state_->window == nullptr) return;
  form.ComposeIfNeeded();
  Present(form.ScreenPicture());
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0) {
    bool repaint = false;
    // Everything already waiting is handled before the picture is presented.
    do {
      if (event.type == SDL_MOUSEBUTTONUP && state_->releaseToSwallow != 0 &&
          event.button.button == state_->releaseToSwallow) {
        state_->releaseToSwallow = 0;
        continue;
      }
      if (event.type == SDL_MOUSEBUTTONDOWN) state_->releaseToSwallow = 0;
      if (Translate(event, form, repaint) == Outcome::SessionEnded) return;
      if (state_->following) {
        if (event.type == SDL_MOUSEBUTTONUP) state_->StopFollowing();
        if (event.type == SDL_MOUSEMOTION || event.type == SDL_SYSWMEVENT) state_->FollowPointer();
      }
      form.DrainQueue();
      if (form.CloseRequested()) return;
    } while (SDL_PollEvent(&event) != 0);
    if (form.NeedsComposition() || repaint) Present(form.ScreenPicture());
  }
}

}  // namespace toolkit
