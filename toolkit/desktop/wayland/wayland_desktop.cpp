// SPDX-License-Identifier: MIT
// The Wayland connection and its part of the run loop (run_loop.h): the
// connection, the end signals and the key repeat registered in the loop's
// poll. Input goes to the form of the surface that has the pointer or the
// keyboard, each event through Form::Receive, and after each batch of
// events the shared loop presents a changed picture. Moving is the compositor's interactive move, started
// with the serial of the press that began the drag; the compositor keeps
// that press's release, so the form hears a stand-in release at once
// (move_release.h).
//
// What this backend does and does not do:
//   icon          no: the compositor finds it through the application id's
//                 desktop entry; the picture given is not used
//   minimize      asked for (xdg_toplevel_set_minimized); a compositor may ignore it
//   density       the output's scale, a fractional one rounded up
//   cursor shapes arrow and hand from the cursor theme (XCURSOR_THEME, XCURSOR_SIZE)
//   move          the compositor's interactive move; the place is always the compositor's
//   message box   the program's own, in a second top-level surface
//   key repeat    the program's own timer, at the compositor's rate and delay
#include "toolkit/desktop/wayland/wayland_desktop.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "encoding/cp1251.h"
#include "encoding/terminal_text.h"
#include "toolkit/desktop/address_handler.h"
#include "toolkit/desktop/descriptor_registry.h"
#include "toolkit/desktop/message_box.h"
#include "toolkit/desktop/screen_scale.h"
#include "toolkit/desktop/wayland/wayland_calls.h"
#include "toolkit/desktop/wayland/wayland_desktop_state.h"
#include "toolkit/drawing/font.h"

namespace toolkit {

namespace {

// Version 4 (2015) for damage in buffer pixels; an older compositor is not used.
constexpr std::uint32_t kCompositorVersion = 4;

using State = WaylandDesktop::State;
using Output = State::Output;

void Ping(void*, xdg_wm_base* shell, std::uint32_t serial) {
  xdg_wm_base_pong(shell, serial);
}
const xdg_wm_base_listener kShellListener{&Ping};

// --- outputs ---
void OutputGeometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                    const char*, const char*, std::int32_t) {}
void OutputMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
                std::int32_t) {
  if (flags & WL_OUTPUT_MODE_CURRENT) static_cast<Output*>(data)->mode = {width, height};
}
void OutputScaleEvent(void* data, wl_output*, std::int32_t factor) {
  static_cast<Output*>(data)->pendingScale = ClampScaleFactor(factor);
}
void OutputDone(void* data, wl_output*) {
  auto* output = static_cast<Output*>(data);
  if (output->scale == output->pendingScale) return;
  output->scale = output->pendingScale;
  output->owner->OutputsChanged();
}
void OutputName(void*, wl_output*, const char*) {}
void OutputDescription(void*, wl_output*, const char*) {}

const char* const kArrowNames[] = {"left_ptr", "default", "arrow"};
const char* const kHandNames[] = {"hand2", "pointer", "hand1", "left_ptr"};

// The first of the names the theme has (themes name the same shape differently).
template <std::size_t N>
wl_cursor* FindCursor(wl_cursor_theme* theme, const char* const (&names)[N]) {
  for (const char* name : names) {
    if (wl_cursor* found = wl_cursor_theme_get_cursor(theme, name)) return found;
  }
  return nullptr;
}

}  // namespace

std::string WaylandRefusal(const WaylandOffer& offer) {
  std::string missing;
  auto add = [&missing](const std::string& what) { missing += (missing.empty() ? "" : ", ") + what; };
  if (offer.compositorVersion == 0) {
    add("it offers no wl_compositor");
  } else if (offer.compositorVersion < kCompositorVersion) {
    add("it offers wl_compositor " + std::to_string(offer.compositorVersion) + " (" +
        std::to_string(kCompositorVersion) + " is needed)");
  }
  if (!offer.sharedMemory) add("it offers no wl_shm");
  if (!offer.shell) add("it offers no xdg_wm_base");
  return missing;
}

