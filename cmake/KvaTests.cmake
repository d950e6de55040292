# How test programs and checks become CTest entries.
#
# The toolchain file names tools/wine-exec as the emulator of every Windows program, and CTest
# puts a target's emulator in front of it when a test's command names that target. So:
#  - a Windows test program is named by its target: it runs under Wine, and Wine hands back the
#    program's exit status;
#  - a native check (a Python script, a native tool) is named by the path of its program, never
#    by a target: an imported target such as Python3::Interpreter gets the emulator too, and
#    Wine would run the native program and answer with its own status, so the check could
#    never fail.
# tools/ctest-harness shows, on a small project of its own, that a failing program of either
# kind fails the suite.

# kva_windows_test(<name> <target>): CTest entry <name> runs the Windows program <target> under
# Wine, in the program folder.
function(kva_windows_test name target)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "kva_windows_test(${name}): ${target} is not a target of this build")
  endif()
  add_test(NAME ${name} COMMAND ${target} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# kva_native_test(<name> COMMAND <program path> [arguments...]): CTest entry <name> runs a
# native program directly; its exit status is the test's result.
function(kva_native_test name)
  cmake_parse_arguments(N "" "TIMEOUT" "COMMAND" ${ARGN})
  if(NOT N_COMMAND)
    message(FATAL_ERROR "kva_native_test(${name}): no COMMAND")
  endif()
  list(GET N_COMMAND 0 program)
  if(TARGET ${program} OR NOT IS_ABSOLUTE "${program}")
    message(FATAL_ERROR "kva_native_test(${name}): name the native program by its full path, not "
                        "\"${program}\" (a target would run under Wine)")
  endif()
  add_test(NAME ${name} COMMAND ${N_COMMAND})
  if(N_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${N_TIMEOUT})
  endif()
endfunction()
