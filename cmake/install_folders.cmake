# SPDX-License-Identifier: MIT
# Part of `cmake --install`, run before anything is installed: keeps in
# ORLIMET_INSTALL_RECORD what `uninstall` needs beside the manifest, which
# lists the files without DESTDIR: the DESTDIR of this install, and every
# folder on the way to ORLIMET_INSTALL_FOLDERS (relative to the prefix) that
# does not exist yet, so that the folders the install made go again and no other.
set(folders "")
if(EXISTS "${ORLIMET_INSTALL_RECORD}")
  file(STRINGS "${ORLIMET_INSTALL_RECORD}" folders REGEX "^folder:")
endif()
foreach(relative IN LISTS ORLIMET_INSTALL_FOLDERS)
  set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${relative}")
  while(NOT EXISTS "${folder}")
    list(APPEND folders "folder:${folder}")
    get_filename_component(parent "${folder}" DIRECTORY)
    if(parent STREQUAL folder)
      break()
    endif()
    set(folder "${parent}")
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
list(JOIN folders "\n" lines)
file(WRITE "${ORLIMET_INSTALL_RECORD}" "destdir:$ENV{DESTDIR}\n${lines}\n")