// --- registry ---
void State::Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                   std::uint32_t version) {
  auto* state = static_cast<State*>(data);
  auto bind = [&](const wl_interface* type, std::uint32_t highest) {
    return wl_registry_bind(registry, name, type, std::min(version, highest));
  };
  const std::string_view kind = interface;
  if (kind == wl_compositor_interface.name)
    state->offer.compositorVersion = std::max(state->offer.compositorVersion, version);
  if (kind == wl_shm_interface.name) state->offer.sharedMemory = true;
  if (kind == xdg_wm_base_interface.name) state->offer.shell = true;
  if (kind == wl_compositor_interface.name && version >= kCompositorVersion) {
    state->globals.compositor =
        static_cast<wl_compositor*>(bind(&wl_compositor_interface, kCompositorVersion));
  } else if (kind == wl_shm_interface.name) {
    state->globals.shm = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
  } else if (kind == xdg_wm_base_interface.name) {
    state->globals.shell = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, 2));
    xdg_wm_base_add_listener(state->globals.shell, &kShellListener, nullptr);
  } else if (kind == zxdg_decoration_manager_v1_interface.name) {
    state->globals.decorations =
        static_cast<zxdg_decoration_manager_v1*>(bind(&zxdg_decoration_manager_v1_interface, 1));
  } else if (kind == wp_fractional_scale_manager_v1_interface.name) {
    state->globals.fractionalScales =
        static_cast<wp_fractional_scale_manager_v1*>(bind(&wp_fractional_scale_manager_v1_interface, 1));
  } else if (kind == wl_seat_interface.name && state->seat == nullptr) {
    state->seat = static_cast<wl_seat*>(bind(&wl_seat_interface, 7));
    wl_seat_add_listener(state->seat, &kSeatListener, state);
  } else if (kind == wl_output_interface.name) {
    static const wl_output_listener outputListener{&OutputGeometry,   &OutputMode, &OutputDone,
                                                   &OutputScaleEvent, &OutputName, &OutputDescription};
    auto output = std::make_unique<Output>();
    output->owner = state;
    output->name = name;
    output->output = static_cast<wl_output*>(bind(&wl_output_interface, 2));
    wl_output_add_listener(output->output, &outputListener, output.get());
    state->outputs.push_back(std::move(output));
  }
}

void State::GlobalRemove(void* data, wl_registry*, std::uint32_t name) {
  auto* state = static_cast<State*>(data);
  auto& outputs = state->outputs;
  outputs.erase(std::remove_if(outputs.begin(), outputs.end(),
                               [&](const std::unique_ptr<Output>& output) {
                                 if (output->name != name) return false;
                                 wl_output_destroy(output->output);
                                 return true;
                               }),
                outputs.end());
  state->OutputsChanged();
}

State::~State() {
  box.surface.reset();
  main.surface.reset();
  if (cursorSurface != nullptr) wl_surface_destroy(cursorSurface);
  if (cursorTheme != nullptr) wl_cursor_theme_destroy(cursorTheme);
  if (pointer != nullptr) wl_pointer_release(pointer);
  if (keyboard != nullptr) wl_keyboard_release(keyboard);
  if (seat != nullptr) wl_seat_destroy(seat);
  for (auto& output : outputs) wl_output_destroy(output->output);
  if (globals.fractionalScales != nullptr) wp_fractional_scale_manager_v1_destroy(globals.fractionalScales);
  if (globals.decorations != nullptr) zxdg_decoration_manager_v1_destroy(globals.decorations);
  if (globals.shell != nullptr) xdg_wm_base_destroy(globals.shell);
  if (globals.shm != nullptr) wl_shm_destroy(globals.shm);
  if (globals.compositor != nullptr) wl_compositor_destroy(globals.compositor);
  if (registry != nullptr) wl_registry_destroy(registry);
  if (display != nullptr) {
    wl_display_flush(display);
    wl_display_disconnect(display);
  }
}

