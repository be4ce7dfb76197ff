# SPDX-License-Identifier: MIT
# The X11 libraries as the targets X11::X11, X11::Xext and X11::Xrandr.
# With ORLIMET_STATIC_X11 they are the static archives (Xlib with xcb, Xau
# and Xdmcp; Xext; XRandR with Xrender), linked into the program, which then
# loads no X11 library at start; else the shared libraries, as a
# distribution wants them (their security updates reach the program without
# rebuilding it). Where an archive is missing, the shared libraries are used.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(Xext REQUIRED IMPORTED_TARGET xext)
pkg_check_modules(Xrandr REQUIRED IMPORTED_TARGET xrandr)

set(archives "")
if(ORLIMET_STATIC_X11)
  foreach(name IN ITEMS Xrandr Xrender Xext X11 xcb Xau Xdmcp)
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
  # One target for all three, the archives in order, each before the ones it
  # needs (whatever order a target names the three in).
  add_library(orlimet_x11_static INTERFACE)
  target_include_directories(orlimet_x11_static INTERFACE ${X11_INCLUDE_DIRS} ${Xext_INCLUDE_DIRS}
                             ${Xrandr_INCLUDE_DIRS})
  target_link_libraries(orlimet_x11_static INTERFACE ${archives})
  add_library(X11::X11 ALIAS orlimet_x11_static)
  add_library(X11::Xext ALIAS orlimet_x11_static)
  add_library(X11::Xrandr ALIAS orlimet_x11_static)
else()
  add_library(X11::X11 ALIAS PkgConfig::X11)
  add_library(X11::Xext ALIAS PkgConfig::Xext)
  add_library(X11::Xrandr ALIAS PkgConfig::Xrandr)
endif()
