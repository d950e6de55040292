/*
 * Starts Wi-Fi Protected Setup from one page by PIN, push button or external registrar, each in a
 * modal dialog. OnInputPinFromAp decides whether the PIN is generated here or typed in from the
 * access point, and leaves that choice in g_bWpsPinFromAp, which OnPin reads. Either way the PIN
 * ends up in g_szWpsPin before a dialog opens. OnPin and OnPbc disable both run buttons during
 * their dialog, while OnTimer holds the push button disabled for a while after a rearm signal.
 */
#include "WLanNormalSCPage.h"

#include <cstring>

#include "WLanNscPbcPage.h"
#include "WLanNscPinPage.h"
#include "WLanNscRegistrarSelect.h"
#include "WLanNscSelectApPage.h"
#include "WpsDefinitions.h"
#include "WpsMessageBox.h"
#include "WpsPageIds.h"
#include "base/AppConfig.h"
#include "base/Edition.h"
#include "base/Globals.h"
#include "classlib/CDC.h"
#include "classlib/CWinApp.h"
#include "classlib/MessageBox.h"
#include "station/RadioState.h"

namespace {
constexpr char kPage[] = "WLanNormalSCPage";
constexpr char kRegistrar[] = "Registrar";

void ShowItem(HWND page, int id, bool show)
{
    ::ShowWindow(::GetDlgItem(page, id), show ? SW_SHOW : SW_HIDE);
}
} // namespace

BEGIN_MESSAGE_MAP(CWLanNormalSCPage, CPropertyViewPage)
    ON_BN_CLICKED(IDC_NSC_PIN_BUTTON, OnPin)
    ON_BN_CLICKED(IDC_NSC_PBC_BUTTON, OnPbc)
    ON_BN_CLICKED(IDC_NSC_REG_BUTTON, OnRegistrar)
    ON_BN_CLICKED(IDC_NSC_PIN_FROM_AP, OnInputPinFromAp)
    ON_WM_TIMER()
    ON_WM_SHOWWINDOW()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CWLanNormalSCPage::CWLanNormalSCPage() : CPropertyViewPage(static_cast<UINT>(IDD), 0) {}

