# SPDX-License-Identifier: MIT
# cmake -DSOURCE=... -DTEXTS=... -P windows_texts.cmake: README.md and LICENSE
# as README.txt and LICENSE.txt with CR LF line ends, for Windows' editors.
file(MAKE_DIRECTORY "${TEXTS}")
foreach(pair "README.md;README.txt" "LICENSE;LICENSE.txt")
  list(GET pair 0 from)
  list(GET pair 1 to)
  file(READ "${SOURCE}/${from}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${TEXTS}/${to}" "${text}")
endforeach()
