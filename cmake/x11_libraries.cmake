# SPDX-License-Identifier: MIT
# The X11 libraries as the targets X11::X11 (Xlib) and X11::Xcb (Xlib's xcb
# connection with xcb's RandR and MIT-SHM requests). With ORLIMET_STATIC_X11
# they are the static archives (Xlib and X11-xcb; xcb with its RandR and
# shared-memory parts, Xau and Xdmcp), linked into the program, which then
# loads no X11 library at start; else the shared libraries, as a
# distribution wants them (their security updates reach the program without
# rebuilding it). Where an archive is missing, the shared libraries are used.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(X11Xcb REQUIRED IMPORTED_TARGET x11-xcb xcb xcb-randr xcb-shm)

set(archives "")
if(ORLIMET_STATIC_X11)
  foreach(name IN ITEMS X11-xcb xcb-randr xcb-shm X11 xcb Xau Xdmcp)
    find_library(ORLIMET_ARCHIVE_${name} NAMES lib${name}.a)
    if(NOT ORLIMET_ARCHIVE_${name})
      message(WARNING "No lib${name}.a: the X11 libraries are linked shared")
      set(archives "")
      break()
    endif()
    list(APPEND archives "${ORLIMET_ARCHIVE_${name}}")
  endforeach()
endif()

# What the build did, for the test of the program's libraries.
if(archives)
  set(ORLIMET_X11_LINKED_STATICALLY ON)
else()
  set(ORLIMET_X11_LINKED_STATICALLY OFF)
endif()

if(archives)
  message(STATUS "X11 libraries linked statically")
  # One target for both, the archives in order, each before the ones it
  # needs (whatever order a target names the two in).
  add_library(orlimet_x11_static INTERFACE)
  target_include_directories(orlimet_x11_static INTERFACE ${X11_INCLUDE_DIRS} ${X11Xcb_INCLUDE_DIRS})
  target_link_libraries(orlimet_x11_static INTERFACE ${archives})
  add_library(X11::X11 ALIAS orlimet_x11_static)
  add_library(X11::Xcb ALIAS orlimet_x11_static)
else()
  add_library(X11::X11 ALIAS PkgConfig::X11)
  add_library(X11::Xcb ALIAS PkgConfig::X11Xcb)
endif()
