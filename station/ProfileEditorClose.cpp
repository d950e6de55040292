/*
 * Passes the request on to the editor, or does nothing when g_pNetworkProperty is null.
 */
#include "ProfileEditorClose.h"

#include "base/Globals.h"
#include "station/NetworkProperty.h"

void CloseOpenProfileEditor()
{
    if (g_pNetworkProperty) g_pNetworkProperty->Close();
}
