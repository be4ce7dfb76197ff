// SPDX-License-Identifier: MIT
// The attach goes through the display's xcb connection, whose cookie
// carries its error back to us, and its answer is not waited for: a
// request with an answer right behind it tells, once that answer is in,
// that the attach's is too, so checking it at the first put costs no round
// trip. The segment is marked for removal as soon as both sides hold it, so
// no crash can leave it behind.
#include "toolkit/desktop/x11/shared_image.h"

#include <X11/Xlib-xcb.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

#include <cstdlib>

#include "toolkit/desktop/picture_pages.h"
#include "toolkit/desktop/x11/shared_memory_requests.h"
#include "toolkit/desktop/x11/xlib.h"

namespace toolkit::x11 {

std::unique_ptr<SharedImage> SharedImage::Create(Connection& connection, Size size) {
  Display* display = connection.Dpy();
  const PictureVisual& visual = connection.WindowVisual();
  std::unique_ptr<SharedImage> shared(new SharedImage(connection, size));
  // Xlib lays the image out without the server: rows padded to 32 bits.
  shared->image_ = XCreateImage(display, visual.Get(), static_cast<unsigned>(visual.Depth()), ZPixmap, 0,
                                nullptr, size.width, size.height, 32, 0);
  if (shared->image_ == nullptr) return nullptr;
  shared->bytes_ = static_cast<std::size_t>(shared->image_->bytes_per_line) * shared->image_->height;
  shared->shmid_ = shmget(IPC_PRIVATE, shared->bytes_, IPC_CREAT | 0600);
  if (shared->shmid_ < 0) return nullptr;
  void* memory = shmat(shared->shmid_, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(shared->shmid_, IPC_RMID, nullptr);
    shared->shmid_ = -1;
    return nullptr;
  }
  shared->image_->data = static_cast<char*>(memory);
  // The segment is made while the server's first answers are on their way;
  // a server without MIT-SHM (a remote display) takes none.
  if (!connection.OffersSharedMemory()) {
    shmdt(memory);
    shmctl(shared->shmid_, IPC_RMID, nullptr);
    shared->image_->data = nullptr;
    return nullptr;
  }
  xcb_connection_t* xcb = XGetXCBConnection(display);
  shared->segment_ = xcb_generate_id(xcb);
  shared->attach_ =
      xcb_shm_attach_checked(xcb, shared->segment_, static_cast<std::uint32_t>(shared->shmid_), 0).sequence;
  shared->ReadOnServer(visual.Depth());
  shared->attachFence_ = xcb_get_input_focus(xcb).sequence;
  xcb_flush(xcb);
  return shared;
}

// The server reads one pixel of every row into a scratch pixmap of one
// column: every page of the segment is then made and in the server's
// mapping while the program still starts up, not when the first picture is
// composed and put. A refused segment makes the put fail, quietly.
void SharedImage::ReadOnServer(int depth) {
  xcb_connection_t* xcb = XGetXCBConnection(connection_.Dpy());
  const xcb_pixmap_t scratch = xcb_generate_id(xcb);
  xcb_create_pixmap(xcb, static_cast<std::uint8_t>(depth), scratch,
                    static_cast<xcb_drawable_t>(connection_.Root()), 1,
                    static_cast<std::uint16_t>(size_.height));
  const xcb_gcontext_t gc = xcb_generate_id(xcb);
  xcb_create_gc(xcb, gc, scratch, 0, nullptr);
  const xcb_void_cookie_t put = xcb_shm_put_image_checked(
      xcb, scratch, gc, static_cast<std::uint16_t>(size_.width), static_cast<std::uint16_t>(size_.height), 0,
      0, 1, static_cast<std::uint16_t>(size_.height), 0, 0, static_cast<std::uint8_t>(depth),
      XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, 0);
  xcb_discard_reply(xcb, put.sequence);
  xcb_free_gc(xcb, gc);
  xcb_free_pixmap(xcb, scratch);
}

bool SharedImage::Confirm() {
  if (!attachPending_) return attached_;
  attachPending_ = false;
  xcb_connection_t* xcb = XGetXCBConnection(connection_.Dpy());
  std::free(xcb_get_input_focus_reply(xcb, {attachFence_}, nullptr));
  xcb_generic_error_t* error = xcb_request_check(xcb, {attach_});
  const bool refused = error != nullptr;
  std::free(error);
  shmctl(shmid_, IPC_RMID, nullptr);
  // No answer came where the server is gone.
  attached_ = !connection_.LostAfterXcb() && !refused;
  return attached_;
}

void SharedImage::Populate() {
  if (populated_) return;
  populated_ = true;
  PopulatePicturePages(image_->data, bytes_);
}

SharedImage::~SharedImage() {
  if (image_ == nullptr) return;
  if (image_->data != nullptr) {
    if (!connection_.Lost()) Confirm();
    if (attachPending_) shmctl(shmid_, IPC_RMID, nullptr);
    if (attached_ && !connection_.Lost())
      DetachShared(connection_.Dpy(), connection_.SharedMemoryOpcode(), segment_);
    shmdt(image_->data);
    image_->data = nullptr;
  }
  XDestroyImage(image_);
}

}  // namespace toolkit::x11
