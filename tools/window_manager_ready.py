#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Waits until the window manager on $DISPLAY maps a window it is asked to.

openbox announces itself (_NET_SUPPORTING_WM_CHECK) a moment before it acts
on map requests, and a request that arrives in that moment is dropped: the
window stays unmapped for ever. A small probe window, asked again every
half second until it shows, proves the manager ready. Plain Xlib through
ctypes, so it needs nothing beyond the X library the program uses itself.
Exit 0 once the probe showed, 1 after 10 s without.
"""
import ctypes
import ctypes.util
import sys
import time

IS_VIEWABLE = 2


class WindowAttributes(ctypes.Structure):
    # XWindowAttributes up to map_state; the rest is room to spare.
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("rest", ctypes.c_byte * 64)]


def main():
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    display = xlib.XOpenDisplay(None)
    if not display:
        return 1
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XCreateSimpleWindow.restype = ctypes.c_ulong
    xlib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                         ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                         ctypes.c_ulong]
    for name in ("XMapWindow", "XUnmapWindow", "XDestroyWindow"):
        getattr(xlib, name).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(WindowAttributes)]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    probe = xlib.XCreateSimpleWindow(display, xlib.XDefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0)
    attributes = WindowAttributes()
    shown = False
    deadline = time.monotonic() + 10
    while not shown and time.monotonic() < deadline:
        xlib.XUnmapWindow(display, probe)
        xlib.XMapWindow(display, probe)
        xlib.XSync(display, 0)
        asked = time.monotonic()
        while time.monotonic() - asked < 0.5:
            xlib.XGetWindowAttributes(display, probe, ctypes.byref(attributes))
            if attributes.map_state == IS_VIEWABLE:
                shown = True
                break
            time.sleep(0.01)
    xlib.XDestroyWindow(display, probe)
    xlib.XCloseDisplay(display)
    return 0 if shown else 1


if __name__ == "__main__":
    sys.exit(main())
