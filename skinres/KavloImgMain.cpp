#include <windows.h>

// A resource library: its templates and bitmaps are loaded by module handle.
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
