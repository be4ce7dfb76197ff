// SPDX-License-Identifier: MIT
// The window's picture on the server: a shared-memory image (MIT-SHM) where
// the server takes one, a plain image sent with XPutImage where it doesn't
// (a remote display). It keeps the last picture, so an exposed window is
// repainted from it without composing again. A shared image in the
// picture's own pixel format, shown at factor 1, is composed into straight;
// every other picture is copied in.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "toolkit/controls/form.h"
#include "toolkit/desktop/x11/connection.h"
#include "toolkit/desktop/x11/shared_image.h"
#include "toolkit/desktop/x11/xlib.h"
#include "toolkit/drawing/picture.h"

namespace toolkit::x11 {

class ImagePresenter {
 public:
  // size: the window's, in screen pixels; each picture pixel becomes a
  // scale x scale block of them (a dense screen). prepared: a shared image
  // made ahead, used where it has the window's size.
  ImagePresenter(Connection& connection, Window window, Size size, int scale = 1,
                 std::unique_ptr<SharedImage> prepared = nullptr);
  ~ImagePresenter();
  ImagePresenter(const ImagePresenter&) = delete;
  ImagePresenter& operator=(const ImagePresenter&) = delete;

  // Puts the form's screen picture on the window: composed into the image
  // where it can be, else composed by the form and copied in.
  void Present(Form& form);
  // The same picture made ready in the image but not put: for a window not
  // yet shown, whose first Expose puts it.
  void Compose(Form& form);
  // Copies the picture into the image and puts it on the window.
  void Present(const Picture& picture);
  // Puts the image's current contents on the window again.
  void Repaint();

 private:
  void CreatePlain();
  // Waits, if it must, for the server's answer to the attach.
  void ConfirmShared();
  void Copy(const Picture& picture);

  // Where an 8-bit channel goes in the server's pixel: shift and width of its mask.
  struct ChannelLayout {
    static ChannelLayout Of(unsigned long mask);
    unsigned long Place(unsigned value) const;
    int shift = 0;
    unsigned long maximum = 0;  // the mask shifted down; 0 for no such channel
  };

  Connection& connection_;
  Window window_;
  Size size_;
  int scale_ = 1;
  GC gc_ = nullptr;
  XImage* image_ = nullptr;  // the shared one's, or a plain one of our own
  std::unique_ptr<SharedImage> shared_;
  bool nativeFormat_ = false;  // 0x00RRGGBB words in the server's byte order
  ChannelLayout red_, green_, blue_;
  std::optional<Picture> inPlace_;  // a view of the shared image, where forms compose
};

}  // namespace toolkit::x11
