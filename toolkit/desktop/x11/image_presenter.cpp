// SPDX-License-Identifier: MIT
// The shared image's attach goes out before the window is mapped and its
// answer is not waited for: the first picture is composed into the segment
// meanwhile, and the window's first Expose, which the server sends after it
// handled the attach, tells that the answer is in, so checking it then
// costs no round trip. A refused segment hands its picture to a plain image.
#include "toolkit/desktop/x11/image_presenter.h"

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

ImagePresenter::ImagePresenter(Connection& connection, Window window, Size size, int scale,
                               std::unique_ptr<SharedImage> prepared)
    : connection_(connection), window_(window), size_(size), scale_(scale) {
  gc_ = XCreateGC(connection.Dpy(), window, 0, nullptr);
  if (prepared != nullptr && prepared->ImageSize() == size) {
    shared_ = std::move(prepared);
  } else if (connection.OffersSharedMemory()) {
    prepared.reset();
    shared_ = SharedImage::Create(connection, size);
  }
  if (shared_ != nullptr) {
    image_ = &shared_->Image();
  } else {
    CreatePlain();
  }
  if (image_ == nullptr) return;
  nativeFormat_ = IsNativeFormat(*image_);
  red_ = ChannelLayout::Of(image_->red_mask);
  green_ = ChannelLayout::Of(image_->green_mask);
  blue_ = ChannelLayout::Of(image_->blue_mask);
  // A plain image is copied into as before: its pixels go out through the
  // socket anyway, and the server's format may differ from ours.
  if (shared_ != nullptr && nativeFormat_ && scale_ == 1 && image_->bytes_per_line % 4 == 0) {
    inPlace_ = Picture::View(size_.width, size_.height, image_->bytes_per_line / 4,
                             reinterpret_cast<std::uint32_t*>(image_->data));
  }
}

// Where the server refused the segment, the picture already in it moves to
// a plain image of the same format.
void ImagePresenter::ConfirmShared() {
  if (shared_ == nullptr || shared_->Confirm() || connection_.Lost()) return;
  XImage& sharedImage = shared_->Image();
  image_ = nullptr;
  inPlace_.reset();
  CreatePlain();
  if (image_ != nullptr) {
    const int rowBytes = std::min(image_->bytes_per_line, sharedImage.bytes_per_line);
    for (int y = 0; y < size_.height; ++y) {
      std::memcpy(image_->data + static_cast<std::size_t>(y) * image_->bytes_per_line,
                  sharedImage.data + static_cast<std::size_t>(y) * sharedImage.bytes_per_line,
                  static_cast<std::size_t>(rowBytes));
    }
    nativeFormat_ = IsNativeFormat(*image_);
  }
  shared_.reset();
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
  inPlace_.reset();
  if (shared_ != nullptr) {
    image_ = nullptr;
    shared_.reset();
  }
  if (image_ != nullptr) XDestroyImage(image_);
  if (!connection_.Lost()) XFreeGC(connection_.Dpy(), gc_);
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
  if (shared_ != nullptr) shared_->Populate();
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
  if (shared_ != nullptr) {
    PutSharedImage(display, connection_.SharedMemoryOpcode(), window_, gc_, shared_->Segment(), size_.width,
                   size_.height, image_->depth);
    XSync(display, False);
  } else {
    XPutImage(display, window_, gc_, image_, 0, 0, 0, 0, size_.width, size_.height);
    XFlush(display);
  }
}

}  // namespace toolkit::x11
