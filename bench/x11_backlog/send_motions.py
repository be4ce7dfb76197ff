#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""send_motions.py WINDOW COUNT: sends COUNT pointer motions to the window
(hex or decimal id) on $DISPLAY, as a storm of mouse moves would arrive,
through Xlib's XSendEvent (no extension needed)."""
import ctypes
import ctypes.util
import sys


class MotionEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("root", ctypes.c_ulong),
                ("subwindow", ctypes.c_ulong), ("time", ctypes.c_ulong), ("x", ctypes.c_int),
                ("y", ctypes.c_int), ("x_root", ctypes.c_int), ("y_root", ctypes.c_int),
                ("state", ctypes.c_uint), ("is_hint", ctypes.c_char), ("same_screen", ctypes.c_int)]


class Event(ctypes.Union):
    _fields_ = [("xmotion", MotionEvent), ("pad", ctypes.c_long * 24)]


MOTION_NOTIFY, POINTER_MOTION_MASK = 6, 1 << 6
xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]

window, count = int(sys.argv[1], 0), int(sys.argv[2])
display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
event = Event()
motion = event.xmotion
motion.type, motion.window, motion.root = MOTION_NOTIFY, window, xlib.XDefaultRootWindow(display)
motion.same_screen = 1
for i in range(count):
    motion.x, motion.y = 40 + i % 300, 100 + (i // 300) % 200
    motion.x_root, motion.y_root, motion.time = motion.x, motion.y, i
    xlib.XSendEvent(display, window, 0, POINTER_MOTION_MASK, ctypes.byref(event))
    if i % 1000 == 999:
        xlib.XSync(display, 0)
xlib.XSync(display, 0)
