/*
 * Answers capability queries in two stages: the pinned value or the device's own is chosen first,
 * then an installed hook may replace it.
 */
#include "DeviceCaps.h"

namespace {

volatile LONG g_fixedDpi = 0;
KvaDeviceCapsHook g_hook = nullptr;

} // namespace

int KvaGetDeviceCaps(HDC dc, int index)
{
    const LONG fixed = g_fixedDpi;
    int value = (fixed > 0 && (index == LOGPIXELSX || index == LOGPIXELSY)) ? fixed : ::GetDeviceCaps(dc, index);
    return g_hook ? g_hook(dc, index, value) : value;
}

// A negative value is stored as 0, so it unpins too.
void KvaSetFixedPixelsPerInch(int dpi) { InterlockedExchange(&g_fixedDpi, dpi > 0 ? dpi : 0); }

int KvaFixedPixelsPerInch() { return g_fixedDpi; }

KvaDeviceCapsHook KvaSetDeviceCapsHook(KvaDeviceCapsHook hook)
{
    KvaDeviceCapsHook previous = g_hook;
    g_hook = hook;
    return previous;
}
