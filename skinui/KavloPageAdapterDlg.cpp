/*
 * Shows and saves the adapter's power-saving mode and WMM QoS, and starts WPS runs. Whenever the
 * page is shown, RefreshSettings reads the driver's values into the controls and remembers them in
 * m_nPowerSaveMode and m_bWmmQos, with which ApplySettings compares the user's choices. The WPS
 * check box only enables or disables the method radios. A click on a radio goes through
 * RunWpsPopup, which runs that method's modal popup and then shows the page that
 * NextPageAfterPopup chooses.
 */
#include "skinui/KavloPageAdapterDlg.h"
#include "skinui/SkinLibrary.h"

#include "base/Globals.h"
#include "base/PropertyViewPage.h"
#include "base/ShellServices.h"
#include "classlib/CDataExchange.h"
#include "classlib/CWinApp.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/TabSerialDialog.h"
#include "skinkit/WarningMessage.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/KavloPageWpsPBCDlg.h"
#include "skinui/KavloPageWpsPinApDlg.h"
#include "skinui/KavloPageWpsPinDeviceDlg.h"
#include "skinui/RadioOffNotice.h"

namespace {

LOGFONTA PageFont(const char* face, int height, int weight)
{
    LOGFONTA font = {};
    font.lfHeight = height;
    font.lfWeight = weight;
    lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    return font;
}

} // namespace

IMPLEMENT_DYNCREATE(CKavloPageAdapterDlg, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageAdapterDlg, CSkinPage)
    ON_BN_CLICKED(1010, OnPbcRadio)
    ON_BN_CLICKED(1011, OnPinDeviceRadio)
    ON_BN_CLICKED(1012, OnPinApRadio)
    ON_BN_CLICKED(1002, OnSave)
    ON_BN_CLICKED(1009, OnWpsCheck)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CKavloPageAdapterDlg::CKavloPageAdapterDlg() : CSkinPage(IDD) {}

// List entries and driver modes share their numbers, so 1 and 2 map to themselves. Any other mode,
// such as 3 or -1, shows as the first entry.
int CKavloPageAdapterDlg::PowerSaveEntry(int mode) { return mode == 1 || mode == 2 ? mode : 0; }

// For example, result 0 from a PIN popup with selectAp 1 leads to the list page, but the same
// values from the push-button popup lead to the status page. Any result other than 0 stays here,
// whatever the other arguments.
CKavloPageAdapterDlg::WpsNextPage CKavloPageAdapterDlg::NextPageAfterPopup(WpsPopupKind kind, INT_PTR result,
                                                                           int selectAp)
{
    if (result != 0) return kStayOnPage; // only Start goes on; the close button gives -1
    if (kind != kPushButtonPopup && selectAp == 1) return kWpsListPage; // the user picks the access point
    return kWpsStatusPage;
}

void CKavloPageAdapterDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPage::DoDataExchange(dx);
    DDX_Control(dx, 1000, m_comboPreamble);
    DDX_Control(dx, 1001, m_comboPowerSave);
    DDX_Control(dx, 1002, m_btnSave);
    DDX_Control(dx, 1003, m_stcPreamble);
    DDX_Control(dx, 1004, m_stcPowerSave);
    DDX_Control(dx, 1005, m_stcTitle);
    DDX_Control(dx, 1006, m_stcPreambleBullet);
    DDX_Control(dx, 1008, m_chkWmmQos);
    DDX_Control(dx, 1009, m_chkWps);
    DDX_Control(dx, 1010, m_radioPbc);
    DDX_Control(dx, 1011, m_radioPinDevice);
    DDX_Control(dx, 1012, m_radioPinAp);
    DDX_Control(dx, 1013, m_chkWmmPowerSave);
    // The four boxes must keep consecutive control ids, 1014 to 1017, because the index is added
    // to the first.
    for (int i = 0; i < 4; ++i) DDX_Control(dx, 1014 + i, m_chkAccessCategories[i]);
}

