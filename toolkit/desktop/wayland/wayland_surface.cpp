// SPDX-License-Identifier: MIT
#include "toolkit/desktop/wayland/wayland_surface.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "toolkit/desktop/picture_pages.h"
#include "toolkit/desktop/screen_scale.h"
#include "toolkit/desktop/wayland/wayland_calls.h"

namespace toolkit {

namespace {

// Keeps one fixed-size window on the compositor and puts either a form or a kept picture into it.
// Map's empty commit brings the first configure, and from then on configures, buffer releases,
// scale changes and Present all lead to Draw, the one place that fills, attaches and commits a
// buffer. Draw can stop early for want of a configure, of Show or of a free buffer; waiting_ then
// stays set, and the next Configure or Release tries again. The callbacks are static and find
// their window through the data pointer given with each listener.
void ToplevelBounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}
void ToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}

}  // namespace

// Only the buffer the compositor names is freed. A picture held back because both were busy is
// drawn now; Draw checks its other conditions again, so a call that comes too early just leaves
// waiting_ set.
void WaylandSurface::Release(void* data, wl_buffer* buffer) {
  auto* self = static_cast<WaylandSurface*>(data);
  for (Buffer& held : self->buffers_) {
    if (held.buffer == buffer) held.busy = false;
  }
  if (self->waiting_) self->Draw();
}

void WaylandSurface::Configure(void* data, xdg_surface* surface, std::uint32_t serial) {
  auto* self = static_cast<WaylandSurface*>(data);
  // The acknowledgement has to come before the commit below, since it is that commit which answers
  // this configure.
  xdg_surface_ack_configure(surface, serial);
  // The size is ours to choose and never changes; each configure wants a commit.
  if (!self->configured_ || self->waiting_) {
    // Set before Draw, which otherwise would only compose ahead once more and return without
    // committing.
    self->configured_ = true;
    self->Draw();
  } else {
    // No picture is pending, so a commit without a new buffer is enough and the old contents stay.
    wl_surface_commit(self->surface_);
  }
}

void WaylandSurface::Enter(void* data, wl_surface*, wl_output* output) {
  auto* self = static_cast<WaylandSurface*>(data);
  self->outputs_.push_back(output);
  self->ChooseScale();
  self->TellActivation(self->activation_.EnteredOutput());
}

void WaylandSurface::Leave(void* data, wl_surface*, wl_output* output) {
  auto* self = static_cast<WaylandSurface*>(data);
  // When the last output is left the list is empty, and ChooseScale goes back to the factor for
  // nullptr.
  self->outputs_.erase(std::remove(self->outputs_.begin(), self->outputs_.end(), output),
                       self->outputs_.end());
  self->ChooseScale();
}

// The compositor's preference in 120ths: 180 means 1.5. Once a value other than 0 is stored,
// ChooseScale goes by it and no longer looks at the outputs.
void WaylandSurface::PreferredScale(void* data, wp_fractional_scale_v1*, std::uint32_t in120ths) {
  auto* self = static_cast<WaylandSurface*>(data);
  self->preferredIn120ths_ = in120ths;
  self->ChooseScale();
}

// The compositor's active window is the one it calls activated (the keyboard
// may leave it for a while, as when a virtual keyboard goes away).
void WaylandSurface::ToplevelConfigure(void* data, xdg_toplevel*, std::int32_t, std::int32_t,
                                       wl_array* states) {
  auto* self = static_cast<WaylandSurface*>(data);
  bool activated = false;
  const auto* state = static_cast<const std::uint32_t*>(states->data);
  // The array's size is in bytes: 8 bytes hold two states. The list is the whole current set, so
  // an empty one, or one without the activated state, means the window is not active.
  for (std::size_t i = 0; i < states->size / sizeof(std::uint32_t); ++i) {
    if (state[i] == XDG_TOPLEVEL_STATE_ACTIVATED) activated = true;
  }
  self->TellActivation(self->activation_.Configured(activated));
}

void WaylandSurface::FirstFrameDone(void* data, wl_callback* callback, std::uint32_t) {
  auto* self = static_cast<WaylandSurface*>(data);
  wl_callback_destroy(callback);
  // A frame callback fires once. Clearing the pointer keeps the destructor from destroying it a
  // second time.
  self->firstFrame_ = nullptr;
  self->TellActivation(self->activation_.FrameDone());
}

// Passes on what the window shows now, and only when the activation state reports a change, so
// repeated configures stay silent.
void WaylandSurface::TellActivation(bool changed) {
  if (changed && onActivation) onActivation(activation_.ShowsActive());
}

// Nothing is torn down here: the window stays until its owner destroys it.
void WaylandSurface::ToplevelClose(void* data, xdg_toplevel*) {
  auto* self = static_cast<WaylandSurface*>(data);
  if (self->onClose) self->onClose();
}

