# SPDX-License-Identifier: MIT
# What the Windows build (MinGW-w64 toolchain file) adds: GoogleTest built from
# Debian's source copy with the same compiler, Unicode Win32 calls, and Wine
# as the emulator the tests run under, with a private prefix in the build
# folder. tests/windows/run.sh creates that prefix once, before anything runs.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
# Every program in the build folder itself: build/windows/orlimet.exe and
# orlimet-days.exe, as a user would find them side by side.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")
include("${CMAKE_CURRENT_LIST_DIR}/windows_resources.cmake")
# Reproducible programs: GNU ld writes SOURCE_DATE_EPOCH as the PE timestamp.
# The value seen here is kept for every link, even one run without it.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is a number of seconds, not '$ENV{SOURCE_DATE_EPOCH}'")
  endif()
  set(CMAKE_C_LINKER_LAUNCHER env "SOURCE_DATE_EPOCH=$ENV{SOURCE_DATE_EPOCH}")
  set(CMAKE_CXX_LINKER_LAUNCHER env "SOURCE_DATE_EPOCH=$ENV{SOURCE_DATE_EPOCH}")
endif()

set(ORLIMET_WINE_PREFIX "${PROJECT_BINARY_DIR}/wine-prefix")
find_program(ORLIMET_WINE NAMES wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR env "WINEPREFIX=${ORLIMET_WINE_PREFIX}" WINEDEBUG=-all "${ORLIMET_WINE}")

if(ORLIMET_TESTS)
  set(googletestSource /usr/src/googletest CACHE PATH "GoogleTest's source, built with the cross compiler")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory("${googletestSource}" "${PROJECT_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
  # Its own GTest:: aliases stand for the packaged ones the tests link.
  foreach(library gtest gtest_main gmock)
    if(NOT TARGET GTest::${library})
      add_library(GTest::${library} ALIAS ${library})
    endif()
  endforeach()
endif()
