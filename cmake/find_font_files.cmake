# SPDX-License-Identifier: MIT
# Asks fontconfig, while the program is built, which font files serve the
# program's face at its two weights, as the program itself would ask at run
# time: the family, then "sans-serif", roman, scalable. Writes OUTPUT, a
# header with the paths and face indexes; an empty path when fontconfig (or
# fc-match) is missing, and then the program asks fontconfig at run time.
#   orlimet_write_font_files(OUTPUT "MS Sans Serif")
# and sets ORLIMET_FONT_FILES to the files found.
find_program(ORLIMET_FC_MATCH fc-match)

# Sets ${prefix}_PATH, ${prefix}_INDEX and ${prefix}_SYNTHETIC_BOLD.
function(orlimet_match_font_file face weight prefix)
  set(path "")
  set(index 0)
  set(syntheticBold false)
  if(ORLIMET_FC_MATCH)
    # fontconfig's name syntax: these characters of a family need a backslash.
    string(REGEX REPLACE "([-\\\\:,])" "\\\\\\1" escapedFace "${face}")
    execute_process(
      COMMAND "${ORLIMET_FC_MATCH}" -f "%{index}|%{weight}|%{file}"
              "${escapedFace},sans-serif:weight=${weight}:slant=0:scalable=True"
      OUTPUT_VARIABLE answer
      RESULT_VARIABLE failed
      ERROR_QUIET)
    if(NOT failed AND answer MATCHES "^([0-9]+)\\|\\[?([0-9.]+)[^|]*\\|(/.+)$")
      set(index "${CMAKE_MATCH_1}")
      set(matchedWeight "${CMAKE_MATCH_2}")
      set(path "${CMAKE_MATCH_3}")
      # Bold asked (200) but the face is lighter than demibold (180): made bold when drawn.
      if(weight GREATER_EQUAL 200 AND matchedWeight LESS 180)
        set(syntheticBold true)
      endif()
    endif()
  endif()
  set(${prefix}_PATH "${path}" PARENT_SCOPE)
  set(${prefix}_INDEX "${index}" PARENT_SCOPE)
  set(${prefix}_SYNTHETIC_BOLD "${syntheticBold}" PARENT_SCOPE)
endfunction()

function(orlimet_c_string text variable)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${variable} "\"${text}\"" PARENT_SCOPE)
endfunction()

function(orlimet_write_font_files output face)
  orlimet_match_font_file("${face}" 80 regular)
  orlimet_match_font_file("${face}" 200 bold)
  message(STATUS "Font files for \"${face}\": \"${regular_PATH}\" (${regular_INDEX}), \"${bold_PATH}\" (${bold_INDEX})")
  orlimet_c_string("${face}" faceLiteral)
  orlimet_c_string("${regular_PATH}" regularLiteral)
  orlimet_c_string("${bold_PATH}" boldLiteral)
  set(text "// Written when the program was configured (cmake/find_font_files.cmake); do not edit.
#pragma once

namespace toolkit::build_time_fonts {

struct File {
  const char* path;  // empty: ask fontconfig at run time
  int index;
  bool syntheticBold;
};

constexpr const char* kFace = ${faceLiteral};
constexpr File kRegular{${regularLiteral}, ${regular_INDEX}, ${regular_SYNTHETIC_BOLD}};
constexpr File kBold{${boldLiteral}, ${bold_INDEX}, ${bold_SYNTHETIC_BOLD}};

}  // namespace toolkit::build_time_fonts
")
  file(CONFIGURE OUTPUT "${output}" CONTENT "${text}" @ONLY)
  # The files found, for what is made from them at build time (the glyph atlas).
  set(fontFiles "")
  foreach(path IN ITEMS "${regular_PATH}" "${bold_PATH}")
    if(path)
      list(APPEND fontFiles "${path}")
    endif()
  endforeach()
  set(ORLIMET_FONT_FILES "${fontFiles}" PARENT_SCOPE)
endfunction()
