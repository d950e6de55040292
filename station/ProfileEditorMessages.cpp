/*
 * Looks up the editor's box texts and shows its error box. Before a new box opens, the top-level
 * windows are enumerated and those titled exactly like its caption are asked to close.
 */
#include "ProfileEditorMessages.h"

#include "base/AppConfig.h"
#include "classlib/CWinApp.h"
#include "classlib/CWnd.h"
#include "classlib/MessageBox.h"

CString MessageBoxText(const char* key, const char* defaultText)
{
    return ReadStringIni("MessageBox", key, defaultText);
}

CString WirelessConfigurationCaption(const char* key) { return MessageBoxText(key, "Wireless configuration"); }

CString TwoPartText(const CString& first, const CString& second)
{
    CString text;
    text.Format("%s \n%s \n", first.GetString(), second.GetString());
    return text;
}

namespace {

BOOL CALLBACK CloseIfTitled(HWND window, LPARAM caption)
{
    char title[256] = {};
    ::GetWindowTextA(window, title, sizeof title);
    // WM_CLOSE is posted, not sent, so the enumeration doesn't wait for the other window to handle
    // it.
    if (lstrcmpA(title, reinterpret_cast<const char*>(caption)) == 0) ::PostMessageA(window, WM_CLOSE, 0, 0);
    return TRUE;
}

} // namespace

void ShowProfileEditorError(const CString& caption, const CString& text, bool closeSameCaption, HWND owner)
{
    // This runs before the new box exists, so it can't match itself. An empty caption would match
    // untitled windows.
    if (closeSameCaption && !caption.IsEmpty())
        ::EnumWindows(CloseIfTitled, reinterpret_cast<LPARAM>(caption.GetString()));
    if (!owner) {
        CWnd* mainWindow = AfxGetMainWnd();
        owner = mainWindow ? mainWindow->m_hWnd : nullptr;
    }
    KvaMessageBox(owner, text, caption, MB_ICONERROR);
}
