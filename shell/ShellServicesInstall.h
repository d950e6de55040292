#pragma once

// Fills the base layer's shell-service slots with the frame's, the progress window's and the
// adapter view's handlers. Called when the frame is built; calling it again changes nothing.
void InstallShellServices();
