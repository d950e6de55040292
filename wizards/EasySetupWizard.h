#pragma once

// Runs the VI-Zed easy-setup wizard modally over the hidden frame. While it runs the program
// counts as running the easy-setup wizard only (g_bEasySetupOnly).
void RunEasySetupWizard();
