# SPDX-License-Identifier: MIT
# `cmake --build BUILD --target uninstall`: removes every file the last
# install listed in ORLIMET_MANIFEST, under the DESTDIR that install used
# (kept in ORLIMET_INSTALL_RECORD), then the folders it made where they are
# empty. A day file is never removed: the install writes none, and one found
# in the list is the user's.
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${ORLIMET_MANIFEST}" OR NOT EXISTS "${ORLIMET_INSTALL_RECORD}")
  message(FATAL_ERROR "Nothing to uninstall: no install from this build folder on record")
endif()
file(STRINGS "${ORLIMET_INSTALL_RECORD}" destdir REGEX "^destdir:")
string(REGEX REPLACE "^destdir:" "" destdir "${destdir}")
file(STRINGS "${ORLIMET_INSTALL_RECORD}" folders REGEX "^folder:")
list(TRANSFORM folders REPLACE "^folder:" "")

file(STRINGS "${ORLIMET_MANIFEST}" installed)
foreach(file IN LISTS installed)
  set(file "${destdir}${file}")
  get_filename_component(name "${file}" NAME)
  if(name STREQUAL "days.ini")
    message(STATUS "Keeping the day file: ${file}")
  elseif(IS_SYMLINK "${file}" OR (EXISTS "${file}" AND NOT IS_DIRECTORY "${file}"))
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
      message(FATAL_ERROR "Could not remove ${file}")
    endif()
  else()
    message(STATUS "Not there: ${file}")
  endif()
endforeach()

# Deepest first: a folder sorts after the folders that hold it.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    file(GLOB inside LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
    if(inside STREQUAL "")
      message(STATUS "Removing the folder: ${folder}")
      file(REMOVE_RECURSE "${folder}")
    endif()
  endif()
endforeach()
file(REMOVE "${ORLIMET_INSTALL_RECORD}")
