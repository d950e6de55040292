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
  kva_take_test_locks(${name})
endfunction()

# kva_windows_test_at_dpi(<name> <target> <dpi> <gtest filter>): CTest entry <name> runs the tests
# of the Windows test program <target> that the filter names on a screen of <dpi> pixels per inch
# (the program's main runs them in a copy of itself, cmake/TestMain.cpp). The prefix's screen
# setting changes for every process while it runs, so the entry runs alone.
function(kva_windows_test_at_dpi name target dpi filter)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "kva_windows_test_at_dpi(${name}): ${target} is not a target of this build")
  endif()
  add_test(NAME ${name} COMMAND ${target} --kva-screen-dpi=${dpi} --gtest_filter=${filter}
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE LABELS gui)
  kva_take_test_locks(${name})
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
  kva_take_test_locks(${name})
  if(N_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${N_TIMEOUT})
  endif()
endfunction()

# ---- What the test programs share, declared in one place ----
# CTest runs several test programs at once (tools/test: -j of the machine's cores), in any order
# (tools/test --schedule-random), all in one Wine prefix, on one display, from one program folder.
# Whatever one program can meet of another's is either made private to each program (a folder,
# registry key, INI file or tool log named after the process: base/tests/BaseTestSupport.h,
# TestFolder.h, SIMAIR_TOOL_LOG; the simulation keeps its state per process) or declared here as
# a lock that CTest takes for the whole run of each program that meets on it. Programs that meet
# on nothing of the session run beside everything.
#
# kva_test_lock(<lock> <tests...>): the tests named never run at the same time. The table is read
# before any test exists: each test takes its locks where it is made (kva_windows_test,
# kva_native_test), and kva_check_test_sharing() stops the configure when the table names a test
# that does not exist.
function(kva_test_lock lock)
  foreach(test ${ARGN})
    set_property(GLOBAL APPEND PROPERTY KVA_TEST_LOCKS_${test} ${lock})
    set_property(GLOBAL APPEND PROPERTY KVA_TESTS_WITH_LOCKS ${test})
  endforeach()
endfunction()

# kva_test_lock_against(<thing> <owner> <tests...>): the owner looks <thing> up across the whole
# session, the others only make or use one of their own that carries the same name: the owner
# runs apart from each of them, and they run beside each other.
function(kva_test_lock_against thing owner)
  foreach(test ${ARGN})
    kva_test_lock(${thing}.${test} ${owner} ${test})
  endforeach()
endfunction()

# Gives the test just made (in the current folder) the locks the table names for it.
function(kva_take_test_locks name)
  set_property(GLOBAL APPEND PROPERTY KVA_TESTS_MADE ${name})
  get_property(locks GLOBAL PROPERTY KVA_TEST_LOCKS_${name})
  if(locks)
    list(REMOVE_DUPLICATES locks)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${locks}")
  endif()
endfunction()

# Called once every test exists (the root CMakeLists.txt, last).
function(kva_check_test_sharing)
  get_property(named GLOBAL PROPERTY KVA_TESTS_WITH_LOCKS)
  get_property(made GLOBAL PROPERTY KVA_TESTS_MADE)
  foreach(test ${named})
    if(NOT test IN_LIST made)
      message(FATAL_ERROR "kva_declare_test_sharing names ${test}, which is no test of this build")
    endif()
  endforeach()
endfunction()

# The table, read before the folders make their tests (the root CMakeLists.txt).
function(kva_declare_test_sharing)
  # The bridge tool (Spanbind.exe) answers through a file mapping and an event of fixed global
  # names, and xp_page_tests takes the tool out of the program folder for a moment to see the
  # program's warning. Besides the tool's own tests, the skin main window starts it at every
  # switch of mode and at a start in access-point mode (the default scenario lists other network
  # connections to bridge): skinui_tests and xp_skinwin_tests switch modes.
  kva_test_lock(bridge_tool sim_tests wpsap_tests shell_tests xp_page_tests skinui_tests xp_skinwin_tests)

  # The XP edition's hidden frame: every XP frame is titled "ZxwLanX430Kva4410HideWindow" and
  # serves the message pipe \\.\pipe\zxmsgpipe (first instance only). xp_tests starts
  # KVA-4410.exe, which finds a running instance by that title (and posts its /Q close to it), and
  # talks to the pipe and serves one of its own: a frame of another program would answer in its
  # place. The programs whose tests only open frames of their own find them within their process.
  # The names are the program's interface to outside programs and have no test seam.
  kva_test_lock_against(xp_hidden_frame xp_tests xp_view_tests xp_page_tests)

  # The skin main window's Help button brings any window titled "KVA4410" forward as the help
  # viewer instead of opening the help file; the shell's progress window of a mode switch carries
  # that title. skinui_tests' help test looks; shell_tests' skin pages switch modes.
  kva_test_lock_against(help_viewer_title skinui_tests shell_tests)

  # The main edition's hidden frame "ZxwLanX432HideWindow": shell_instance_tests starts
  # KVA4410.exe, whose single-instance mutex is named by that title and whose second start finds
  # the first by it; it runs alone (kva_add_test SERIAL, shell/CMakeLists.txt), as does
  # xp_skinwin_serial_tests, which starts KVA-4410.exe and changes the screen's DPI and the
  # zero-configuration key of the prefix. Frames opened in shell_tests, shell_mode_tests and
  # shell_restart_tests are found within their own process and meet nothing else.

  # The display's one pointer: these tests move it (SetCursorPos) and then read where it is;
  # nothing else moves it.
  kva_test_lock(display_pointer classlib_tests skinkit_tests)
  # The display's foreground and keyboard focus: these tests bring windows to the foreground
  # (SetForegroundWindow) or read the focus that their clicks and keys moved.
  kva_test_lock(display_focus classlib_tests skinkit_tests shell_tests xp_tests xp_skinpage_tests)

  # Not a shared thing but load: the station tests' link-thread waits have short real-time
  # guards, so they do not run beside the two busiest GUI programs (which run beside each other).
  kva_test_lock_against(station_link_guards station_tests shell_tests shell_mode_tests)
endfunction()