Form* State::FormOf(wl_surface* surface) const {
  if (surface == nullptr) return nullptr;
  if (box.surface && box.surface->Surface() == surface) return box.form;
  if (main.surface && main.surface->Surface() == surface) return main.form;
  return nullptr;
}

WaylandSurface* State::SurfaceOf(wl_surface* surface) const {
  if (box.surface && box.surface->Surface() == surface) return box.surface.get();
  if (main.surface && main.surface->Surface() == surface) return main.surface.get();
  return nullptr;
}

int State::OutputScale(wl_output* output) const {
  int largest = 1;
  for (const auto& known : outputs) {
    if (known->output == output) return known->scale;
    largest = std::max(largest, known->scale);
  }
  return largest;
}

void State::OutputsChanged() {
  if (main.surface) main.surface->OutputsChanged();
  if (box.surface) box.surface->OutputsChanged();
  ApplyCursor();
}

void State::ApplyCursor() {
  WaylandSurface* under = SurfaceOf(pointerSurface);
  if (pointer == nullptr || under == nullptr) return;
  const int scale = under->Scale();
  if (cursorTheme == nullptr || cursorThemeScale != scale) {
    if (cursorTheme != nullptr) wl_cursor_theme_destroy(cursorTheme);
    const char* sizeText = std::getenv("XCURSOR_SIZE");
    const int size = sizeText != nullptr && std::atoi(sizeText) > 0 ? std::atoi(sizeText) : 24;
    cursorTheme = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), size * scale, globals.shm);
    cursorThemeScale = scale;
    if (cursorTheme == nullptr) return;
  }
  wl_cursor* shape = cursor == CursorShape::Hand ? FindCursor(cursorTheme, kHandNames)
                                                 : FindCursor(cursorTheme, kArrowNames);
  if (shape == nullptr || shape->image_count == 0) return;
  wl_cursor_image* image = shape->images[0];
  wl_buffer* buffer = wl_cursor_image_get_buffer(image);
  if (buffer == nullptr) return;
  if (cursorSurface == nullptr) cursorSurface = wl_compositor_create_surface(globals.compositor);
  wl_surface_set_buffer_scale(cursorSurface, scale);
  wl_surface_attach(cursorSurface, buffer, 0, 0);
  wl_surface_damage_buffer(cursorSurface, 0, 0, static_cast<std::int32_t>(image->width),
                           static_cast<std::int32_t>(image->height));
  wl_surface_commit(cursorSurface);
  wl_pointer_set_cursor(pointer, enterSerial, cursorSurface,
                        static_cast<std::int32_t>(image->hotspot_x) / scale,
                        static_cast<std::int32_t>(image->hotspot_y) / scale);
}

void State::Deliver(Form* form, const std::function<void(Form&)>& input) {
  if (form != nullptr) form->Receive([&] { input(*form); });
}

void State::DeliverStroke(const KeyStroke& stroke) {
  Deliver(FormOf(keyboardSurface), [&](Form& form) {
    const auto kind = stroke.pressed ? DesktopKey::Kind::Press : DesktopKey::Kind::Release;
    if (form.OfferKeyToReader(MakeDesktopKey(kind, stroke.keysym, stroke.keyCode, stroke.modifierMask,
                                             stroke.time, stroke.character)) ||
        !stroke.pressed)
      return;
    form.InputKeyDown(stroke.key, stroke.modifiers);
    if (stroke.character != 0) form.InputCharacter(stroke.character);
  });
}

