// SPDX-License-Identifier: MIT
// The floor of an X11 window of the program's size: raw Xlib, one borderless
// fixed-size 391 x 349 window, filled with two rectangles at each Expose.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Sets the size limits and the decoration property before mapping the window, so a window manager
// can find them when it first handles it, then serves events in a loop that has no exit of its
// own.
int main(void) {
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) return 1;
  const int screen = DefaultScreen(display);
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 391, 349, 0,
                                            BlackPixel(display, screen), WhitePixel(display, screen));
  XSizeHints* hints = XAllocSizeHints();
  hints->flags = PMinSize | PMaxSize;
  hints->min_width = hints->max_width = 391;
  hints->min_height = hints->max_height = 349;
  XSetWMNormalHints(display, window, hints);
  XFree(hints);
  // Xlib takes format 32 property data as an array of long, even where long has 64 bits, hence the
  // element type.
  long noDecorations[5] = {2, 0, 0, 0, 0};
  const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, window, motif, motif, 32, PropModeReplace, (unsigned char*)noDecorations, 5);
  XStoreName(display, window, "xlib_ref");
  XSelectInput(display, window, ExposureMask);
  const GC gc = XCreateGC(display, window, 0, NULL);
  XMapWindow(display, window);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    // The count tells how many Expose events of the same run still follow, so waiting for 0 paints
    // the whole window once a run.
    if (event.type == Expose && event.xexpose.count == 0) {
      XSetForeground(display, gc, 0x000080);
      XFillRectangle(display, window, gc, 0, 0, 391, 349);
      XSetForeground(display, gc, 0xcacaff);
      XFillRectangle(display, window, gc, 10, 10, 371, 24);
      XFlush(display);
    }
  }
}
