#include "WarningMessage.h"

#include "LanguageTable.h"
#include "base/Globals.h"
#include "classlib/CWnd.h"
#include "classlib/MessageBox.h"

int ShowWarningMessage(CString text) { return ShowWarningMessageEx(text, FALSE); }

int ShowWarningMessageEx(CString text, BOOL askOkCancel)
{
    HWND owner = nullptr;
    if (g_pMainUIDlg) {
        if (!g_pMainUIDlg->IsWindow()) return askOkCancel ? IDCANCEL : 0;
        owner = g_pMainUIDlg->m_hWnd;
    }
    const UINT type = MB_ICONWARNING | (askOkCancel ? MB_OKCANCEL : MB_OK);
    return KvaMessageBox(owner, text, g_LangTable.IDS_KVA4410_NUSB_UTILITY, type);
}
