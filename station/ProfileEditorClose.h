#pragma once

// Closes the profile editor that is open (g_pNetworkProperty), as the frame and the adapter
// view do on unplug, suspend, hide and exit. Stand-in: the editor comes with the profile
// editor's pages; until then no editor can be open and there is nothing to close.
void CloseOpenProfileEditor();
