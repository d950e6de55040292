#include <windows.h>

// The XP edition's entry; its application object arrives with its own subsystem.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
