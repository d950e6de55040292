#include "ProfileEditorClose.h"

#include "base/Globals.h"

void CloseOpenProfileEditor()
{
    // g_pNetworkProperty stays null until the editor exists.
    g_pNetworkProperty = nullptr;
}