WaylandSurface::WaylandSurface(const WaylandGlobals& globals, const std::string& titleUtf8,
                               const std::string& appId, Size size, WindowFrame frame,
                               OutputScale outputScale)
    : globals_(globals), size_(size), outputScale_(std::move(outputScale)) {
  static const wl_surface_listener surfaceListener{&Enter, &Leave};
  static const xdg_surface_listener xdgSurfaceListener{&Configure};
  static const xdg_toplevel_listener toplevelListener{&ToplevelConfigure, &ToplevelClose, &ToplevelBounds,
                                                      &ToplevelCapabilities};
  static const wp_fractional_scale_v1_listener fractionalListener{&PreferredScale};
  scale_ = ClampScaleFactor(outputScale_(nullptr));
  surface_ = wl_compositor_create_surface(globals_.compositor);
  wl_surface_add_listener(surface_, &surfaceListener, this);
  xdgSurface_ = xdg_wm_base_get_xdg_surface(globals_.shell, surface_);
  xdg_surface_add_listener(xdgSurface_, &xdgSurfaceListener, this);
  toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
  xdg_toplevel_add_listener(toplevel_, &toplevelListener, this);
  xdg_toplevel_set_title(toplevel_, titleUtf8.c_str());
  xdg_toplevel_set_app_id(toplevel_, appId.c_str());
  xdg_toplevel_set_min_size(toplevel_, size_.width, size_.height);
  xdg_toplevel_set_max_size(toplevel_, size_.width, size_.height);
  if (globals_.decorations != nullptr) {
    // A skin that is the whole window: the compositor draws nothing around it.
    decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(globals_.decorations, toplevel_);
    zxdg_toplevel_decoration_v1_set_mode(decoration_, frame == WindowFrame::Titled
                                                          ? ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE
                                                          : ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE);
  }
  if (globals_.fractionalScales != nullptr) {
    fractional_ = wp_fractional_scale_manager_v1_get_fractional_scale(globals_.fractionalScales, surface_);
    wp_fractional_scale_v1_add_listener(fractional_, &fractionalListener, this);
  }
}

WaylandSurface::~WaylandSurface() {
  DropBuffers();
  if (firstFrame_ != nullptr) wl_callback_destroy(firstFrame_);
  if (fractional_ != nullptr) wp_fractional_scale_v1_destroy(fractional_);
  if (decoration_ != nullptr) zxdg_toplevel_decoration_v1_destroy(decoration_);
  // The order is the protocol's: the decoration goes before its toplevel, the toplevel before its
  // xdg_surface, and that before the wl_surface it was made from.
  xdg_toplevel_destroy(toplevel_);
  xdg_surface_destroy(xdgSurface_);
  wl_surface_destroy(surface_);
}

void WaylandSurface::Map() {
  wl_surface_commit(surface_);
}

void WaylandSurface::Show() {
  shown_ = true;
  // With nothing presented yet there is nothing to draw; the first Present will do it.
  if (form_ != nullptr || picture_) Draw();
}

void WaylandSurface::Present(Form& form) {
  form_ = &form;
  picture_.reset();
  // A picture composed ahead shows the earlier content. Forgetting it makes Draw fill a buffer
  // anew; its own buffer isn't busy and can be taken again.
  composedAhead_ = nullptr;
  Draw();
}

void WaylandSurface::Present(const Picture& picture) {
  form_ = nullptr;
  picture_ = picture;
  composedAhead_ = nullptr;
  Draw();
}

void WaylandSurface::OutputsChanged() {
  ChooseScale();
}

// The compositor's preferred scale comes first, then the largest factor among the outputs the
// surface is on (1 and 2 give 2), then the factor for nullptr. An unchanged result costs no
// redraw.
void WaylandSurface::ChooseScale() {
  int scale = 1;
  if (preferredIn120ths_ != 0) {
    scale = ScaleFactorFromFractional(preferredIn120ths_);
  } else if (!outputs_.empty()) {
    for (wl_output* output : outputs_) scale = std::max(scale, outputScale_(output));
  } else {
    scale = outputScale_(nullptr);
  }
  scale = ClampScaleFactor(scale);
  if (scale == scale_) return;
  scale_ = scale;
  // Before the first configure only scale_ changes; the Draw that the configure brings sees that
  // bufferScale_ differs and composes again at the new factor.
  if (configured_ && (form_ != nullptr || picture_)) Draw();
}