namespace {

// The connection's events for the shared run loop, presented on the
// window, and the compositor as the form's host.
class WaylandEvents : public EventSource {
 public:
  WaylandEvents(State& state, State::Window& window) : state_(state), window_(window) {}
  NextEvent HandleNext() override { return state_.HandleWaiting(); }
  // The first configure is in by the time the first picture is composed, as
  // a rule: read at once, it puts the picture on the screen before the run
  // loop's first wait (and the side channel's start) rather than after.
  void ShowFirst(Form& form) override {
    window_.surface->Present(form);
    state_.HandleArrived();
  }
  void Present(Form& form) override { window_.surface->Present(form); }
  bool PictureShown() const override { return window_.surface->PictureCommitted(); }
  void Register(DescriptorRegistry& registry) override { state_.Register(registry); }
  bool Wait(DescriptorRegistry& registry, std::optional<std::uint32_t> timeoutMs) override {
    return state_.Wait(registry, timeoutMs);
  }
  std::uint32_t KeyRepeatDelayMs() override { return static_cast<std::uint32_t>(state_.keys.RepeatDelay()); }
  void CursorChanged(CursorShape shape) override { state_.ShowCursor(shape); }

 private:
  State& state_;
  State::Window& window_;
};

}  // namespace

NextEvent State::HandleWaiting() {
  const int dispatched = wl_display_dispatch_pending(display);
  if (dispatched < 0) return NextEvent::SessionEnded;
  if (dispatched > 0) return NextEvent::Handled;
  if (!repeatDue) return NextEvent::NoneWaiting;
  repeatDue = false;
  KeyStroke stroke;
  for (int repeats = keys.Repeats(stroke); repeats > 0; --repeats) DeliverStroke(stroke);
  return NextEvent::Handled;
}

void State::HandleArrived() {
  while (wl_display_prepare_read(display) != 0) {
    if (wl_display_dispatch_pending(display) < 0) return;
  }
  if (wl_display_flush(display) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(display);
    return;
  }
  // The read takes what is there and waits for nothing.
  if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) return;
  // A picture committed goes out now, not at the next wait.
  wl_display_flush(display);
}

// Between the prepared read and the poll's end the display's events are
// read only when its descriptor is ready; else the read is cancelled.
void State::Register(DescriptorRegistry& registry) {
  registry.Add(wl_display_get_fd(display), POLLIN, [this] {
    displayRead = true;
    if (wl_display_read_events(display) < 0) ended = true;
  });
  registry.Add(ends.Descriptor(), POLLIN, [this] {
    if (ends.Arrived()) ended = true;  // SIGTERM, SIGINT or SIGHUP: an orderly end
  });
  registry.Add(keys.RepeatDescriptor(), POLLIN, [this] { repeatDue = true; });
}

bool State::Wait(DescriptorRegistry& registry, std::optional<std::uint32_t> timeoutMs) {
  // Events already read: they are handled before any wait.
  if (wl_display_prepare_read(display) != 0) return true;
  if (wl_display_flush(display) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(display);
    return false;
  }
  displayRead = false;
  const DescriptorRegistry::Polled polled = registry.Poll(timeoutMs);
  if (!displayRead) wl_display_cancel_read(display);
  return polled != DescriptorRegistry::Polled::Failed && !ended;
}

void State::RunWindow(Window& window, SideChannel* side) {
  WaylandEvents events(*this, window);
  if (RunForm(*window.form, events, side) == RunEnd::SessionEnded) ended = true;
}

std::unique_ptr<WaylandSurface> State::MakeSurface(std::string_view captionCp1251, Size size,
                                                   WindowFrame frame) {
  return std::make_unique<WaylandSurface>(globals, encoding::Cp1251ToUtf8(captionCp1251), applicationId, size,
                                          frame, [this](wl_output* output) { return OutputScale(output); });
}

// --- the desktop ---
WaylandDesktop::WaylandDesktop(std::unique_ptr<State> state) : state_(std::move(state)) {}
WaylandDesktop::~WaylandDesktop() = default;

