#pragma once
// The skin's pictures, each loaded once. Many controls show the same picture (every wizard
// step has the same Back, Next and Exit buttons), and each load makes a new picture for the
// screen from the resource, which under Wine costs a few round trips to the wineserver and up
// to a couple of milliseconds; building the skin's pages loaded about a hundred of them.
//
// A shared picture stays loaded for the process's life. The controls that show one draw from
// it (selecting it into a memory DC of their own only while they copy from it) and never
// delete it or draw into it.
#include <windows.h>

// The bitmap resource `id` (16-bit) of `module`, the same handle for every caller; null when
// the module has no such bitmap (not remembered, so a later call tries again).
HBITMAP SharedModuleBitmap(HMODULE module, UINT id);
