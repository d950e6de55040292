#pragma once

// Closes the profile editor that is open (g_pNetworkProperty) as Cancel does, as the frame
// and the adapter view do on unplug, suspend, hide and exit. A modal run then ends with
// IDCANCEL; its caller deletes the editor and clears the pointer.
void CloseOpenProfileEditor();
