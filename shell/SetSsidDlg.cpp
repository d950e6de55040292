/*
 * Edits the SSID of the access-point profile. OnInitDialog fills the box with the adapter's
 * current SSID; OnOK checks the entry, stores it through SetDefaultApSsid and closes the dialog. A
 * rejected entry leaves the dialog open.
 */
#include "SetSsidDlg.h"

#include <string>

#include "ShellResources.h"
#include "classlib/MessageBox.h"
#include "sim/include/ZxlLib.h"
#include "station/SoftApProfiles.h"

namespace {
constexpr char kInputSsidCaption[] = "Input SSID";
}

CSetSSIDdig::CSetSSIDdig(CWnd* parent) : CDialog(static_cast<UINT>(IDD_SET_SSID), parent) {}

BOOL CSetSSIDdig::OnInitDialog()
{
    CDialog::OnInitDialog();
    SendDlgItemMessage(IDC_SET_SSID_EDIT, EM_LIMITTEXT, kSsidMaxLength, 0);
    char ssid[64] = {};
    ZX_GetSSID(ssid);
    // Bounds the text even if the library filled the whole buffer.
    ssid[sizeof ssid - 1] = 0;
    SetDlgItemText(IDC_SET_SSID_EDIT, ssid);
    return TRUE;
}

void CSetSSIDdig::OnOK()
{
    char text[256] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_SET_SSID_EDIT, text, sizeof text);
    if (strlen(text) <= 1) return;
    if (ContainsBig5Char(text)) {
        // Closes a message box still open from an earlier refusal; done before the new one
        // appears, since both have the same caption.
        if (HWND open = ::FindWindowA(nullptr, kInputSsidCaption)) ::PostMessageA(open, WM_CLOSE, 0, 0);
        KvaMessageBox(m_hWnd, "SSID does not suit the input Chinese !\n", kInputSsidCaption, MB_ICONERROR);
        return;
    }
    // Cut again here because EM_LIMITTEXT restricts typing, not text set by the program.
    const std::string ssid(text, strnlen(text, kSsidMaxLength));
    SetDefaultApSsid(ssid.c_str());
    EndDialog(IDOK);
}
