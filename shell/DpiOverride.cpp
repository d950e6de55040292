#include "DpiOverride.h"

#include "DeviceCaps.h"

void InstallDpiOverride() { KvaSetFixedPixelsPerInch(96); }
