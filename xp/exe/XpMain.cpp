#include <windows.h>

#include "base/BenchTiming.h"

#include "shell/ZxWLanApp.h"

// The one application object of the XP program (the shared one, compiled for this edition).
CZxWLanApp theApp;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand)
{
    BenchMark("start: program entry");
    return AfxWinMain(instance, previous, commandLine, showCommand);
}