namespace {

void Answered(void* data, wl_callback*, std::uint32_t) {
  *static_cast<bool*>(data) = true;
}

// The answer to a wl_display_sync sent before (`answered` turns true), with
// a time limit, listening for the end signals meanwhile: a compositor that
// is stopped or stuck accepts the connection and never answers, and the
// program must neither hang nor ignore Ctrl+C.
WaylandDesktop::ConnectEnd AwaitAnswer(wl_display* display, EndSignals& ends, const bool& answered,
                                       int limitMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    if (wl_display_dispatch_pending(display) < 0) return WaylandDesktop::ConnectEnd::Unavailable;
    if (answered) return WaylandDesktop::ConnectEnd::Connected;
    if (wl_display_prepare_read(display) != 0) continue;
    if (wl_display_flush(display) < 0 && errno != EAGAIN) {
      wl_display_cancel_read(display);
      return WaylandDesktop::ConnectEnd::Unavailable;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd waits[2] = {{wl_display_get_fd(display), POLLIN, 0}, {ends.Descriptor(), POLLIN, 0}};
    const int ready = left > 0 ? poll(waits, 2, static_cast<int>(left)) : 0;
    if (ready > 0 && waits[0].revents != 0) {
      if (wl_display_read_events(display) < 0) return WaylandDesktop::ConnectEnd::Unavailable;
    } else {
      wl_display_cancel_read(display);
    }
    if (ready < 0) {
      if (errno == EINTR) continue;
      return WaylandDesktop::ConnectEnd::Unavailable;
    }
    if (ready == 0) return WaylandDesktop::ConnectEnd::NoAnswer;
    if (waits[1].revents != 0 && ends.Arrived()) return WaylandDesktop::ConnectEnd::EndSignal;
  }
}

}  // namespace

std::unique_ptr<WaylandDesktop> WaylandDesktop::Connect(ConnectEnd& end) {
  end = ConnectEnd::Unavailable;
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (name == nullptr || *name == '\0') return nullptr;
  // The client library first: the question for the globals goes out at
  // once, and the other libraries load while the compositor answers.
  if (!LoadWaylandClient()) return nullptr;
  // The end signals become events of the run loop from here on.
  auto state = std::make_unique<State>();
  state->display = wl_display_connect(nullptr);
  wl_callback* sync = nullptr;
  bool answered = false;
  if (state->display != nullptr) {
    static const wl_registry_listener registryListener{&State::Global, &State::GlobalRemove};
    state->registry = wl_display_get_registry(state->display);
    wl_registry_add_listener(state->registry, &registryListener, state.get());
    // The globals in one round trip; what they tell at once (output scales,
    // seat abilities) comes before the window's first configure and is read
    // with it, so it costs no second round trip.
    static const wl_callback_listener syncListener{&Answered};
    sync = wl_display_sync(state->display);
    wl_callback_add_listener(sync, &syncListener, &answered);
    wl_display_flush(state->display);
  }
  if (!LoadWaylandRest()) {
    // Nothing made with the client library may outlive it.
    if (sync != nullptr) wl_callback_destroy(sync);
    state.reset();
    UnloadWaylandLibraries();
    return nullptr;
  }
  if (state->display == nullptr || state->ends.Descriptor() < 0) {
    if (sync != nullptr) wl_callback_destroy(sync);
    return nullptr;
  }
  end = AwaitAnswer(state->display, state->ends, answered, kWaylandAnswerLimitMs);
  wl_callback_destroy(sync);
  if (end != ConnectEnd::Connected) return nullptr;
  const WaylandGlobals& globals = state->globals;
  if (globals.compositor == nullptr || globals.shm == nullptr || globals.shell == nullptr) {
    // Named, so a user can see why the window comes up on X11 instead.
    std::fprintf(stderr, "orlimet: the Wayland compositor \"%s\" is not used: %s; trying X11\n",
                 encoding::EscapeControlCharacters(name).c_str(), WaylandRefusal(state->offer).c_str());
    end = ConnectEnd::Unavailable;
    return nullptr;
  }
  return std::unique_ptr<WaylandDesktop>(new WaylandDesktop(std::move(state)));
}

