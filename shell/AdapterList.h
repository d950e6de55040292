#pragma once
#include <windows.h>

#include "classlib/CString.h"
#include "sim/include/ZxlLib.h"

// Reading the driver-access library's adapter list (ZX_GetAdapterList). Its texts are
// fixed 50-byte fields that need not end with a NUL.

// Index of the entry whose interface name equals `guidName`, or -1.
int FindAdapterIndex(const AdapterListRecord& list, const char* guidName);
// The driver file name of entry `index` (empty for an index outside the list).
CString AdapterDriverFileName(const AdapterListRecord& list, int index);
