# SPDX-License-Identifier: MIT
# cmake -DSOURCE_DIR=... -DWORK=... -P news_releases_test.cmake: NEWS.md as
# the metainfo's releases: newest first, items escaped for XML with
# Markdown's code quotes dropped and continued lines joined; a newest
# release that is not the project's version, or a heading of another form,
# stops the configuration. Each case runs this script again with NEWS set.
if(DEFINED NEWS)
  set(PROJECT_VERSION "${VERSION}")
  include("${SOURCE_DIR}/cmake/news_releases.cmake")
  ReadNewsReleases("${NEWS}")
  file(WRITE "${NEWS}.out" "${ORLIMET_RELEASE_DATE}\n${ORLIMET_RELEASES}")
  return()
endif()

function(RunCase name version text)
  file(WRITE "${WORK}/${name}.md" "${text}")
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DNEWS=${WORK}/${name}.md" "-DVERSION=${version}"
                          "-DSOURCE_DIR=${SOURCE_DIR}" -P "${CMAKE_CURRENT_LIST_FILE}"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  set(status "${status}" PARENT_SCOPE)
  string(REGEX REPLACE "[ \n]+" " " errors "${errors}")  # CMake wraps its messages
  set(errors "${errors}" PARENT_SCOPE)
  if(EXISTS "${WORK}/${name}.md.out")
    file(READ "${WORK}/${name}.md.out" out)
    set(out "${out}" PARENT_SCOPE)
  endif()
endfunction()

file(MAKE_DIRECTORY "${WORK}")
RunCase(two 2.0 "# News\n\nAbout it.\n\n## 2.0 (2027-01-02)\n\n- Fish & chips <b>; half\n  continued `code`\n- Two\n\n## 1.0 (2026-12-25)\n\n- First\n")
set(expected "2027-01-02
    <release version=\"2.0\" date=\"2027-01-02\">
      <description>
        <ul>
          <li>Fish &amp; chips &lt;b&gt;; half continued code</li>
          <li>Two</li>
        </ul>
      </description>
    </release>
    <release version=\"1.0\" date=\"2026-12-25\">
      <description>
        <ul>
          <li>First</li>
        </ul>
      </description>
    </release>
")
if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "two releases: status ${status}, ${errors}\n${out}")
endif()

RunCase(other_version 2.1 "## 2.0 (2027-01-02)\n\n- Two\n")
if(status EQUAL 0 OR NOT errors MATCHES "the newest release is '2.0', the project's version 2.1")
  message(FATAL_ERROR "a newest release of another version was taken: ${status} ${errors}")
endif()
RunCase(bad_heading 2.0 "## 2.0 - 2027-01-02\n\n- Two\n")
if(status EQUAL 0 OR NOT errors MATCHES "a release heading is")
  message(FATAL_ERROR "a heading of another form was taken: ${status} ${errors}")
endif()
RunCase(none 2.0 "# News\n")
if(status EQUAL 0)
  message(FATAL_ERROR "no release at all was taken")
endif()
message(STATUS "news releases ok")