// Known once the outputs' first events are read (in the run loop): until
// then {0, 0}, which places nothing, since the compositor places the window.
Size WaylandDesktop::ScreenSize() {
  if (state_->outputs.empty()) return {0, 0};
  const Output& first = *state_->outputs.front();
  return {first.mode.width / first.scale, first.mode.height / first.scale};
}

bool WaylandDesktop::CreateMainWindow(std::string_view caption, Rect outer) {
  if (state_->main.surface) return false;
  // The place is the compositor's to choose; only the size is ours.
  State* state = state_.get();
  state->applicationId = ApplicationId();
  state->main.surface = state->MakeSurface(caption, {outer.width, outer.height}, WindowFrame::None);
  state->main.surface->onClose = [state] {
    state->Deliver(state->main.form, [](Form& form) { form.PostClose(); });
  };
  state->main.surface->onActivation = [state](bool active) {
    state->Deliver(state->main.form, [active](Form& form) {
      if (active) {
        form.InputWindowActivated();
      } else {
        form.InputWindowDeactivated();
      }
    });
  };
  state->main.surface->Map();
  wl_display_flush(state->display);
  return true;
}

// The compositor finds the icon through the application id's desktop entry.
void WaylandDesktop::SetIcon(const Picture&) {}

void WaylandDesktop::Show() {
  if (state_->main.surface) state_->main.surface->Show();
}

void WaylandDesktop::Minimize() {
  if (state_->main.surface) xdg_toplevel_set_minimized(state_->main.surface->Toplevel());
}

void WaylandDesktop::StartMove(MouseButton button) {
  State& state = *state_;
  const auto press = state.heldPressSerials.find(button);
  if (!state.main.surface || state.seat == nullptr || press == state.heldPressSerials.end()) return;
  xdg_toplevel_move(state.main.surface->Toplevel(), state.seat, press->second);
  if (state.main.form != nullptr) state.moveRelease.Started(*state.main.form, button, state.pointerAt);
}

void WaylandDesktop::OpenAddress(const std::string& address) {
  const EndSignals& ends = state_->ends;
  OpenWithAddressHandler(address, [&ends] { ends.RestoreForChild(); });
}

// The program's own box in a second top-level window, placed by the compositor.
void WaylandDesktop::ShowMessageBox(std::string_view title, std::string_view text) {
  State& state = *state_;
  if (state.ended) return;
  MessageBox box(title, text);
  state.applicationId = ApplicationId();
  state.box.surface = state.MakeSurface(box.Title(), box.Layout().client, WindowFrame::Titled);
  state.box.surface->onClose = [&state, &box] {
    state.Deliver(state.box.form, [&box](Form&) { box.Dismiss(); });
  };
  state.box.form = &box.GetForm();
  state.box.surface->Map();
  state.box.surface->Show();
  state.RunWindow(state.box);
  state.box.form = nullptr;
  state.box.surface.reset();
  wl_display_flush(state.display);
}

void WaylandDesktop::SetCursor(CursorShape cursor) {
  state_->ShowCursor(cursor);
}

void State::ShowCursor(CursorShape shape) {
  if (cursor == shape) return;
  cursor = shape;
  ApplyCursor();
}

void WaylandDesktop::Present(const Picture& picture) {
  if (state_->main.surface) state_->main.surface->Present(picture);
}

void WaylandDesktop::Run(Form& form) {
  State& state = *state_;
  if (!state.main.surface || state.ended) return;
  state.main.form = &form;
  // A new window shows itself active (wayland_activation.h); one the
  // compositor already activated and then left starts inactive.
  if (!state.main.surface->ShowsActive()) form.InputWindowDeactivated();
  state.RunWindow(state.main, Side());
  state.main.form = nullptr;
}

}  // namespace toolkit
