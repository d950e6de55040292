# Cross build for 64-bit Windows with MinGW-w64 (posix threads), run through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KVA_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${KVA_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KVA_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${KVA_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KVA_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Static C and C++ run time: the programs and DLLs need no MinGW DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs run under Wine; the wrapper picks the build's private prefix.
get_filename_component(KVA_TOOLS_DIR "${CMAKE_CURRENT_LIST_DIR}/../tools" ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${KVA_TOOLS_DIR}/wine-exec")
