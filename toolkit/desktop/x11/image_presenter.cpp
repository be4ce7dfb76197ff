// SPDX-License-Identifier: MIT
// Whether the server may attach our segment is only known from its answer.
// The attach goes out before the window is mapped and its answer is not
// waited for: the first picture is composed into the segment meanwhile, and
// the window's first Expose, which the server sends after it handled the
// attach, tells that the answer is in, so checking it then costs no round
// trip. A refused segment hands its picture to a plain image. The segment is
// marked for removal as soon as both sides hold it, so no crash can leave it
// behind. The attach goes through the display's xcb connection, whose
// cookie carries its error back to us.
#include "toolkit/desktop/x11/image_presenter.h"

#include <X11/Xlib-xcb.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "toolkit/desktop/screen_scale.h"
#include "toolkit/desktop/x11/shared_memory_requests.h"
#include "toolkit/desktop/x11/xlib.h"

namespace toolkit::x11 {

namespace {

bool IsNativeFormat(const XImage& image) {
  const unsigned probe = 1;
  const bool littleEndian = *reinterpret_cast<const unsigned char*>(&probe) == 1;
  return image.bits_per_pixel == 32 && image.red_mask == 0xFF0000 && image.green_mask == 0xFF00 &&
         image.blue_mask == 0xFF && (image.byte_order == LSBFirst) == littleEndian;
}

}  // namespace

ImagePresenter::ChannelLayout ImagePresenter::ChannelLayout::Of(unsigned long mask) {
  ChannelLayout layout;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++layout.shift;
  }
  layout.maximum = mask;
  return layout;
}

// One 8-bit channel scaled into its mask, whatever the mask's width.
unsigned long ImagePresenter::ChannelLayout::Place(unsigned value) const {
  return ((value * maximum + 127) / 255) << shift;
}

ImagePresenter::ImagePresenter(Connection& connection, Window window, Size size, int scale)
    : connection_(connection), window_(window), size_(size), scale_(scale) {
  gc_ = XCreateGC(connection.Dpy(), window, 0, nullptr);
  if (connection.OffersSharedMemory()) CreateShared();
  if (image_ == nullptr) CreatePlain();
  if (image_ == nullptr) return;
  nativeFormat_ = IsNativeFormat(*image_);
  red_ = ChannelLayout::Of(image_->red_mask);
  green_ = ChannelLayout::Of(image_->green_mask);
  blue_ = ChannelLayout::Of(image_->blue_mask);
  // A plain image is copied into as before: its pixels go out through the
  // socket anyway, and the server's format may differ from ours.
  if (shared_ && nativeFormat_ && scale_ == 1 && image_->bytes_per_line % 4 == 0) {
    inPlace_ = Picture::View(size_.width, size_.height, image_->bytes_per_line / 4,
                             reinterpret_cast<std::uint32_t*>(image_->data));
  }
}

void ImagePresenter::CreateShared() {
  Display* display = connection_.Dpy();
  const PictureVisual& visual = connection_.WindowVisual();
  // Xlib lays the image out without the server: rows padded to 32 bits.
  XImage* image = XCreateImage(display, visual.Get(), static_cast<unsigned>(visual.Depth()), ZPixmap, 0,
                               nullptr, size_.width, size_.height, 32, 0);
  if (image == nullptr) return;
  shmid_ = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
  if (shmid_ < 0) {
    XDestroyImage(image);
    return;
  }
  void* memory = shmat(shmid_, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(shmid_, IPC_RMID, nullptr);
    XDestroyImage(image);
    return;
  }
  image->data = static_cast<char*>(memory);
  xcb_connection_t* xcb = XGetXCBConnection(display);
  segment_ = xcb_generate_id(xcb);
  attach_ = xcb_shm_attach_checked(xcb, segment_, static_cast<std::uint32_t>(shmid_), 0).sequence;
  MapOnServer(xcb, *image, visual.Depth());
  // A request with an answer behind the attach: its answer, come in while
  // the first picture is composed, tells whether the attach was taken, so
  // the first put waits for no round trip of its own.
  attachFence_ = xcb_get_input_focus(xcb).sequence;
  xcb_flush(xcb);
  image_ = image;
  shared_ = true;
  attachPending_ = true;
}

// The server reads one pixel of every row into a scratch pixmap of one
// column: every page of the segment is then made and in the server's
// mapping while the program still starts up, not when the first picture is
// composed and put. A refused segment makes the put fail, quietly.
void ImagePresenter::MapOnServer(xcb_connection_t* xcb, const XImage& image, int depth) {
  const xcb_pixmap_t scratch = xcb_generate_id(xcb);
  xcb_create_pixmap(xcb, static_cast<std::uint8_t>(depth), scratch, window_, 1,
                    static_cast<std::uint16_t>(image.height));
  const xcb_void_cookie_t put = xcb_shm_put_image_checked(
      xcb, scratch, static_cast<xcb_gcontext_t>(XGContextFromGC(gc_)),
      static_cast<std::uint16_t>(image.width), static_cast<std::uint16_t>(image.height), 0, 0, 1,
      static_cast<std::uint16_t>(image.height), 0, 0, static_cast<std::uint8_t>(depth),
      XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, 0);
  xcb_discard_reply(xcb, put.sequence);
  xcb_free_pixmap(xcb, scratch);
}

