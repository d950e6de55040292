/*
 * Takes the access point's PIN from the edit to the status page. On Start, CheckPin reads the text
 * and ValidatePin has it judged by CheckPinText, then either shows the reason for the refusal or
 * keeps the digits in m_szPin, from where OnStart copies them on. A refusal leaves the popup open
 * with the typed text, so that the user can correct it.
 */
#include "skinui/KavloPageWpsPinApDlg.h"

#include <cstring>

#include "classlib/CDataExchange.h"
#include "classlib/MessageBox.h"
#include "skinkit/LanguageTable.h"
#include "skinui/KavloPageWpsLinkStatusDlg.h"
#include "skinui/WpsSessionRules.h"

IMPLEMENT_DYNCREATE(CKavloPageWpsPinApDlg, CWpsPopup)

namespace {
constexpr char kPinCaption[] = "WPS";
constexpr int kPinLength = 8;
} // namespace

CKavloPageWpsPinApDlg::CKavloPageWpsPinApDlg(CWnd*)
    : CWpsPopup(IDD, "_dpiFilePinAP", kTitle, kStartButton, kCloseButton)
{
}

void CKavloPageWpsPinApDlg::DoDataExchange(CDataExchange* dx)
{
    CWpsPopup::DoDataExchange(dx);
    DDX_Control(dx, kLabel, m_stcLabel);
    DDX_Control(dx, kPinEdit, m_editPin);
    DDX_Control(dx, kInstruction, m_stcInstruction);
}

BOOL CKavloPageWpsPinApDlg::OnInitDialog()
{
    CWpsPopup::OnInitDialog();
    // The limit is sent after the base initialisation because the message needs the edit's window
    // to be bound to m_editPin.
    m_editPin.SendMessage(EM_LIMITTEXT, kPinLength, 0);
    return TRUE;
}

void CKavloPageWpsPinApDlg::SetupSkin()
{
    SetupLabel(m_stcLabel, g_LangTable.IDS_LAB_WPS_PINAP_FILLPIN);
    SetupLabel(m_stcInstruction, g_LangTable.IDS_LAB_WPS_PINAP_INFO);
    SetupTitleButtonsAndBackground(g_LangTable.IDS_LAB_WPS_PINAP_TITLE);
}

int CKavloPageWpsPinApDlg::ValidatePin(const char* text)
{
    const WpsPinVerdict verdict = CheckPinText(text);
    if (verdict == kPinWrongLength) {
        KvaMessageBox(m_hWnd, g_LangTable.IDS_MSG_PINCODE_INVALID, kPinCaption, MB_OK);
        return kPinWrongLength;
    }
    if (verdict == kPinWrongCheckDigit) {
        KvaMessageBox(m_hWnd, g_LangTable.IDS_MSG_PINCODE_ERROR, kPinCaption, MB_OK);
        return kPinWrongCheckDigit;
    }
    // Copies 8 characters and no terminator, so m_szPin must not be used as a C string. A refused
    // text returns before this line and leaves the earlier content as it was.
    std::memcpy(m_szPin, text, kPinLength);
    return kPinValid;
}

BOOL CKavloPageWpsPinApDlg::CheckPin()
{
    // The edit holds at most 8 characters; a longer buffer only lets a wrong length be seen.
    char text[32] = {};
    ::GetWindowTextA(m_editPin.m_hWnd, text, sizeof text);
    return ValidatePin(text) == kPinValid;
}

void CKavloPageWpsPinApDlg::OnStart()
{
    if (!CheckPin()) return;
    if (CKavloPageWpsLinkStatusDlg* page = StatusPage()) {
        page->m_nMode = CKavloPageWpsLinkStatusDlg::kModeApPin;
        page->m_bApPin = 1;
        page->m_bSelectAp = 1;
        std::memcpy(page->m_szPin, m_szPin, kPinLength);
    }
    EndDialog(0);
}
