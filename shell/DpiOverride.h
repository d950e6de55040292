#pragma once

// Pins the pixels-per-inch answer of the program's own device queries (KvaGetDeviceCaps,
// which every DPI question of the program goes through) at 96, so layouts and fonts are
// never scaled; every other device capability keeps its real value. Installed once at
// start-up, before any window exists, and never removed.
void InstallDpiOverride();
