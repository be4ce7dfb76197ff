# SPDX-License-Identifier: MIT
# cmake -DNM=nm -DMODULE=orlimet-wayland.so -DOUT=exports.ld -DLIST=exports.list [-DRUNTIME=ON]
#       -P wayland_module_exports.cmake
# The symbols of ours (namespaces toolkit and encoding: functions, vtables,
# type information), and with RUNTIME those of the C++ runtime too, that the
# module leaves undefined, as the program's link options: each one required
# of the program's own code and exported through the dynamic list LIST.
# Files are rewritten only when they change.
execute_process(COMMAND "${NM}" -D --undefined-only --format=posix "${MODULE}"
                OUTPUT_VARIABLE undefined RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${MODULE}")
endif()
if(RUNTIME)
  # Every C++ name and the runtime's entries.
  set(pattern "(^|\n)(_Z|__gxx_personality_v0|__cxa_)[^ @\n]* U")
else()
  set(pattern "(^|\n)_Z(T[VIS])?N[KVRO]*(7toolkit|8encoding)[^ @\n]* U")
endif()
string(REGEX MATCHALL "${pattern}" ours "${undefined}")
set(options "")
set(list "{\n")
foreach(symbol IN LISTS ours)
  string(REGEX REPLACE "[\n ]|U$" "" symbol "${symbol}")
  string(APPEND options "--require-defined=${symbol}\n")
  string(APPEND list "  ${symbol};\n")
endforeach()
string(APPEND list "};\n")
string(APPEND options "--dynamic-list=${LIST}\n")
file(WRITE "${LIST}.new" "${list}")
file(WRITE "${OUT}.new" "${options}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${LIST}.new" "${LIST}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${OUT}.new" "${OUT}")
