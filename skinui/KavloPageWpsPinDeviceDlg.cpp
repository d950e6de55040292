/*
 * Shows a PIN made for this device and passes it to the status page. OnInitDialog makes the PIN
 * and records in m_bPinValid whether that worked; the flag then decides both what the edit shows
 * and whether Start goes on. The PIN is not read back from the edit, so the session uses the
 * digits in m_szPin.
 */
#include "skinui/KavloPageWpsPinDeviceDlg.h"

#include <cstring>

#include "classlib/CDataExchange.h"
#include "classlib/MessageBox.h"
#include "skinkit/LanguageTable.h"
#include "skinui/DevicePinSource.h"
#include "skinui/KavloPageWpsLinkStatusDlg.h"

IMPLEMENT_DYNCREATE(CKavloPageWpsPinDeviceDlg, CWpsPopup)

namespace {
constexpr int kPinLength = 8;
constexpr char kPinCaption[] = "WPS";
} // namespace

CKavloPageWpsPinDeviceDlg::CKavloPageWpsPinDeviceDlg(CWnd*)
    : CWpsPopup(IDD, "_dpiFilePinDevice", kTitle, kStartButton, kCloseButton)
{
}

void CKavloPageWpsPinDeviceDlg::DoDataExchange(CDataExchange* dx)
{
    CWpsPopup::DoDataExchange(dx);
    DDX_Control(dx, kInstruction, m_stcInstruction);
    DDX_Control(dx, kLabel, m_stcLabel);
    DDX_Control(dx, kPinEdit, m_editPin);
    DDX_Control(dx, kAutoSelect, m_chkAutoSelect);
}

void CKavloPageWpsPinDeviceDlg::SetupSkin()
{
    SetupLabel(m_stcInstruction, g_LangTable.IDS_LAB_WPS_DEVICE_INFO);
    SetupLabel(m_stcLabel, g_LangTable.IDS_LAB_WPS_DEVICE_PIN);
    const LOGFONTA arial = WpsSkinFont("Arial", -12);
    m_chkAutoSelect.SetBkColor(0xFAFAFA);
    m_chkAutoSelect.SetFont(&arial, 0x4F4F4F);
    m_chkAutoSelect.SetWindowText(g_LangTable.IDS_LAB_WPS_DEVICE_AUTOSELECT);
    m_editPin.SetBkColor(0xFAFAFA);
    SetupTitleButtonsAndBackground(g_LangTable.IDS_LAB_WPS_DEVICE_USEPIN);
}

BOOL CKavloPageWpsPinDeviceDlg::OnInitDialog()
{
    CWpsPopup::OnInitDialog();
    m_bPinValid = MakeDevicePinText(m_szPin);
    // m_szPin has no terminator, so its 8 characters go through a larger zeroed buffer that
    // supplies one. Without a PIN the buffer stays empty and so does the edit.
    char shown[12] = {};
    if (m_bPinValid) std::memcpy(shown, m_szPin, kPinLength);
    m_editPin.SetWindowText(shown);
    m_chkAutoSelect.SetCheck(BST_UNCHECKED);
    return TRUE;
}

void CKavloPageWpsPinDeviceDlg::OnStart()
{
    if (!m_bPinValid) {
        // No PIN to enter at the access point: a session could never succeed. The PIN is not
        // usable (its length is not the user's to fix); the popup makes a new one when opened again.
        KvaMessageBox(m_hWnd, g_LangTable.IDS_MSG_PINCODE_ERROR, kPinCaption, MB_OK);
        return;
    }
    if (CKavloPageWpsLinkStatusDlg* page = StatusPage()) {
        page->m_nMode = CKavloPageWpsLinkStatusDlg::kModeDevicePin;
        // The access point PIN popup sets this flag to 1, so it is cleared here for a session with
        // the device's own PIN.
        page->m_bApPin = 0;
        // The flag is the reverse of the box: unchecked, as the popup opens, gives 1 and the user
        // selects the access point; checked gives 0.
        page->m_bSelectAp = m_chkAutoSelect.GetCheck() == BST_CHECKED ? 0 : 1;
        std::memcpy(page->m_szPin, m_szPin, kPinLength);
    }
    EndDialog(0);
}
