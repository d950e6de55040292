#pragma once

// The registry value ReStart (REG_SZ, a decimal number) of the program's key: other programs
// leave a request in it for the running program, whose timer serves it and writes back
// kRestartNone. Any value not named here stays where it is.
constexpr char kRestartValueName[] = "ReStart";

enum RestartRequest {
    kRestartNone = 0,
    kRestartShowWindow = 1, // show the main window, as a double click on the icon does
    kRestartReadShowIcon = 2, // read ShowIcon again
    kRestartHideIcon = 3,
    kRestartQuit = 4,
    // Left by the program itself: it ended after its adapter failed to start six times.
    kRestartGaveUpStarting = 9,
};
