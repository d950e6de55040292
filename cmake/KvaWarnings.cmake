# The compiler warnings of our own code, and whether a warning stops the build.
#
# KVA_WERROR (ON unless turned off): every warning of our own code is an error, so that no
# warning lands unseen. tools/test always builds with it on, whatever the environment says;
# tools/run and the other scripts take KVA_WERROR from the environment (ON when unset), so that
# alternating them on one build folder keeps the same compile lines and rebuilds nothing.
# To try something out with a warning still in it: KVA_WERROR=OFF tools/run (docs/tools.md).
option(KVA_WERROR "Make every compiler warning of our own code an error" ON)
set(KVA_WARNINGS -Wall -Wextra)
if(KVA_WERROR)
  list(APPEND KVA_WARNINGS -Werror)
endif()

# kva_warn_own_code(): every C and C++ target created from here on, in this folder and the
# folders added below it, compiles with KVA_WARNINGS. Called after third-party code (GoogleTest)
# is added, so that it keeps its own flags; resource scripts get none (windres is no compiler).
macro(kva_warn_own_code)
  add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${KVA_WARNINGS}>")
endmacro()

# -w silences every warning wherever it stands on the compile line, so flags brought in from
# the environment (CFLAGS, CXXFLAGS at the first configure) could hide what -Werror must stop.
if(KVA_WERROR)
  foreach(lang C CXX)
    if(" ${CMAKE_${lang}_FLAGS} " MATCHES " -w ")
      message(FATAL_ERROR "CMAKE_${lang}_FLAGS holds -w, which hides the warnings that KVA_WERROR "
                          "makes errors: configure without it, or with -DKVA_WERROR=OFF")
    endif()
  endforeach()
endif()
