#pragma once
#include <windows.h>

#include <type_traits>

#include "base/Edition.h"
#include "classlib/RuntimeClass.h"
#include "skinkit/DialogTab.h"
#include "skinkit/SkinPageHost.h"

class CWnd;

// The main edition's page host: stacks the skin pages of the main window in one rectangle of a
// host window, creates each page from its run-time class and template, shows one at a time.
// Callers name pages by the pointers that AddPage handed out; the host owns the pages.
class CTabSerialDialog : public CSkinPageHost {
public:
    // Creates the page object into *slot (null when that fails: FALSE), its window from
    // template `templateId` of the current resource handle, makes it a hidden child of the
    // host placed on the page rectangle, and appends it.
    BOOL AddPage(CWnd** slot, UINT templateId, const CRuntimeClass* pageClass);
    // Shows `page` and hides every other page, then repaints the host under them (pages draw
    // no background). FALSE, with every page hidden, when `page` is not one of the pages.
    BOOL ShowPage(CWnd* page);
};

// The page host class of the edition being compiled, and the host of the skin main window's
// current mode (null before the first build), through which the skin pages show, push, pop and
// clear.
using CEditionPageHost = std::conditional_t<kXpEdition, CDialogTab, CTabSerialDialog>;
extern CEditionPageHost* g_pTabSerial;
