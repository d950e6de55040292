#pragma once
#include <windows.h>

// Loads a bitmap resource as LoadBitmap does: a bitmap in the screen's format (32 bits a pixel)
// holding the resource's picture, or null when the module has no such resource. LoadBitmap
// opens a device context on the display for each picture, and under Wine each of those asks
// the window server about the display several times; the skin loads hundreds of pictures while
// its window is built. This one converts the plain pictures (4, 8, 24 or 32 bits a pixel,
// uncompressed) without any device context; the others (two-colour masks, compressed
// pictures) still go through LoadBitmap.
HBITMAP KvaLoadResourceBitmap(HMODULE module, LPCSTR name);
// Whether the resource is one of the plain pictures that KvaLoadResourceBitmap converts itself.
bool KvaIsPlainBitmapResource(HMODULE module, LPCSTR name);
