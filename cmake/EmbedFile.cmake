# Writes a C++ source that holds a file's bytes as an array, so that the program carries a copy
# of a file it also ships. Called at build time:
#   cmake -DINPUT=<file> -DOUTPUT=<source> -DNAME=<array name> -P EmbedFile.cmake
# The source defines `const unsigned char NAME[]` (the bytes and a closing zero) and
# `const std::size_t NAMESize` (the number of bytes, without the zero).
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
# One line of the source per line of the file.
string(REPLACE "0x0a," "0x0a,\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp" "// Made by cmake/EmbedFile.cmake from ${INPUT}; do not edit.
#include <cstddef>

extern const unsigned char ${NAME}[];
extern const std::size_t ${NAME}Size;
const unsigned char ${NAME}[] = {
${bytes}0x00};
const std::size_t ${NAME}Size = ${size};
")
# Rewritten only when the bytes changed, so that an unchanged file compiles nothing again.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