// Where the server refused the segment, the picture already in it moves to
// a plain image of the same format.
void ImagePresenter::ConfirmShared() {
  if (!attachPending_) return;
  attachPending_ = false;
  xcb_connection_t* xcb = XGetXCBConnection(connection_.Dpy());
  std::free(xcb_get_input_focus_reply(xcb, {attachFence_}, nullptr));
  xcb_generic_error_t* error = xcb_request_check(xcb, {attach_});
  const bool refused = error != nullptr;
  std::free(error);
  shmctl(shmid_, IPC_RMID, nullptr);
  if (connection_.LostAfterXcb()) return;  // no answer came: the server is gone
  if (!refused) return;
  XImage* sharedImage = image_;
  image_ = nullptr;
  shared_ = false;
  inPlace_.reset();
  CreatePlain();
  if (image_ != nullptr) {
    const int rowBytes = std::min(image_->bytes_per_line, sharedImage->bytes_per_line);
    for (int y = 0; y < size_.height; ++y) {
      std::memcpy(image_->data + static_cast<std::size_t>(y) * image_->bytes_per_line,
                  sharedImage->data + static_cast<std::size_t>(y) * sharedImage->bytes_per_line,
                  static_cast<std::size_t>(rowBytes));
    }
    nativeFormat_ = IsNativeFormat(*image_);
  }
  shmdt(sharedImage->data);
  sharedImage->data = nullptr;
  XDestroyImage(sharedImage);
}

void ImagePresenter::CreatePlain() {
  Display* display = connection_.Dpy();
  const PictureVisual& visual = connection_.WindowVisual();
  image_ = XCreateImage(display, visual.Get(), static_cast<unsigned>(visual.Depth()), ZPixmap, 0, nullptr,
                        size_.width, size_.height, 32, 0);
  if (image_ == nullptr) return;
  // XDestroyImage frees the data with free().
  image_->data = static_cast<char*>(std::calloc(static_cast<size_t>(image_->bytes_per_line), image_->height));
  if (image_->data == nullptr) {
    XDestroyImage(image_);
    image_ = nullptr;
  }
}

ImagePresenter::~ImagePresenter() {
  if (!connection_.Lost()) ConfirmShared();
  if (attachPending_) shmctl(shmid_, IPC_RMID, nullptr);
  inPlace_.reset();
  Display* display = connection_.Dpy();
  if (image_ != nullptr && shared_) {
    if (!connection_.Lost()) DetachShared(display, connection_.SharedMemoryOpcode(), segment_);
    shmdt(image_->data);
    image_->data = nullptr;
  }
  if (image_ != nullptr) XDestroyImage(image_);
  if (!connection_.Lost()) XFreeGC(display, gc_);
}

// At a scale above 1 each picture pixel becomes a whole block of screen
// pixels, and a picture too large for the window is not shown; at 1 it is
// cut at the window's edge.
void ImagePresenter::Copy(const Picture& picture) {
  if (scale_ > 1 && (picture.Width() * scale_ > size_.width || picture.Height() * scale_ > size_.height))
    return;
  const int width = std::min(size_.width, picture.Width() * scale_);
  const int height = std::min(size_.height, picture.Height() * scale_);
  if (nativeFormat_ && scale_ > 1) {
    EnlargeInto(picture, scale_, reinterpret_cast<std::uint32_t*>(image_->data), image_->bytes_per_line / 4);
    return;
  }
  const PictureVisual& visual = connection_.WindowVisual();
  const bool cube = visual.UsesCube();
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* source = picture.Row(y / scale_);
    if (nativeFormat_) {
      std::memcpy(image_->data + static_cast<std::size_t>(y) * image_->bytes_per_line, source,
                  static_cast<std::size_t>(width) * 4);
      continue;
    }
    for (int x = 0; x < width; ++x) {
      const Color c = UnpackColor(source[x / scale_]);
      XPutPixel(image_, x, y,
                cube ? visual.CubePixel(c) : red_.Place(c.r) | green_.Place(c.g) | blue_.Place(c.b));
    }
  }
}

void ImagePresenter::Compose(Form& form) {
  if (image_ == nullptr || connection_.Lost()) return;
  if (inPlace_) {
    form.ComposeScreenInto(*inPlace_);
  } else {
    Copy(form.ScreenPicture());
  }
}

void ImagePresenter::Present(Form& form) {
  if (image_ == nullptr || connection_.Lost()) return;
  Compose(form);
  Repaint();
}

void ImagePresenter::Present(const Picture& picture) {
  if (image_ == nullptr || connection_.Lost()) return;
  Copy(picture);
  Repaint();
}

// The server reads the shared image while it draws; the round trip makes
// sure it is done before the next picture is copied in.
void ImagePresenter::Repaint() {
  if (image_ == nullptr || connection_.Lost()) return;
  ConfirmShared();
  if (image_ == nullptr || connection_.Lost()) return;
  Display* display = connection_.Dpy();
  if (shared_) {
    PutSharedImage(display, connection_.SharedMemoryOpcode(), window_, gc_, segment_, size_.width,
                   size_.height, image_->depth);
    XSync(display, False);
  } else {
    XPutImage(display, window_, gc_, image_, 0, 0, 0, 0, size_.width, size_.height);
    XFlush(display);
  }
}

}  // namespace toolkit::x11
