# SPDX-License-Identifier: MIT
# Part of `cmake --install`, run before anything is installed: writes the
# desktop entry (ORLIMET_DESKTOP_ENTRY, in the build folder, installed from
# there so the manifest lists it) with the absolute path of the program
# ORLIMET_DESKTOP_PROGRAM (orlimet when not set) under the prefix of this install. A prefix the entry could not hold as it stands is
# refused here, so a refused install leaves nothing behind.
if(NOT ORLIMET_DESKTOP_PROGRAM)
  set(ORLIMET_DESKTOP_PROGRAM orlimet)
endif()
set(program "${CMAKE_INSTALL_PREFIX}/${ORLIMET_PROGRAM_DESTINATION}/${ORLIMET_DESKTOP_PROGRAM}")
# Inside the quoted Exec value these would need escapes that launchers read
# differently; a line end would start a key of its own.
foreach(character "\"" "`" "$" "\\" "%" "\n" "\r" "\t")
  string(FIND "${program}" "${character}" found)
  if(NOT found EQUAL -1)
    string(REPLACE "\n" "a line end" shown "${character}")
    string(REPLACE "\r" "a carriage return" shown "${shown}")
    string(REPLACE "\t" "a tab" shown "${shown}")
    message(FATAL_ERROR "The install prefix may not hold ${shown}: ${CMAKE_INSTALL_PREFIX}")
  endif()
endforeach()
file(READ "${ORLIMET_DESKTOP_TEMPLATE}" entry)
string(REPLACE "@ORLIMET_PROGRAM@" "${program}" entry "${entry}")
string(REPLACE [=[@ORLIMET_APPLICATION_ID@]=] "${ORLIMET_APPLICATION_ID}" entry "${entry}")
file(WRITE "${ORLIMET_DESKTOP_ENTRY}" "${entry}")
