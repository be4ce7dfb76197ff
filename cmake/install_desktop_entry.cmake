# Run by `cmake --install`: writes the desktop entry with the installed
# program's absolute path (ORLIMET_DESKTOP_TEMPLATE is set just before).
set(program "${CMAKE_INSTALL_PREFIX}/lib/orlimet/orlimet")
foreach(character "\"" "`" "$" "\\" "%")
  string(FIND "${program}" "${character}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "The install prefix may not hold the character ${character}")
  endif()
endforeach()
file(READ "${ORLIMET_DESKTOP_TEMPLATE}" entry)
string(REPLACE "@ORLIMET_INSTALLED_PROGRAM@" "${program}" entry "${entry}")
set(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/orlimet.desktop")
message(STATUS "Installing: ${destination}")
file(WRITE "${destination}" "${entry}")
