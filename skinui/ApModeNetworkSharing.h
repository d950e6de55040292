#pragma once

// Turns the soft access point's network sharing on (1) or off (0) for the mode the main
// window has just built. Does nothing yet: the soft-AP pages will do it.
void ApplyApModeNetworkSharing(int apMode);