BOOL CWLanNormalSCPage::OnInitDialog()
{
    CPropertyViewPage::OnInitDialog();
    SetDlgItemText(IDC_NSC_TITLE, ReadStringIni(kPage, "NSC_Title", "Wi-Fi Protected Setup"));
    SetDlgItemText(IDC_NSC_HELP,
                   ReadStringIni(kPage, "NSC_Help", "An easy and secure setup solution for Wi-Fi network"));
    const CString pinCaption = ReadStringIni(kPage, "NSC_PIN_STATIC", "PIN");
    SetDlgItemText(IDC_NSC_PIN_GROUP, pinCaption);
    SetDlgItemText(IDC_NSC_PIN_BUTTON, pinCaption);
    SetDlgItemText(IDC_NSC_PIN_HELP,
                   ReadStringIni(kPage, "NSC_PIN_Help",
                                 "After pushing the PIN button.Please enter the PIN code into your AP."));
    SetDlgItemText(IDC_NSC_PBC_GROUP, ReadStringIni(kPage, "NSC_PBC_Group", "Push Button"));
    SetDlgItemText(IDC_NSC_PBC_HELP,
                   ReadStringIni(kPage, "NSC_PBC_Help",
                                 "After pushing the PBC button.Please push the physical button on your AP or visual "
                                 "button on the WPS config page."));
    SetDlgItemText(IDC_NSC_PBC_BUTTON, ReadStringIni(kPage, "NSC_PBC_STATIC", "PBC"));
    SetDlgItemText(IDC_NSC_REG_GROUP, ReadStringIni(kRegistrar, "NSC_Reg_Group", "External Registrar"));
    SetDlgItemText(IDC_NSC_REG_HELP,
                   ReadStringIni(kRegistrar, "NSC_Reg_Help",
                                 "There are two functions in External Registrar:Configure an AP to A security you "
                                 "want and add an new device into your netwrok."));
    SetDlgItemText(IDC_NSC_REG_BUTTON, ReadStringIni(kRegistrar, "NSC_Reg_STATIC", "External Registrar"));
    // Any value other than "0" shows the registrar controls; a missing setting reads as "0" and
    // hides all three.
    const bool registrar = ReadUIConfig("External_Registrar_SHOW", "0") != "0";
    for (int id : {IDC_NSC_REG_GROUP, IDC_NSC_REG_HELP, IDC_NSC_REG_BUTTON}) ShowItem(m_hWnd, id, registrar);
    // Sets the first state of the PIN controls: the check box is still clear, so a PIN is
    // generated and the edit hidden.
    OnInputPinFromAp();
    SetDlgItemText(IDC_NSC_PIN_FROM_AP, ReadStringIni(kPage, "Input_PIN_from_AP", "Input PIN from AP"));
    ShowItem(m_hWnd, IDC_NSC_PIN_FROM_AP, IsUIConfigOn("Input_PIN_from_AP_SHOW", "0"));
    // Limits typing only; OnPin still checks the length, since a shorter PIN can be entered.
    SendDlgItemMessage(IDC_NSC_AP_PIN_EDIT, EM_LIMITTEXT, kWpsPinLength, 0);
    // The fonts live as long as the page; the controls keep them from here on.
    m_TitleFont.CreateFont(22, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    m_HelpFont.CreateFont(16, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    if (CWnd* item = GetDlgItem(IDC_NSC_TITLE)) item->SetFont(&m_TitleFont);
    if (CWnd* item = GetDlgItem(IDC_NSC_HELP)) item->SetFont(&m_HelpFont);
    if (CWnd* item = GetDlgItem(IDC_NSC_PIN_CODE)) item->SetFont(&m_HelpFont);
    return TRUE;
}

HBRUSH CWLanNormalSCPage::OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor)
{
    HBRUSH brush = CPropertyViewPage::OnCtlColor(dc, control, ctlColor);
    // Only the text colour of the PIN line changes, to blue; the background brush stays the one
    // the base class chose.
    if (control && ::GetDlgCtrlID(control->m_hWnd) == IDC_NSC_PIN_CODE) dc->SetTextColor(RGB(0, 0, 255));
    return brush;
}

void CWLanNormalSCPage::OnShowWindow(BOOL show, UINT status)
{
    Default();
    (void)show;
    (void)status;
    // While one of these flags is set, the PIN on display and the focus stay as they are.
    // Otherwise the PIN controls are set up again, on hiding as well as on showing, because the
    // show argument is not consulted.
    if (g_bUIBusy || bIsUnplug || g_bLinkStateFour) return;
    OnInputPinFromAp();
}

// Serves as click handler and as initialiser. With the box checked it opens the edit and shows the
// bare label, and g_szWpsPin keeps its old value until OnPin accepts a typed one. With the box
// clear it generates a PIN, stores it and shows it after the label.
void CWLanNormalSCPage::OnInputPinFromAp()
{
    // The profile reader drops a default's trailing blank; the built-in label keeps its own.
    CString label = ReadStringIni(kPage, "NSC_PIN_CODE", "");
    if (label.IsEmpty()) label = "PIN Code : ";
    HWND edit = ::GetDlgItem(m_hWnd, IDC_NSC_AP_PIN_EDIT);
    if (::IsDlgButtonChecked(m_hWnd, IDC_NSC_PIN_FROM_AP) == BST_CHECKED) {
        g_bWpsPinFromAp = 1;
        ::EnableWindow(edit, TRUE);
        ::ShowWindow(edit, SW_SHOW);
        ::SetFocus(edit);
        SetDlgItemText(IDC_NSC_PIN_CODE, label);
        return;
    }
    g_bWpsPinFromAp = 0;
    ::EnableWindow(edit, FALSE);
    ::ShowWindow(edit, SW_HIDE);
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_NSC_PIN_BUTTON));
    char pin[kWpsPinLength + 1] = {};
    ZX_GEN_PIN(pin);
    // Terminates the text whatever the generator wrote in the last byte, as it is formatted as a
    // string below.
    pin[kWpsPinLength] = '\0';
    // The length is the size of the destination, so the local buffer must be at least as large as
    // g_szWpsPin; change the two together.
    std::memcpy(g_szWpsPin, pin, sizeof g_szWpsPin);
    CString line;
    // The format adds its own blank: the built-in label, which ends in one, with 12345670 gives
    // two blanks before the digits.
    line.Format("%s %s", static_cast<const char*>(label), g_szWpsPin);
    SetDlgItemText(IDC_NSC_PIN_CODE, line);
}

// Covers the PIN and PBC buttons; the registrar button is left alone.
void CWLanNormalSCPage::EnableRunButtons(BOOL enable)
{
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_NSC_PIN_BUTTON), enable);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_NSC_PBC_BUTTON), enable);
}

HWND CWLanNormalSCPage::MessageOwner() const
{
    // Message boxes belong to the main window when it exists, otherwise to this page.
    CWnd* main = AfxGetMainWnd();
    return main && main->m_hWnd ? main->m_hWnd : m_hWnd;
}

