// SPDX-License-Identifier: MIT
// Every Xlib header the backend uses, included in one place, and the two
// macros of X.h that clash with the toolkit's names (None, CursorShape)
// taken back: include this after or instead of any X11 or xcb header.
#pragma once

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

#include "toolkit/desktop/x11/x11_library.h"

// Where the libraries are loaded at run time, every call the backend makes
// (and the two extension ids) goes through the loaded table; a name used
// but not mapped fails the program's link, which then names no X11 library.
// The library headers are read before this, so their declarations keep the
// real names.
#if defined(ORLIMET_X11_LOADED_AT_RUN_TIME)
#define XAllocColor (::toolkit::x11::x11Library.XAllocColor)
#define XChangeProperty (::toolkit::x11::x11Library.XChangeProperty)
#define XCloseDisplay (::toolkit::x11::x11Library.XCloseDisplay)
#define XCreateColormap (::toolkit::x11::x11Library.XCreateColormap)
#define XCreateFontCursor (::toolkit::x11::x11Library.XCreateFontCursor)
#define XCreateGC (::toolkit::x11::x11Library.XCreateGC)
#define XCreateImage (::toolkit::x11::x11Library.XCreateImage)
#define XCreateWindow (::toolkit::x11::x11Library.XCreateWindow)
#define XDefineCursor (::toolkit::x11::x11Library.XDefineCursor)
#define XDeleteContext (::toolkit::x11::x11Library.XDeleteContext)
#define XDestroyWindow (::toolkit::x11::x11Library.XDestroyWindow)
#define XEventsQueued (::toolkit::x11::x11Library.XEventsQueued)
#define XFindContext (::toolkit::x11::x11Library.XFindContext)
#define XFlush (::toolkit::x11::x11Library.XFlush)
#define XFree (::toolkit::x11::x11Library.XFree)
#define XFreeCursor (::toolkit::x11::x11Library.XFreeCursor)
#define XFreeGC (::toolkit::x11::x11Library.XFreeGC)
#define XGContextFromGC (::toolkit::x11::x11Library.XGContextFromGC)
#define XGetErrorText (::toolkit::x11::x11Library.XGetErrorText)
#define XGetInputFocus (::toolkit::x11::x11Library.XGetInputFocus)
#define XGetSelectionOwner (::toolkit::x11::x11Library.XGetSelectionOwner)
#define XGetWindowProperty (::toolkit::x11::x11Library.XGetWindowProperty)
#define XGrabPointer (::toolkit::x11::x11Library.XGrabPointer)
#define XIconifyWindow (::toolkit::x11::x11Library.XIconifyWindow)
#define XInternAtoms (::toolkit::x11::x11Library.XInternAtoms)
#define XLookupString (::toolkit::x11::x11Library.XLookupString)
#define XMapRaised (::toolkit::x11::x11Library.XMapRaised)
#define XMatchVisualInfo (::toolkit::x11::x11Library.XMatchVisualInfo)
#define XMoveWindow (::toolkit::x11::x11Library.XMoveWindow)
#define XNextEvent (::toolkit::x11::x11Library.XNextEvent)
#define XOpenDisplay (::toolkit::x11::x11Library.XOpenDisplay)
#define XPeekEvent (::toolkit::x11::x11Library.XPeekEvent)
#define XPending (::toolkit::x11::x11Library.XPending)
#define XPutImage (::toolkit::x11::x11Library.XPutImage)
#define XQueryPointer (::toolkit::x11::x11Library.XQueryPointer)
#define XRefreshKeyboardMapping (::toolkit::x11::x11Library.XRefreshKeyboardMapping)
#define XResourceManagerString (::toolkit::x11::x11Library.XResourceManagerString)
#define XSaveContext (::toolkit::x11::x11Library.XSaveContext)
#define XSelectInput (::toolkit::x11::x11Library.XSelectInput)
#define XSendEvent (::toolkit::x11::x11Library.XSendEvent)
#define XSetClassHint (::toolkit::x11::x11Library.XSetClassHint)
#define XSetErrorHandler (::toolkit::x11::x11Library.XSetErrorHandler)
#define XSetIOErrorExitHandler (::toolkit::x11::x11Library.XSetIOErrorExitHandler)
#define XSetIOErrorHandler (::toolkit::x11::x11Library.XSetIOErrorHandler)
#define XSetInputFocus (::toolkit::x11::x11Library.XSetInputFocus)
#define XSetWMHints (::toolkit::x11::x11Library.XSetWMHints)
#define XSetWMNormalHints (::toolkit::x11::x11Library.XSetWMNormalHints)
#define XSync (::toolkit::x11::x11Library.XSync)
#define XTranslateCoordinates (::toolkit::x11::x11Library.XTranslateCoordinates)
#define XUngrabPointer (::toolkit::x11::x11Library.XUngrabPointer)
#define XkbGetAutoRepeatRate (::toolkit::x11::x11Library.XkbGetAutoRepeatRate)
#define XrmStringToQuark (::toolkit::x11::x11Library.XrmStringToQuark)
#define _XGetRequest (::toolkit::x11::x11Library._XGetRequest)
#define _XFlushGCCache (::toolkit::x11::x11Library._XFlushGCCache)
#define XGetXCBConnection (::toolkit::x11::x11Library.XGetXCBConnection)
#define xcb_connection_has_error (::toolkit::x11::x11Library.xcb_connection_has_error)
#define xcb_create_gc (::toolkit::x11::x11Library.xcb_create_gc)
#define xcb_create_pixmap (::toolkit::x11::x11Library.xcb_create_pixmap)
#define xcb_discard_reply (::toolkit::x11::x11Library.xcb_discard_reply)
#define xcb_flush (::toolkit::x11::x11Library.xcb_flush)
#define xcb_free_gc (::toolkit::x11::x11Library.xcb_free_gc)
#define xcb_free_pixmap (::toolkit::x11::x11Library.xcb_free_pixmap)
#define xcb_generate_id (::toolkit::x11::x11Library.xcb_generate_id)
#define xcb_get_extension_data (::toolkit::x11::x11Library.xcb_get_extension_data)
#define xcb_get_input_focus (::toolkit::x11::x11Library.xcb_get_input_focus)
#define xcb_get_input_focus_reply (::toolkit::x11::x11Library.xcb_get_input_focus_reply)
#define xcb_get_property (::toolkit::x11::x11Library.xcb_get_property)
#define xcb_get_property_reply (::toolkit::x11::x11Library.xcb_get_property_reply)
#define xcb_get_property_value (::toolkit::x11::x11Library.xcb_get_property_value)
#define xcb_get_property_value_length (::toolkit::x11::x11Library.xcb_get_property_value_length)
#define xcb_intern_atom (::toolkit::x11::x11Library.xcb_intern_atom)
#define xcb_intern_atom_reply (::toolkit::x11::x11Library.xcb_intern_atom_reply)
#define xcb_prefetch_extension_data (::toolkit::x11::x11Library.xcb_prefetch_extension_data)
#define xcb_request_check (::toolkit::x11::x11Library.xcb_request_check)
#define xcb_randr_id (*::toolkit::x11::x11Library.xcb_randr_id)
#define xcb_randr_get_crtc_info (::toolkit::x11::x11Library.xcb_randr_get_crtc_info)
#define xcb_randr_get_crtc_info_reply (::toolkit::x11::x11Library.xcb_randr_get_crtc_info_reply)
#define xcb_randr_get_monitors (::toolkit::x11::x11Library.xcb_randr_get_monitors)
#define xcb_randr_get_monitors_monitors_iterator \
  (::toolkit::x11::x11Library.xcb_randr_get_monitors_monitors_iterator)
