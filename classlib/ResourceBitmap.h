#pragma once
#include <windows.h>

// The header of a 32-bit top-down picture of that size, without a colour table (BI_RGB): the form
// the program reads pixels in and writes them into sections.
BITMAPINFO KvaTopDown32BitInfo(LONG width, LONG height);

// Loads a bitmap resource as LoadBitmap does: a bitmap in the screen's format (32 bits a pixel)
// holding the resource's picture, or null when the module has no such resource. LoadBitmap
// opens a device context on the display for each picture, and under Wine each of those asks
// the window server about the display several times; the skin loads hundreds of pictures while
// its window is built. This one converts the plain pictures (4, 8, 24 or 32 bits a pixel,
// uncompressed) without any device context; the others (two-colour masks, compressed
// pictures) still go through LoadBitmap.
HBITMAP KvaLoadResourceBitmap(HMODULE module, LPCSTR name);
// For tests only; the program never asks. Whether the resource is one of the plain pictures that
// KvaLoadResourceBitmap converts itself. skinkit's SharedBitmaps test compares every skin picture
// with LoadBitmap's pixels: a picture this loader handed to LoadBitmap would pass that comparison
// without our conversion ever running, so the test first asks whether each one is converted here.
bool KvaIsPlainBitmapResource(HMODULE module, LPCSTR name);

// The same picture, when it has 24 bits a pixel, as a 32-bit top-down DIB section with the same
// pixels as KvaLoadResourceBitmap's; null for any other picture and for a missing one. The
// drawing functions hold one lock of the whole process while they fill a bitmap (SetDIBits), so
// a worker thread that loads large pictures that way holds up the window thread's drawing all
// the while. This one's pixels are written by the calling thread into the section's own memory,
// outside that lock.
HBITMAP KvaLoadResourceBitmapSection(HMODULE module, LPCSTR name);
