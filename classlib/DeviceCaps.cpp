#include "DeviceCaps.h"

namespace {

volatile LONG g_fixedDpi = 0;

} // namespace

int KvaGetDeviceCaps(HDC dc, int index)
{
    const LONG fixed = g_fixedDpi;
    if (fixed > 0 && (index == LOGPIXELSX || index == LOGPIXELSY)) return fixed;
    return ::GetDeviceCaps(dc, index);
}

void KvaSetFixedPixelsPerInch(int dpi) { InterlockedExchange(&g_fixedDpi, dpi > 0 ? dpi : 0); }

int KvaFixedPixelsPerInch() { return g_fixedDpi; }
