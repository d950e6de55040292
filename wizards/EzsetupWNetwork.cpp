/*
 * Shows scanned networks and turns the selected one into a profile. OnInitDialog prepares the list
 * and starts a scan through OnRefresh; the worker gets the page's record array, list window and
 * kind filter through ScanTargetOf. OnNext uses the selected row number as an index into
 * m_SurveyRecords, so list and array must keep the same order. The profile then passes through the
 * editor to the profile page, and the dialog ends with the Next button's id. A disabled Cancel
 * button is the sign that a scan is running.
 */
#include "wizards/EzsetupWNetwork.h"

#include <cstring>

#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/ShellServices.h"
#include "base/WorkerGlobals.h"
#include "classlib/CWinApp.h"
#include "classlib/CWinThread.h"
#include "station/NetworkProperty.h"
#include "station/ProfilePageIds.h"
#include "station/SiteSurveyThread.h"
#include "station/WLanProfilePage.h"
#include "wizards/EzsetupOpMode.h"
#include "wizards/EzsetupRules.h"

BEGIN_MESSAGE_MAP(EzsetupWNetwork, EzsetupPage)
    ON_BN_CLICKED(IDC_BUTTON_EZSETUP_NEW_IBSS, OnNewIbss)
    ON_BN_CLICKED(IDC_BUTTON_EZSETUP_REFRESH, OnRefreshClicked)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The network page that exists now; the slot answers only for it.
EzsetupWNetwork* g_pNetworkPage = nullptr;

// The pointer is compared before anything is read through it, so a page that has since been
// destroyed is refused without being touched. The target receives pointers into the page itself,
// not copies, and a null list once OnDestroy has run.
bool ScanTargetOf(void* page, EzNetworkScanTarget* target)
{
    if (!page || page != g_pNetworkPage || !target) return false;
    EzsetupWNetwork* network = g_pNetworkPage;
    target->records = network->m_SurveyRecords;
    target->list = network->m_pNetworkList ? network->m_pNetworkList->m_hWnd : nullptr;
    target->kindFilter = network->m_nNetworkKind;
    target->dialog = network->m_hWnd;
    return true;
}

CString NetworkText(const char* key, const char* defaultText)
{
    return ReadStringIni("EzsetupWNetwork", key, defaultText);
}

constexpr int kOverlayLinked = 1;

} // namespace

EzsetupWNetwork::EzsetupWNetwork() : EzsetupPage(IDD)
{
    std::memset(m_SurveyRecords, 0, sizeof m_SurveyRecords);
    g_pNetworkPage = this;
}

// The slot is cleared only if it still names this page; a page constructed later may have taken it
// over.
EzsetupWNetwork::~EzsetupWNetwork()
{
    if (g_pNetworkPage == this) g_pNetworkPage = nullptr;
}

// Needs the window, since it also shows or hides the New IBSS button, and so runs from
// OnInitDialog. Mode -1 leaves the description as it was set before.
void EzsetupWNetwork::SetStepTexts()
{
    if (m_nMode == EzsetupOpMode::kModeAdhoc) {
        m_strStepName = NetworkText("StepName", "Select The IBSS Connection List:");
        m_strDescription = NetworkText("Description", "Click on item to select.");
        ShowItem(IDC_BUTTON_EZSETUP_NEW_IBSS, true);
    } else if (m_nMode == -1) {
        m_strStepName = ReadStringIni("WLanAvailableNetworkPage", "AvailableNetwork", "Available Network");
        ShowItem(IDC_BUTTON_EZSETUP_NEW_IBSS, true);
    } else {
        m_strStepName = NetworkText("StepName2", "Select The Infrastructure Connection List:");
        ShowItem(IDC_BUTTON_EZSETUP_NEW_IBSS, false);
        m_strDescription = NetworkText("Description2", "");
        // An empty Description2 falls back on the text the ad hoc list uses.
        if (m_strDescription.IsEmpty()) m_strDescription = NetworkText("Description", "Click on item to select.");
    }
}

BOOL EzsetupWNetwork::OnInitDialog()
{
    EzsetupPage::OnInitDialog();
    SetDlgItemText(IDC_BUTTON_EZSETUP_NEW_IBSS, NetworkText("NEW_IBSS", "New IBSS"));
    SetDlgItemText(IDC_BUTTON_EZSETUP_REFRESH, NetworkText("REFRESH", "Refresh"));
    m_List.Attach(::GetDlgItem(m_hWnd, IDC_EZ_NETWORK_LIST));
    // ScanTargetOf hands this list's window to the worker, so it must be set before the first scan
    // starts.
    m_pNetworkList = &m_List;
    if (m_Images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 3)) {
        // The order of loading fixes the image indexes 0 to 3, and the overlay call below refers
        // to index 3. The image list keeps its own copy of an icon, so the handle is destroyed at
        // once.
        for (int icon : {IDI_LIST_ADHOC, IDI_LIST_INFRASTRUCTURE, IDI_LIST_LINKED, IDI_LIST_DEFAULT})
            if (HICON handle = static_cast<HICON>(
                    ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(icon), IMAGE_ICON, 16, 16, 0))) {
                m_Images.Add(handle);
                ::DestroyIcon(handle);
            }
        ImageList_SetOverlayImage(m_Images, 3, kOverlayLinked);
        m_List.SetImageList(&m_Images, LVSIL_SMALL);
    }
    const CString first =
        g_bMeshActive ? ReadStringIni("WLanProfilePage", "MeshID", "MeshID") : NetworkText("SSID", "SSID");
    m_List.InsertColumn(0, first, LVCFMT_LEFT, 135);
    m_List.InsertColumn(1, NetworkText("Security", "Security"), LVCFMT_RIGHT, 75);
    m_List.InsertColumn(2, NetworkText("Channel", "Channel"), LVCFMT_RIGHT, 75);
    m_List.InsertColumn(3, NetworkText("Signal", "Signal"), LVCFMT_LEFT, 70);
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    SetStepTexts();
    // Modes that are not one of the two kinds, such as -1, list both. This has to be settled
    // before OnRefresh, because the worker reads the filter.
    m_nNetworkKind = (m_nMode == kEzKindInfrastructure || m_nMode == kEzKindAdhoc) ? m_nMode : kEzKindAll;
    OnRefresh();
    return TRUE;
}

