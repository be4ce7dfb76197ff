// SPDX-License-Identifier: MIT
// A fresh shared mapping a picture is about to be composed into: its pages
// made and mapped in one call, which costs less than a fault for each page
// while the picture is drawn. Linux 5.14 and later take the advice; older
// kernels refuse it, and the first touch of each page maps it as before.
#pragma once

#include <sys/mman.h>

#include <cstddef>

namespace toolkit {

inline void PopulatePicturePages(void* start, std::size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
  constexpr int populateWrite = MADV_POPULATE_WRITE;
#else
  constexpr int populateWrite = 23;  // the kernel's number, for older headers
#endif
  madvise(start, bytes, populateWrite);
}

}  // namespace toolkit
