// SPDX-License-Identifier: MIT
// The calls the X11 desktop takes from the system's Xlib and xcb libraries
// where they are not linked into the program (the installed layout, as a
// distribution builds it): found at run time, only when DISPLAY is used, so
// a start on Wayland maps nothing of X11. xlib.h maps each name used to its
// entry here; with the libraries linked in, the calls are direct and
// LoadX11Libraries has nothing to do.
#pragma once

#include <string>

#if defined(ORLIMET_X11_LOADED_AT_RUN_TIME)
#include <X11/XKBlib.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <xcb/randr.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstddef>

#define ORLIMET_XLIB_FUNCTIONS(X) \
  X(XAllocColor)                  \
  X(XChangeProperty)              \
  X(XCloseDisplay)                \
  X(XCreateColormap)              \
  X(XCreateFontCursor)            \
  X(XCreateGC)                    \
  X(XCreateImage)                 \
  X(XCreateWindow)                \
  X(XDefineCursor)                \
  X(XDeleteContext)               \
  X(XDestroyWindow)               \
  X(XEventsQueued)                \
  X(XFindContext)                 \
  X(XFlush)                       \
  X(XFree)                        \
  X(XFreeCursor)                  \
  X(XFreeGC)                      \
  X(XGContextFromGC)              \
  X(XGetErrorText)                \
  X(XGetInputFocus)               \
  X(XGetSelectionOwner)           \
  X(XGetWindowProperty)           \
  X(XGrabPointer)                 \
  X(XIconifyWindow)               \
  X(XInternAtoms)                 \
  X(XLookupString)                \
  X(XMapRaised)                   \
  X(XMatchVisualInfo)             \
  X(XMoveWindow)                  \
  X(XNextEvent)                   \
  X(XOpenDisplay)                 \
  X(XPeekEvent)                   \
  X(XPending)                     \
  X(XPutImage)                    \
  X(XQueryPointer)                \
  X(XRefreshKeyboardMapping)      \
  X(XResourceManagerString)       \
  X(XSaveContext)                 \
  X(XSelectInput)                 \
  X(XSendEvent)                   \
  X(XSetClassHint)                \
  X(XSetErrorHandler)             \
  X(XSetIOErrorExitHandler)       \
  X(XSetIOErrorHandler)           \
  X(XSetInputFocus)               \
  X(XSetWMHints)                  \
  X(XSetWMNormalHints)            \
  X(XSync)                        \
  X(XTranslateCoordinates)        \
  X(XUngrabPointer)               \
  X(XkbGetAutoRepeatRate)         \
  X(XrmStringToQuark)

// Xlib's own request macros (Xlibint.h, read by shared_memory_requests.cpp
// only) call these two: their types as that header declares them.
#define ORLIMET_XLIB_REQUEST_FUNCTIONS(X)                          \
  X(_XGetRequest, void* (*)(Display*, unsigned char, std::size_t)) \
  X(_XFlushGCCache, void (*)(Display*, GC))

#define ORLIMET_X11_XCB_FUNCTIONS(X) X(XGetXCBConnection)

#define ORLIMET_XCB_FUNCTIONS(X)   \
  X(xcb_connection_has_error)      \
  X(xcb_create_gc)                 \
  X(xcb_create_pixmap)             \
  X(xcb_discard_reply)             \
  X(xcb_flush)                     \
  X(xcb_free_gc)                   \
  X(xcb_free_pixmap)               \
  X(xcb_generate_id)               \
  X(xcb_get_extension_data)        \
  X(xcb_get_input_focus)           \
  X(xcb_get_input_focus_reply)     \
  X(xcb_get_property)              \
  X(xcb_get_property_reply)        \
  X(xcb_get_property_value)        \
  X(xcb_get_property_value_length) \
  X(xcb_intern_atom)               \
  X(xcb_intern_atom_reply)         \
  X(xcb_prefetch_extension_data)   \
  X(xcb_request_check)

#define ORLIMET_XCB_RANDR_FUNCTIONS(X)                     \
  X(xcb_randr_id)                                          \
  X(xcb_randr_get_crtc_info)                               \
  X(xcb_randr_get_crtc_info_reply)                         \
  X(xcb_randr_get_monitors)                                \
  X(xcb_randr_get_monitors_monitors_iterator)              \
  X(xcb_randr_get_monitors_reply)                          \
  X(xcb_randr_get_output_info)                             \
  X(xcb_randr_get_output_info_reply)                       \
  X(xcb_randr_get_output_primary)                          \
  X(xcb_randr_get_output_primary_reply)                    \
  X(xcb_randr_get_screen_resources_current)                \
  X(xcb_randr_get_screen_resources_current_outputs)        \
  X(xcb_randr_get_screen_resources_current_outputs_length) \
  X(xcb_randr_get_screen_resources_current_reply)          \
  X(xcb_randr_monitor_info_next)                           \
  X(xcb_randr_query_version)                               \
  X(xcb_randr_query_version_reply)

#define ORLIMET_XCB_SHM_FUNCTIONS(X) \
  X(xcb_shm_id)                      \
  X(xcb_shm_attach_checked)          \
  X(xcb_shm_put_image_checked)

namespace toolkit::x11 {

template <typename Type>
using Written = Type;  // a type written out, declarator and all, as one name

// Each entry the address of the library's function or (the two extension
// ids) data; all null until LoadX11Libraries succeeds.
struct X11Library {
#define ORLIMET_X11_POINTER(name) decltype(&::name) name = nullptr;
#define ORLIMET_X11_TYPED_POINTER(name, type) Written<type> name = nullptr;
  ORLIMET_XLIB_FUNCTIONS(ORLIMET_X11_POINTER)
  ORLIMET_XLIB_REQUEST_FUNCTIONS(ORLIMET_X11_TYPED_POINTER)
  ORLIMET_X11_XCB_FUNCTIONS(ORLIMET_X11_POINTER)
  ORLIMET_XCB_FUNCTIONS(ORLIMET_X11_POINTER)
  ORLIMET_XCB_RANDR_FUNCTIONS(ORLIMET_X11_POINTER)
  ORLIMET_XCB_SHM_FUNCTIONS(ORLIMET_X11_POINTER)
#undef ORLIMET_X11_TYPED_POINTER
#undef ORLIMET_X11_POINTER
};

extern X11Library x11Library;

}  // namespace toolkit::x11
#endif

namespace toolkit::x11 {

// Loads the libraries and every entry, once for the process: true when all
// are there (always, where they are linked in). Else `problem` says which
// library is missing or too old, nothing of them stays loaded, and the
// answer stays false.
bool LoadX11Libraries(std::string& problem);

}  // namespace toolkit::x11
