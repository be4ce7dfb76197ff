# SPDX-License-Identifier: MIT
# AddWindowsDetails(TARGET DESCRIPTION): the version resource and the
# manifest of a Windows program, from the project's one version.
function(AddWindowsDetails target description)
  string(REPLACE "." ";" parts "${PROJECT_VERSION}")
  list(LENGTH parts count)
  while(count LESS 4)
    list(APPEND parts 0)
    math(EXPR count "${count} + 1")
  endwhile()
  list(JOIN parts "," ORLIMET_VERSION_COMMAS)
  list(JOIN parts "." ORLIMET_VERSION_DOTS)
  set(ORLIMET_FILE_DESCRIPTION "${description}")
  set(ORLIMET_FILE_NAME "${target}")
  set(ORLIMET_MANIFEST "${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest")
  configure_file("${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest.in" "${ORLIMET_MANIFEST}" @ONLY)
  set(resource "${CMAKE_CURRENT_BINARY_DIR}/${target}_version_info.rc")
  configure_file("${PROJECT_SOURCE_DIR}/packaging/windows/version_info.rc.in" "${resource}" @ONLY)
  target_sources(${target} PRIVATE "${resource}")
  # windres sees no change of the manifest by itself.
  set_source_files_properties("${resource}" PROPERTIES OBJECT_DEPENDS "${ORLIMET_MANIFEST}")
endfunction()