// Checks a typed PIN, clears the library's profiles, then opens either the access point selection
// or the PIN dialog. The buttons are disabled first, so every way out after that has to decide
// whether to enable them again.
void CWLanNormalSCPage::OnPin()
{
    if (IsRadioOff()) return;
    EnableRunButtons(FALSE);
    if (g_bWpsPinFromAp) {
        char typed[kWpsPinLength + 1] = {};
        ::GetDlgItemTextA(m_hWnd, IDC_NSC_AP_PIN_EDIT, typed, sizeof typed);
        // The length is tested first, so the verifier sees only full-length PINs. Only the low
        // byte of its result counts: 0x100 would be a rejection, 0x01 a pass.
        if (std::strlen(typed) != kWpsPinLength || !(ZX_VERIFY_PIN(typed) & 0xFF)) {
            ShowWpsMessageBox(MessageOwner(), ReadStringIni(kRegistrar, "NSC_Reg_Error_4", "Invalid format for PIN Code"),
                              ReadStringIni(kRegistrar, "NSC_Reg_Error_3", "Error"), MB_ICONERROR);
            SetDlgItemText(IDC_NSC_AP_PIN_EDIT, "");
            ::SetFocus(::GetDlgItem(m_hWnd, IDC_NSC_AP_PIN_EDIT));
            // A rejected PIN ends the run before any profile is deleted, and the page is ready for
            // another try.
            EnableRunButtons(TRUE);
            return;
        }
        std::memcpy(g_szWpsPin, typed, sizeof g_szWpsPin);
    }
    // The XP edition keeps no profiles in the driver library's connection manager.
    if constexpr (!kXpEdition) ZX_ACM_Delete_AllProfiles();
    // A PIN read from an access point already belongs to that one, so the question is skipped and
    // the preset answer leads to the selection page.
    int answer = IDYES;
    if (!g_bWpsPinFromAp)
        answer = KvaMessageBox(m_hWnd, ReadStringIni(kPage, "NSC_ASK_Msg", "Do you want to select a specific AP ?"),
                               ReadStringIni(kPage, "NSC_Title", "Wi-Fi Protected Setup"), MB_ICONQUESTION | MB_YESNO);
    if (answer == IDYES) {
        CWLanNSC_SelectAPPage select(this);
        // The mode members are set before DoModal, which does not return until the dialog closes.
        select.m_bPinMode = 1;
        select.m_bRegistrar = 0;
        select.DoModal();
    } else {
        CWLanNSC_PINPage pin(this);
        pin.m_bChosenAp = 0;
        pin.DoModal();
    }
    // If the protocol driver is no longer initialised when the dialog closes, both buttons stay
    // disabled.
    if (bProtocolDriverInitialized) EnableRunButtons(TRUE);
}

void CWLanNormalSCPage::OnPbc()
{
    if (IsRadioOff()) return;
    EnableRunButtons(FALSE);
    if constexpr (!kXpEdition) ZX_ACM_Delete_AllProfiles();
    CWLanNSC_PBCPage dialog(this);
    // Started before DoModal, which blocks here; the dialog's message loop still delivers this
    // page's timer messages.
    SetTimer(IDT_WPS_HW_REARM, kWpsHwRearmMs);
    dialog.DoModal();
    if (bProtocolDriverInitialized) EnableRunButtons(TRUE);
}

void CWLanNormalSCPage::OnRegistrar()
{
    // Unlike the other two runs, this one neither disables the run buttons nor deletes profiles.
    if (IsRadioOff()) return;
    CWLanNSC_RegistrarSelect dialog(this);
    dialog.DoModal();
}

// Two timers work in turn. The rearm timer ticks until g_bHwPbcRearm is 1, then stops itself,
// disables the PBC button and starts the re-enable timer, which counts the hold and ends it.
void CWLanNormalSCPage::OnTimer(UINT_PTR id)
{
    HWND pbc = ::GetDlgItem(m_hWnd, IDC_NSC_PBC_BUTTON);
    if (id == IDT_WPS_PBC_REENABLE) {
        // Ticks one to five find the count at 0 to 4 and disable the button again, which also
        // undoes an enable made in between. The sixth finds 5, stops the timer and enables the
        // button, so the hold lasts about six intervals.
        if (m_nPbcHold < 5) {
            ::EnableWindow(pbc, FALSE);
            ++m_nPbcHold;
        } else {
            KillTimer(IDT_WPS_PBC_REENABLE);
            ::EnableWindow(pbc, TRUE);
            // Back to zero, so that the next hold runs its full length.
            m_nPbcHold = 0;
        }
    } else if (id == IDT_WPS_HW_REARM && g_bHwPbcRearm == 1) {
        // Clearing the flag uses up the signal, so one signal starts one hold.
        g_bHwPbcRearm = 0;
        KillTimer(IDT_WPS_HW_REARM);
        ::EnableWindow(pbc, FALSE);
        SetTimer(IDT_WPS_PBC_REENABLE, kWpsPbcReenableMs);
    }
    Default();
}