void CKavloPageAdapterDlg::SetupSkin()
{
    const LOGFONTA tahoma = PageFont("Tahoma", -11, 800);
    const LOGFONTA arial = PageFont("Arial", -12, 800);
    m_stcPowerSave.SetFont(0x4F4F4F, &tahoma);
    m_stcPowerSave.SetText(g_LangTable.IDS_LAB_ADAPTER_PSM);
    for (CRadioButton* box : {&m_chkWmmQos, &m_chkWps, &m_radioPbc, &m_radioPinDevice, &m_radioPinAp}) {
        box->SetFont(&tahoma, 0x4F4F4F);
        box->SetBkColor(0xFCFCFC);
    }
    m_stcTitle.SetFont(0xFFFFFF, &arial);
    m_stcTitle.SetText(g_LangTable.IDS_LAB_ADAPTER_ADAPTERSETTING);
    m_chkWps.SetCheck(BST_UNCHECKED);
    m_chkWps.SetWindowText(g_LangTable.IDS_VAL_CONTRY_WPS_WIFIPROTECTEDSETUP);
    m_radioPinDevice.SetCheck(BST_UNCHECKED);
    m_radioPbc.SetCheck(BST_UNCHECKED);
    m_radioPinAp.SetCheck(BST_UNCHECKED);
    m_btnSave.SetBitmaps(1024, 1023, g_hKavloIMG, 0);
    m_chkWmmQos.SetWindowText(g_LangTable.IDS_LAB_ADAPTER_WMMQOS);
    m_radioPbc.SetWindowText(g_LangTable.IDS_LAB_ADAPTER_RADIOITEM_00);
    m_radioPinDevice.SetWindowText(g_LangTable.IDS_LAB_ADAPTER_RADIOITEM_01);
    m_radioPinAp.SetWindowText(g_LangTable.IDS_LAB_ADAPTER_RADIOITEM_02);
    // The order of the entries matters: ApplySettings hands the index of an entry to the driver as
    // the mode, so a reordered list would save a different mode from the one shown. Clearing first
    // keeps the entries from doubling if the setup runs again.
    m_comboPowerSave.ResetContent();
    m_comboPowerSave.AddString(g_LangTable.IDS_VAL_ADAPTER_COMBOXITEM_00);
    m_comboPowerSave.AddString(g_LangTable.IDS_VAL_ADAPTER_COMBOXITEM_01);
    m_comboPowerSave.AddString(g_LangTable.IDS_VAL_ADAPTER_COMBOXITEM_02);
    m_comboPowerSave.SetCurSel(0);
}

BOOL CKavloPageAdapterDlg::OnInitDialog()
{
    CSkinPage::OnInitDialog(); // base, SetupSkin
    // The page offers power saving, WMM QoS and two WPS methods only.
    for (int id : {1014, 1015, 1016, 1017, 1013, 1003, 1000, 1006}) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    for (int id : {1009, 1012, 1011, 1010, 1008}) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_SHOW);
    ::ShowWindow(::GetDlgItem(m_hWnd, 1012), SW_HIDE);
    return TRUE;
}

void CKavloPageAdapterDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    // Each showing reads the driver again, so a choice that was left unsaved when the page was
    // hidden is dropped.
    if (show) RefreshSettings();
}

void CKavloPageAdapterDlg::RefreshSettings()
{
    // The classic advanced page re-reads the adapter's settings too.
    if (CPropertyViewPage* advanced = ClassicPage(kClassicAdvancedPage))
        if (advanced->m_hWnd) advanced->OnSetActive();
    const int mode = ZX_GetPowerSaveMode();
    m_comboPowerSave.SetCurSel(PowerSaveEntry(mode));
    // The driver's own number is kept, not the entry shown for it. If the driver reports 3, the
    // box shows entry 0, and saving without a change still writes 0 because 0 differs from 3.
    m_nPowerSaveMode = mode;
    unsigned char qos = 0;
    int apsd = 0;
    ZX_Get_WMM_QoS_APSD(&qos, &apsd);
    m_chkWmmQos.SetCheck(qos ? BST_CHECKED : BST_UNCHECKED);
    // Reduced to 0 or 1, since the driver may report QoS as any nonzero byte.
    m_bWmmQos = qos ? 1 : 0;
    m_chkWps.SetCheck(BST_UNCHECKED);
    // The radios are disabled together with the cleared check box, the same state that OnWpsCheck
    // gives for an unchecked one.
    m_radioPbc.EnableWindow(FALSE);
    m_radioPinDevice.EnableWindow(FALSE);
    m_radioPinAp.EnableWindow(FALSE);
}

void CKavloPageAdapterDlg::OnSave() { ApplySettings(); }

