// SPDX-License-Identifier: MIT
// A shared-memory image (MIT-SHM): the picture's pixels in a System V
// segment the server reads straight from. It is made as soon as its size is
// known, ahead of its window, so the server makes the segment's pages while
// the program still starts up; whether the server took the segment is only
// known from its answer, read when the picture is first put.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/desktop/x11/connection.h"
#include "toolkit/desktop/x11/xlib.h"
#include "toolkit/drawing/geometry.h"

namespace toolkit::x11 {

class SharedImage {
 public:
  // An image of `size` screen pixels in the connection's visual; nullptr
  // where no segment can be made here.
  static std::unique_ptr<SharedImage> Create(Connection& connection, Size size);
  ~SharedImage();
  SharedImage(const SharedImage&) = delete;
  SharedImage& operator=(const SharedImage&) = delete;

  XImage& Image() { return *image_; }
  Size ImageSize() const { return size_; }
  std::uint32_t Segment() const { return segment_; }
  // Waits, if it must, for the server's answer to the attach; false where
  // the server refused the segment or is gone.
  bool Confirm();
  // Maps the whole segment into this process at once, where the kernel can,
  // instead of a fault at each page while the picture is composed.
  void Populate();

 private:
  SharedImage(Connection& connection, Size size) : connection_(connection), size_(size) {}
  void ReadOnServer(int depth);

  Connection& connection_;
  Size size_;
  XImage* image_ = nullptr;
  std::size_t bytes_ = 0;
  int shmid_ = -1;
  std::uint32_t segment_ = 0;     // the segment's id on the server
  unsigned int attach_ = 0;       // the attach request's sequence number
  unsigned int attachFence_ = 0;  // a request answered after the attach
  bool attachPending_ = true;     // the server's answer to the attach not yet read
  bool attached_ = false;         // the server took the segment
  bool populated_ = false;
};

}  // namespace toolkit::x11