#define xcb_randr_get_monitors_reply (::toolkit::x11::x11Library.xcb_randr_get_monitors_reply)
#define xcb_randr_get_output_info (::toolkit::x11::x11Library.xcb_randr_get_output_info)
#define xcb_randr_get_output_info_reply (::toolkit::x11::x11Library.xcb_randr_get_output_info_reply)
#define xcb_randr_get_output_primary (::toolkit::x11::x11Library.xcb_randr_get_output_primary)
#define xcb_randr_get_output_primary_reply (::toolkit::x11::x11Library.xcb_randr_get_output_primary_reply)
#define xcb_randr_get_screen_resources_current \
  (::toolkit::x11::x11Library.xcb_randr_get_screen_resources_current)
#define xcb_randr_get_screen_resources_current_outputs \
  (::toolkit::x11::x11Library.xcb_randr_get_screen_resources_current_outputs)
#define xcb_randr_get_screen_resources_current_outputs_length \
  (::toolkit::x11::x11Library.xcb_randr_get_screen_resources_current_outputs_length)
#define xcb_randr_get_screen_resources_current_reply \
  (::toolkit::x11::x11Library.xcb_randr_get_screen_resources_current_reply)
#define xcb_randr_monitor_info_next (::toolkit::x11::x11Library.xcb_randr_monitor_info_next)
#define xcb_randr_query_version (::toolkit::x11::x11Library.xcb_randr_query_version)
#define xcb_randr_query_version_reply (::toolkit::x11::x11Library.xcb_randr_query_version_reply)
#define xcb_shm_id (*::toolkit::x11::x11Library.xcb_shm_id)
#define xcb_shm_attach_checked (::toolkit::x11::x11Library.xcb_shm_attach_checked)
#define xcb_shm_put_image_checked (::toolkit::x11::x11Library.xcb_shm_put_image_checked)
#endif

#undef None
#undef CursorShape

namespace toolkit::x11 {
constexpr unsigned long kNoResource = 0L;  // X.h's None
}  // namespace toolkit::x11
