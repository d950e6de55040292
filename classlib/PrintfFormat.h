#pragma once
#include <cstdio> // names the archetype of the C library in use (__MINGW_PRINTF_FORMAT)

// printf-style format checking for the library's and the program's formatting functions.
// The archetype is the one of the C library the formatting really runs on (MinGW's ANSI
// stdio, which knows %zu and %lld), so the compiler checks what will actually be printed.
#if defined(__GNUC__) && defined(__MINGW_PRINTF_FORMAT)
#define KVA_PRINTF_FORMAT(formatIndex, firstArg) __attribute__((format(__MINGW_PRINTF_FORMAT, formatIndex, firstArg)))
#elif defined(__GNUC__)
#define KVA_PRINTF_FORMAT(formatIndex, firstArg) __attribute__((format(printf, formatIndex, firstArg)))
#else
#define KVA_PRINTF_FORMAT(formatIndex, firstArg)
#endif
