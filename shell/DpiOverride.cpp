/*
 * Reports 96 pixels per inch, the unscaled Windows value.
 */
#include "DpiOverride.h"

#include "classlib/DeviceCaps.h"

void InstallDpiOverride() { KvaSetFixedPixelsPerInch(96); }
