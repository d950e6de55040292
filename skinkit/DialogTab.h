#pragma once
#include <windows.h>

#include "classlib/RuntimeClass.h"
#include "skinkit/SkinPageHost.h"

class CWnd;

// The XP edition's page host of the skin main window. Its pages are created straight into the
// host (the skin library's page templates are child dialogs) and keep the size their templates,
// or the layout replay, give their controls.
class CDialogTab : public CSkinPageHost {
public:
    // Without a host: FALSE and *page stays as it was. Otherwise creates the page object from
    // its run-time class into *page (null and FALSE when that fails), its dialog from template
    // `templateId` of the current resource handle with the host as parent, places it hidden on
    // the page rectangle and appends it.
    BOOL AddPage(CWnd** page, UINT templateId, const CRuntimeClass* pageClass);
    // Shows `page` (and repaints the host under it: pages draw no background) and hides every
    // other page. FALSE, every page hidden and nothing repainted, when `page` is not one of them.
    BOOL ShowPage(CWnd* page);
};
