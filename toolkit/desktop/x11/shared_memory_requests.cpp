// SPDX-License-Identifier: MIT
// Xlib's request macros expect the display in a variable named dpy.
#include "toolkit/desktop/x11/shared_memory_requests.h"

#include <X11/Xlibint.h>
#include <X11/extensions/shmproto.h>
// Xlibint.h's min and max would take the standard library's names.
#undef min
#undef max

#include "toolkit/desktop/x11/xlib.h"

namespace toolkit::x11 {

// Both functions write one MIT-SHM request straight into Xlib's output buffer under the display
// lock, so it keeps its order among Xlib's other requests and leaves with the next flush. Neither
// waits for an answer; a refusal arrives later as an ordinary X error.
void PutSharedImage(Display* dpy, int majorOpcode, Window window, GC gc, std::uint32_t segment, int width,
                    int height, int depth) {
  LockDisplay(dpy);
  // Xlib holds back GC changes; the request names the GC only by id, so they must go first.
  FlushGC(dpy, gc);
  xShmPutImageReq* request = nullptr;
  GetReq(ShmPutImage, request);
  if (request != nullptr) {
    // GetReq put the minor code here; the server dispatches on the major opcode.
    request->reqType = static_cast<CARD8>(majorOpcode);
    request->shmReqType = X_ShmPutImage;
    request->drawable = static_cast<CARD32>(window);
    request->gc = static_cast<CARD32>(gc->gid);
    request->totalWidth = request->srcWidth = static_cast<CARD16>(width);
    request->totalHeight = request->srcHeight = static_cast<CARD16>(height);
    request->srcX = request->srcY = 0;
    request->dstX = request->dstY = 0;
    request->depth = static_cast<CARD8>(depth);
    request->format = ZPixmap;
    // No completion event, so nothing tells the caller when the server has read the pixels.
    request->sendEvent = 0;
    request->shmseg = segment;
    request->offset = 0;
  }
  UnlockDisplay(dpy);
  SyncHandle();
}

// Ends the server's mapping only; this process's own still needs shmdt.
void DetachShared(Display* dpy, int majorOpcode, std::uint32_t segment) {
  LockDisplay(dpy);
  xShmDetachReq* request = nullptr;
  GetReq(ShmDetach, request);
  if (request != nullptr) {
    request->reqType = static_cast<CARD8>(majorOpcode);
    request->shmReqType = X_ShmDetach;
    request->shmseg = segment;
  }
  UnlockDisplay(dpy);
  SyncHandle();
}

}  // namespace toolkit::x11
