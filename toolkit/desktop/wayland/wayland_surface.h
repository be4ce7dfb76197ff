// SPDX-License-Identifier: MIT
// One top-level window on Wayland: a surface with its xdg-shell toplevel,
// fixed in size (min = max, so tiling compositors float it), decorated by
// nobody but its own picture, and up to two shared-memory buffers reused in
// turn. A form composes straight into a free buffer; at a scale factor above
// 1 its picture is enlarged into it instead. The second buffer is made only
// when a picture must be drawn while the compositor still holds the first
// (a window that never changes needs one); with both held it waits for one:
// a buffer the compositor holds is never written.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/controls/form.h"
#include "toolkit/desktop/wayland/wayland_activation.h"
#include "toolkit/drawing/geometry.h"
#include "toolkit/drawing/picture.h"

struct wl_array;
struct wl_buffer;
struct wl_callback;
struct wl_compositor;
struct wl_output;
struct wl_shm;
struct wl_surface;
struct xdg_surface;
struct xdg_toplevel;
struct xdg_wm_base;
struct zxdg_decoration_manager_v1;
struct zxdg_toplevel_decoration_v1;
struct wp_fractional_scale_manager_v1;
struct wp_fractional_scale_v1;

namespace toolkit {

// The compositor's globals a window is made with (optional ones may be null).
struct WaylandGlobals {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* shell = nullptr;
  zxdg_decoration_manager_v1* decorations = nullptr;
  wp_fractional_scale_manager_v1* fractionalScales = nullptr;
};

// Who frames the window: nobody (the main window's skin is the whole
// window) or the compositor, with its title bar where it draws one (the box).
enum class WindowFrame { None, Titled };

class WaylandSurface {
 public:
  // The whole scale of an output the surface is on; of nullptr, the largest
  // of all outputs (what a window not yet on any output starts with).
  using OutputScale = std::function<int(wl_output*)>;

  WaylandSurface(const WaylandGlobals& globals, const std::string& titleUtf8, const std::string& appId,
                 Size size, WindowFrame frame, OutputScale outputScale);
  ~WaylandSurface();
  WaylandSurface(const WaylandSurface&) = delete;
  WaylandSurface& operator=(const WaylandSurface&) = delete;

  wl_surface* Surface() const { return surface_; }
  xdg_toplevel* Toplevel() const { return toplevel_; }
  int Scale() const { return scale_; }
  // Whether a picture was committed (the window is on the screen or about to be).
  bool PictureCommitted() const { return committed_; }
  // Whether the window shows itself active (wayland_activation.h).
  bool ShowsActive() const { return activation_.ShowsActive(); }

  // The first commit, with no buffer: the compositor answers with a
  // configure. Nothing shows yet; made at once, so that the answer is on its
  // way while the program starts.
  void Map();
  // From now on pictures reach the screen: the window appears with the first.
  void Show();
  // Shows the form's screen picture, composed whole into a free buffer now or
  // as soon as one is free (the form is kept by reference: it must outlive
  // the window or be followed by another Present).
  void Present(Form& form);
  // Shows this picture (a copy, kept to draw again at a configure or a new scale).
  void Present(const Picture& picture);
  // An output changed its scale: the window's factor is found again.
  void OutputsChanged();

  // The compositor's close (the user closed the window from outside).
  std::function<void()> onClose;
  // The window is to show itself active, or no longer.
  std::function<void(bool active)> onActivation;

 private:
  // One buffer in a shared-memory file and pool of its own.
  struct Buffer {
    wl_buffer* buffer = nullptr;
    std::uint32_t* pixels = nullptr;
    std::size_t bytes = 0;
    bool busy = false;
  };
  static void Release(void* data, wl_buffer* buffer);
  static void FirstFrameDone(void* data, wl_callback* callback, std::uint32_t time);
  static void Configure(void* data, xdg_surface* surface, std::uint32_t serial);
  static void Enter(void* data, wl_surface* surface, wl_output* output);
  static void Leave(void* data, wl_surface* surface, wl_output* output);
  static void PreferredScale(void* data, wp_fractional_scale_v1* scale, std::uint32_t in120ths);
  static void ToplevelConfigure(void* data, xdg_toplevel* toplevel, std::int32_t width, std::int32_t height,
                                wl_array* states);
  static void ToplevelClose(void* data, xdg_toplevel* toplevel);

  bool MakeBuffer(Buffer& buffer);
  Buffer* FreeBuffer();
  void DropBuffers();
  void ChooseScale();
  void TellActivation(bool changed);
  void Draw();

  WaylandGlobals globals_;
  Size size_;
  OutputScale outputScale_;
  wl_surface* surface_ = nullptr;
  xdg_surface* xdgSurface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  zxdg_toplevel_decoration_v1* decoration_ = nullptr;
  wp_fractional_scale_v1* fractional_ = nullptr;
  std::vector<wl_output*> outputs_;  // the ones the surface is on
  std::uint32_t preferredIn120ths_ = 0;
  int scale_ = 1;
  int bufferScale_ = 0;  // the factor the buffers were made for
  Buffer buffers_[2];
  bool configured_ = false;
  bool shown_ = false;
  bool committed_ = false;             // a picture was committed
  wl_callback* firstFrame_ = nullptr;  // the first picture's frame, until it is done
  WaylandActivation activation_;
  bool waiting_ = false;             // a picture is waiting for a configure or a free buffer
  Buffer* composedAhead_ = nullptr;  // holds the picture composed before the first configure
  Form* form_ = nullptr;             // what is shown: a form, or else picture_
  // A copy: it may be drawn again later (configure, a scale change, a busy buffer).
  std::optional<Picture> picture_;
};

}  // namespace toolkit
