#pragma once

// Brings the bridge of the soft-AP profile into line with the mode the main window has just
// built: in access-point mode (1) the adapter is bridged with the other adapter the profile
// names; in station mode (0) every bridge is undone. Nothing happens while the computer has no
// other network adapter.
void ApplyApModeNetworkSharing(int apMode);