// After a successful start the buttons stay disabled on return, which keeps the user from leaving
// or starting a second scan while the worker uses the page.
bool EzsetupWNetwork::OnRefresh()
{
    for (int id : {kEzButtonRescan, kEzButtonBack, kEzButtonNext, kEzButtonRefresh, kEzButtonCancel})
        if (HWND button = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(button, FALSE);
    if (AfxBeginThread(EzSurveyThread, this) != nullptr) return true;
    // No worker: the page must not stay locked.
    for (int id : {kEzButtonRescan, kEzButtonBack, kEzButtonRefresh, kEzButtonCancel})
        if (HWND button = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(button, TRUE);
    // Next is not among the buttons enabled again, so after a failed start the user can refresh,
    // go back or cancel.
    return false;
}

// Reads the state from the button itself, so there is no separate flag to keep in step. Without a
// Cancel button the answer is false.
bool EzsetupWNetwork::IsScanning() const
{
    HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL);
    return cancel && !::IsWindowEnabled(cancel);
}

void EzsetupWNetwork::OnCancel()
{
    // Esc and the close box come here too: the worker still writes into the page.
    if (IsScanning()) return;
    EzsetupPage::OnCancel();
}

void EzsetupWNetwork::OnNext()
{
    const int row = m_List.GetNextItem(-1, LVNI_SELECTED);
    // The upper bound keeps the row inside m_SurveyRecords. In ad hoc mode, Next with nothing
    // selected means creating a network.
    if (row < 0 || row >= kEzSurveyCapacity) {
        if (m_nMode == EzsetupOpMode::kModeAdhoc) {
            OnNewIbss();
            return;
        }
        ShowError("Msg3_Title", "Wireless configuration",
                  EzsetupBoxText("Msg3_Value", "No wireless network is selected!"));
        return;
    }
    const SiteSurveyRecord& record = m_SurveyRecords[row];
    if (!record.privacy) {
        char ssid[sizeof record.ssid + 1] = {};
        std::memcpy(ssid, record.ssid, sizeof record.ssid);
        CString text;
        // Format takes variable arguments, so each CString is cast to a plain pointer. The
        // temporaries live until the call ends.
        text.Format(
            "%s \" %s \". \n %s",
            static_cast<const char*>(EzsetupBoxText("Msg4_Value1", "You are connecting to the unsecured network")),
            ssid,
            static_cast<const char*>(EzsetupBoxText(
                "Msg4_Value2",
                "Information sent over this network is not encrypted and might be visible to other people.")));
        if (ShowBox(text, EzsetupBoxText("Msg4_Title", "Unsecured network"),
                    MB_TOPMOST | MB_ICONINFORMATION | MB_OKCANCEL) != IDOK)
            return;
    }
    // The editor works on this local copy, so the scanned record stays unchanged if the user
    // cancels and picks again.
    ProfileRecord profile = WizardProfileFromSurvey(record);
    auto* editor = new CNetworkProperty(&profile, FALSE, FALSE, FALSE, this);
    // The global names the editor only while it runs modally and is cleared before the object is
    // deleted, so it is not left pointing at freed memory.
    g_pNetworkProperty = editor;
    const INT_PTR result = editor->DoModal();
    g_pNetworkProperty = nullptr;
    delete editor;
    if (result != IDOK) return;
    if (m_pProfilePage) m_pProfilePage->AddWizardProfile(&profile);
    EndDialog(IDC_BUTTON_EZSETUP_NEXT);
}

// A zeroed record has no Infrastructure flag, which makes it an ad hoc profile; channel 1 is the
// starting value. The page stays open unless the profile was added.
void EzsetupWNetwork::OnNewIbss()
{
    ProfileRecord profile;
    std::memset(&profile, 0, sizeof profile);
    profile.wChannel = 1;
    if (m_pProfilePage && m_pProfilePage->EditAndAddProfile(&profile, true)) EndDialog(IDC_BUTTON_EZSETUP_NEXT);
}

// The control lets go of the image list before it is deleted, and m_List lets go of the window
// before the base class goes on. Clearing m_pNetworkList makes ScanTargetOf report a null list
// from here on.
void EzsetupWNetwork::OnDestroy()
{
    m_List.SetImageList(nullptr, LVSIL_SMALL);
    m_Images.DeleteImageList();
    m_List.Detach();
    m_pNetworkList = nullptr;
    EzsetupPage::OnDestroy();
}

void InstallWizardShellServices() { g_shellServices.ezNetworkScanTarget = ScanTargetOf; }