bool WaylandSurface::MakeBuffer(Buffer& buffer) {
  const int width = size_.width * scale_, height = size_.height * scale_;
  const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
  const int fd = memfd_create("orlimet-picture", MFD_CLOEXEC);
  if (fd < 0) return false;
  // The pages are made in one call and mapped in another, which costs less
  // than a fault for each while the picture is composed into them; and a
  // system short of memory says so here, not with a SIGBUS there.
  const off_t size = static_cast<off_t>(bytes);
  if (fallocate(fd, 0, 0, size) != 0 && (errno != EOPNOTSUPP || ftruncate(fd, size) != 0)) {
    close(fd);
    return false;
  }
  void* mapping = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (mapping == MAP_FAILED) {
    close(fd);
    return false;
  }
  PopulatePicturePages(mapping, bytes);
  static const wl_buffer_listener bufferListener{&Release};
  wl_shm_pool* pool = wl_shm_create_pool(globals_.shm, fd, static_cast<std::int32_t>(bytes));
  close(fd);
  buffer.buffer = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
  wl_buffer_add_listener(buffer.buffer, &bufferListener, this);
  wl_shm_pool_destroy(pool);
  buffer.pixels = static_cast<std::uint32_t*>(mapping);
  buffer.bytes = bytes;
  buffer.busy = false;
  bufferScale_ = scale_;
  return true;
}

// A buffer the compositor does not hold: one made before, else a new one
// while there are fewer than two; null when both are held (or none can be made).
WaylandSurface::Buffer* WaylandSurface::FreeBuffer() {
  // The picture composed ahead comes first, so that the first configure commits that very buffer.
  if (composedAhead_ != nullptr) return composedAhead_;
  for (Buffer& buffer : buffers_) {
    if (buffer.buffer != nullptr && !buffer.busy) return &buffer;
  }
  for (Buffer& buffer : buffers_) {
    if (buffer.buffer == nullptr) return MakeBuffer(buffer) ? &buffer : nullptr;
  }
  return nullptr;
}

void WaylandSurface::DropBuffers() {
  for (Buffer& buffer : buffers_) {
    if (buffer.buffer != nullptr) wl_buffer_destroy(buffer.buffer);
    if (buffer.pixels != nullptr) munmap(buffer.pixels, buffer.bytes);
    // An emptied slot counts as not made, so FreeBuffer will make it anew at the current scale.
    buffer = Buffer{};
  }
  composedAhead_ = nullptr;
  bufferScale_ = 0;
}

void WaylandSurface::Draw() {
  // Set before any check, so that each early return below leaves the picture marked as waiting.
  waiting_ = true;
  const Size shown = form_ != nullptr ? form_->ClientSize() : picture_ ? picture_->Dimensions() : Size{};
  // A form or picture of another size is not drawn, since the filling below relies on it matching
  // the buffer.
  if (!shown_ || shown.width != size_.width || shown.height != size_.height) return;
  // Buffers made for another factor have the wrong dimensions. This drops a picture composed ahead
  // as well.
  if (bufferScale_ != scale_) DropBuffers();
  Buffer* free = FreeBuffer();
  if (free == nullptr) return;  // drawn when the compositor lets one go
  // A picture composed ahead is composed again when the form changed since
  // (the configure that lets it show may bring the window's activation): the
  // first picture shown is the current one, in the same buffer.
  const bool stale = free == composedAhead_ && form_ != nullptr && form_->NeedsComposition();
  if (free != composedAhead_ || stale) {
    // Counted in pixels, unlike the byte stride given to the compositor.
    const int stride = size_.width * scale_;
    if (form_ != nullptr && scale_ == 1) {
      Picture target = Picture::View(size_.width, size_.height, stride, free->pixels);
      form_->ComposeScreenInto(target);
    } else {
      EnlargeInto(form_ != nullptr ? form_->ScreenPicture() : *picture_, scale_, free->pixels, stride);
    }
  }
  // The first picture is composed while the first configure is on its way,
  // and committed when it comes.
  if (!configured_) {
    // The buffer is not marked busy, since the compositor hasn't been given it yet.
    composedAhead_ = free;
    return;
  }
  composedAhead_ = nullptr;
  waiting_ = false;
  // Tells the compositor that a 600 pixel wide buffer at factor 2 covers 300 units of the surface.
  // It takes effect with the commit below, together with the new buffer.
  wl_surface_set_buffer_scale(surface_, scale_);
  wl_surface_attach(surface_, free->buffer, 0, 0);
  // Damage is in buffer pixels; the largest extent covers the whole buffer at any scale.
  wl_surface_damage_buffer(surface_, 0, 0, INT32_MAX, INT32_MAX);
  if (!committed_) {
    // Once the first picture is on the screen, the compositor's word on
    // activation counts (wayland_activation.h).
    static const wl_callback_listener frameListener{&FirstFrameDone};
    // A frame callback belongs to the next commit, so it must be asked for before it. committed_
    // keeps this to the first picture.
    firstFrame_ = wl_surface_frame(surface_);
    wl_callback_add_listener(firstFrame_, &frameListener, this);
    committed_ = true;
    activation_.PictureCommitted();
  }
  wl_surface_commit(surface_);
  // From here until Release the pixels belong to the compositor, and FreeBuffer passes this buffer
  // over.
  free->busy = true;
}

}  // namespace toolkit