void CKavloPageAdapterDlg::ApplySettings()
{
    // The power-saving box can be typed into, so what it shows decides, not the list's selection
    // (typing clears it, or leaves it on an entry the text no longer names): a text counts when it
    // names one of the entries (in any case); any other is refused before anything is saved, so
    // that the adapter is never handed a mode that does not exist.
    CString shown;
    m_comboPowerSave.GetWindowText(shown);
    // The search starts at the first entry (-1). An empty box is refused without asking the list.
    const int entry = shown.IsEmpty() ? -1 : m_comboPowerSave.FindStringExact(-1, shown);
    if (entry < 0) {
        ShowWarningMessage(g_LangTable.IDS_MSG_POWERSAVE_NOT_LISTED);
        return;
    }
    // Brings the list's selection into line with the typed text, so that the box and the mode
    // about to be saved agree.
    if (m_comboPowerSave.GetCurSel() != entry) m_comboPowerSave.SetCurSel(entry);
    unsigned char currentQos = 0;
    int apsd = 0;
    // Read for the APSD value: the driver sets QoS and APSD in one call, so the current APSD has
    // to be passed back to leave it unchanged.
    ZX_Get_WMM_QoS_APSD(&currentQos, &apsd);
    const int qos = m_chkWmmQos.GetCheck() == BST_CHECKED ? 1 : 0;
    if (qos != (m_bWmmQos == 1 ? 1 : 0)) ZX_Set_WMM_QoS_APSD(static_cast<unsigned char>(qos), apsd);
    if (entry != m_nPowerSaveMode) ZX_SetPowerSaveMode(entry);
}

// Only opens or closes the choice of a method; the driver is not told, and no WPS run starts until
// a radio is clicked.
void CKavloPageAdapterDlg::OnWpsCheck()
{
    const BOOL enabled = m_chkWps.GetCheck() == BST_CHECKED;
    m_radioPinAp.EnableWindow(enabled);
    m_radioPinDevice.EnableWindow(enabled);
    m_radioPbc.EnableWindow(enabled);
}

void CKavloPageAdapterDlg::OnPbcRadio() { RunWpsPopup(kPushButtonPopup); }
void CKavloPageAdapterDlg::OnPinDeviceRadio() { RunWpsPopup(kDevicePinPopup); }
void CKavloPageAdapterDlg::OnPinApRadio() { RunWpsPopup(kApPinPopup); }

// Returns only after the popup has ended, because DoModal runs its own message loop. Each kind has
// its own slot in m_pPopups, which points to the popup while it runs and is null again afterwards.
void CKavloPageAdapterDlg::RunWpsPopup(WpsPopupKind kind)
{
    // No WPS run starts while the radio is off: no popup opens for one.
    if (RefusedWhileRadioOff()) return;
    // A reference to the slot, so the assignments below change the member itself and not a copy.
    CDialog*& popup = m_pPopups[kind];
    delete popup;
    popup = nullptr;
    INT_PTR result = -1;
    {
        // The popups' templates are in the skin library.
        ScopedResourceHandle skin(g_hKavloIMG ? g_hKavloIMG : AfxGetResourceHandle());
        if (kind == kPushButtonPopup)
            popup = new CKavloPageWpsPBCDlg(nullptr);
        else if (kind == kApPinPopup)
            popup = new CKavloPageWpsPinApDlg(nullptr);
        else
            popup = new CKavloPageWpsPinDeviceDlg(nullptr);
        result = popup->DoModal();
    }
    // The popup is destroyed before another page is shown, and the slot is cleared so that no
    // pointer to it remains.
    delete popup;
    popup = nullptr;
    CKavloPageMainUIDlg* main = MainUIDlg();
    if (!main || !g_pTabSerial) return;
    // Read after DoModal has returned, so a change made while the popup ran is taken into account.
    // Without a status page it counts as 0, which rules out the list page.
    const int selectAp = main->m_pWpsLinkStatusPage ? main->m_pWpsLinkStatusPage->m_bSelectAp : 0;
    switch (NextPageAfterPopup(kind, result, selectAp)) {
    case kWpsListPage:
        g_pTabSerial->ShowPage(main->m_pWpsListViewPage);
        break;
    case kWpsStatusPage:
        g_pTabSerial->ShowPage(main->m_pWpsLinkStatusPage);
        break;
    case kStayOnPage:
        break;
    }
}
