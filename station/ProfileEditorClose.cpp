#include "ProfileEditorClose.h"

#include "Globals.h"

void CloseOpenProfileEditor()
{
    // g_pNetworkProperty stays null until the editor exists.
    g_pNetworkProperty = nullptr;
}
