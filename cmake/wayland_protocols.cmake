# SPDX-License-Identifier: MIT
# Client code for Wayland protocols, generated at build time by wayland-scanner
# from the XML files that Debian's wayland-protocols installs.
#   orlimet_wayland_protocols(TARGET stable/xdg-shell/xdg-shell.xml ...)
# adds the generated sources to TARGET and the folder of the generated
# headers (named like the XML, "-client-protocol.h") to its include path.
find_package(PkgConfig REQUIRED)
pkg_get_variable(ORLIMET_WAYLAND_SCANNER wayland-scanner wayland_scanner)
pkg_get_variable(ORLIMET_WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
if(NOT ORLIMET_WAYLAND_SCANNER OR NOT ORLIMET_WAYLAND_PROTOCOLS_DIR)
  message(FATAL_ERROR "wayland-scanner (libwayland-bin) and wayland-protocols are needed")
endif()

function(orlimet_wayland_protocols target)
  set(outDir "${CMAKE_CURRENT_BINARY_DIR}/wayland_protocols")
  file(MAKE_DIRECTORY "${outDir}")
  foreach(relative IN LISTS ARGN)
    set(xml "${ORLIMET_WAYLAND_PROTOCOLS_DIR}/${relative}")
    get_filename_component(name "${xml}" NAME_WE)
    set(header "${outDir}/${name}-client-protocol.h")
    set(code "${outDir}/${name}-protocol.c")
    add_custom_command(OUTPUT "${header}" COMMAND "${ORLIMET_WAYLAND_SCANNER}" client-header "${xml}" "${header}"
                       DEPENDS "${xml}" VERBATIM)
    add_custom_command(OUTPUT "${code}" COMMAND "${ORLIMET_WAYLAND_SCANNER}" private-code "${xml}" "${code}"
                       DEPENDS "${xml}" VERBATIM)
    target_sources(${target} PRIVATE "${header}" "${code}")
  endforeach()
  target_include_directories(${target} PRIVATE "${outDir}")
endfunction()
