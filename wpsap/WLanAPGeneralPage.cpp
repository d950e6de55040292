/*
 * Runs the access-point tab with two faces: the hosted network while IsVirtualWiFiFace holds,
 * otherwise the adapter's own access point. RefreshStatus sets the controls by the busy and radio
 * flags, fills the face in use and then the client table. The button handlers put their choices
 * into shared globals such as g_bSoftApStartRequested, g_bSharingOnly and g_szSharedConnection and
 * then start the soft-AP worker, which reads them, so they must be set before the start. The
 * worker comes back through two window messages, one for the connection list and one for a
 * refresh. While g_bSoftApBusy is set, the handlers that start runs refuse to act.
 */
#include "WLanAPGeneralPage.h"

#include <cstring>

#include "ApClientTable.h"
#include "SharedConnectionChoice.h"
#include "SoftApProfileBuild.h"
#include "SoftApState.h"
#include "SoftApWorker.h"
#include "WpsMessageBox.h"
#include "base/AppConfig.h"
#include "base/Edition.h"
#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/ProcessCount.h"
#include "base/ShellServices.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "base/ZxAnswer.h"
#include "classlib/CDataExchange.h"
#include "classlib/CRegKey.h"
#include "classlib/CWinApp.h"
#include "classlib/Clock.h"
#include "sim/include/ZxlLib.h"
#include "station/LinkThread.h"
#include "station/NetworkProperty.h"
#include "station/SoftApProfiles.h"

BEGIN_MESSAGE_MAP(CWLanAPGeneralPage, CPropertyViewPage)
    ON_BN_CLICKED(IDC_SOFTAP_START, OnSoftApStart)
    ON_BN_CLICKED(IDC_SOFTAP_ICS, OnIcsEnable)
    ON_BN_CLICKED(IDC_SOFTAP_APPLY_SHARED, OnApplySharedNetwork)
    ON_BN_CLICKED(IDC_SOFTAP_START_AT_LAUNCH, OnStartAtLaunch)
    ON_BN_CLICKED(IDC_SOFTAP_AUTO_SELECT, OnAutoSelect)
    ON_BN_CLICKED(IDC_SOFTAP_CONFIG, OnConfig)
    ON_MESSAGE(WM_SOFTAP_FILL_SHARED_LIST, OnWorkerFillRequest)
    ON_MESSAGE(WM_SOFTAP_REFRESH_STATUS, OnWorkerRefreshRequest)
END_MESSAGE_MAP()

namespace {

const char kSection[] = "WLanAPGeneralPage";
const char kIcsEnableValue[] = "VWiFi_ICS_Enable";
const char kAutoSelectValue[] = "VWiFi_AUTO_SEL_ICS";
const char kStartAutoValue[] = "VWiFi_Start_Auto";
const char kApProfileName[] = "Access Point Mode";
const char kDhcpToolProcess[] = "dododod.exe";
constexpr int kStarterProductType = 11;
constexpr int kAutoSelectCheckTicks = 2;
constexpr int kFastAdapterChangesToReshare = 2;
constexpr DWORD kStartClickSettleMs = 100;
constexpr DWORD kSharedListRetryMs = 100;
constexpr DWORD kIcsBoxSettleMs = 1000;
constexpr DWORD kAutoSelectOffSettleMs = 500;
constexpr int kNameBufferSize = 128;
constexpr int kSsidBufferSize = 50;
constexpr uint32_t kStatusConnected = 2;

// These controls depend on the sharing box and are hidden when it is cleared, so the box itself is
// not among them; kSharingControls adds it for the cases where sharing goes away altogether.
const int kSharingChoice[] = {IDC_SOFTAP_AUTO_SELECT, IDC_SOFTAP_SHARED_NETWORK, IDC_SOFTAP_APPLY_SHARED};
const int kSharingControls[] = {IDC_SOFTAP_ICS, IDC_SOFTAP_AUTO_SELECT, IDC_SOFTAP_SHARED_NETWORK,
                                IDC_SOFTAP_APPLY_SHARED};
const int kVirtualWiFiOnly[] = {IDC_SOFTAP_START,  IDC_SOFTAP_START_AT_LAUNCH, IDC_SOFTAP_STATUS_GROUP,
                                IDC_SOFTAP_STATUS_LABEL, IDC_SOFTAP_STATUS, IDC_SOFTAP_ICS,
                                IDC_SOFTAP_AUTO_SELECT, IDC_SOFTAP_SHARED_NETWORK, IDC_SOFTAP_APPLY_SHARED};
// The Config button is disabled with the others but not enabled with them in RefreshStatus:
// RefreshHostedNetworkFace gives it back, and only while the network runs.
const int kBusyControls[] = {IDC_SOFTAP_START,          IDC_SOFTAP_START_AT_LAUNCH, IDC_SOFTAP_ICS,
                             IDC_SOFTAP_SHARED_NETWORK, IDC_SOFTAP_APPLY_SHARED,    IDC_SOFTAP_CONFIG,
                             IDC_SOFTAP_AUTO_SELECT};

int SystemProductType()
{
    char text[256] = {};
    int productType = 0;
    GetOSDisplayString(text, &productType);
    return productType;
}

// OnInitDialog asks for the product type through this pointer, so another reader has to be set
// before the page's dialog is built.
ProductTypeReader g_productTypeReader = SystemProductType;

// A missing or empty value counts as on.
bool AutoSelectWanted()
{
    const CString value = ReadAppRegText(kAutoSelectValue);
    return value.IsEmpty() || value == "1";
}

CString DefaultPublicName()
{
    char name[kNameBufferSize] = {};
    ZxlIcs_GetDefaultPublicName(name, sizeof name);
    // Ends the text inside the buffer even if the library filled it to the last byte.
    name[sizeof name - 1] = 0;
    return name;
}

CString FastestAdapterName()
{
    char device[kNameBufferSize] = {};
    char name[kNameBufferSize] = {};
    // An empty string stands for no answer, and WatchFastestAdapter and ReshareToFastestAdapter
    // both take it as no reason to re-share. The device text is required by the call but dropped.
    if (!IsZxTrue(Get_Hi_Speed_Adapter(device, name))) return CString();
    name[sizeof name - 1] = 0;
    return name;
}

// "Connection": the caption of the sharing choice's boxes.
CString ConnectionBoxTitle() { return ReadStringIni("MessageBox", "Msg8_Title", "Connection"); }

CString CheckConnectionQuestion(const char* device)
{
    CString text;
    text.Format("%s \" %s \" %s \n", static_cast<const char*>(ReadStringIni("MessageBox", "Msg8_Value1", "Check")),
                device, static_cast<const char*>(ReadStringIni("MessageBox", "Msg8_Value2", "connection status!")));
    return text;
}

HWND MainWindowHandle()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->m_hWnd : nullptr;
}

// A static control takes a single & as the mark of an access key and does not show it, so the SSID
// "A&B" must be passed as "A&&B" to appear as it is.
CString DoubledAmpersands(const char* text)
{
    CString shown;
    for (const char* c = text; *c; ++c) shown += (*c == '&') ? CString("&&") : CString(c, 1);
    return shown;
}

} // namespace

// All three conditions are read anew at each call, so a change of adapter mode shows at the next
// refresh. An adapter in its own access-point mode wins over the hosted network.
bool IsVirtualWiFiFace() { return g_bShowVWiFi && g_bSoftApEnabled && !g_bAdapterApMode; }

ProductTypeReader SetProductTypeReader(ProductTypeReader reader)
{
    ProductTypeReader previous = g_productTypeReader;
    // Null puts the system's reader back, so OnInitDialog can call the pointer without a test. The
    // previous reader is returned so that a caller can restore it.
    g_productTypeReader = reader ? reader : SystemProductType;
    return previous;
}

CString ReadConnectionName(const char* guid)
{
    CString path;
    path.Format("SYSTEM\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\%s\\Connection",
                guid);
    CRegKey key;
    // A missing key or value gives an empty name instead of an error, and the caller cannot tell
    // the two apart. The guid goes into the path unchanged, so it must be written as the
    // registry's subkey is.
    if (key.Open(HKEY_LOCAL_MACHINE, path, KEY_READ) != ERROR_SUCCESS) return CString();
    char name[100] = {};
    ULONG chars = sizeof name;
    if (key.QueryStringValue("Name", name, &chars) != ERROR_SUCCESS) return CString();
    name[sizeof name - 1] = 0;
    return name;
}

CWLanAPGeneralPage::CWLanAPGeneralPage() : CPropertyViewPage(static_cast<UINT>(IDD), 0)
{
    std::memset(m_IcsEntries, 0, sizeof m_IcsEntries);
}

void CWLanAPGeneralPage::DoDataExchange(CDataExchange* dx)
{
    CPropertyViewPage::DoDataExchange(dx);
    // The two members get their windows here, so code that uses the list or the combo box must run
    // after the first exchange.
    DDX_Control(dx, IDC_SOFTAP_CLIENTS, m_Clients);
    DDX_Control(dx, IDC_SOFTAP_SHARED_NETWORK, m_SharedNetworks);
}

void CWLanAPGeneralPage::Show(int id, bool show)
{
    // A control that does not exist is passed over, so the id lists need not match the dialog
    // exactly.
    if (HWND control = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

void CWLanAPGeneralPage::Enable(int id, bool enable)
{
    if (HWND control = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(control, enable ? TRUE : FALSE);
}

void CWLanAPGeneralPage::ShowSharingChoice(bool show)
{
    for (int id : kSharingChoice) Show(id, show);
}

void CWLanAPGeneralPage::SetStartCaption()
{
    CString caption;
    caption.Format("Start %s %s", static_cast<const char*>(g_strPageNames[kPageVWiFi]),
                   static_cast<const char*>(g_strPageNames[kPageSoftAp]));
    SetDlgItemText(IDC_SOFTAP_START, caption);
}

void CWLanAPGeneralPage::ReadAutoSelect()
{
    // The registry value decides, and the member and the box follow it. ShowSharingControls calls
    // this on each refresh, so a change that is not written to the registry is undone there.
    m_bAutoSelect = AutoSelectWanted() ? 1 : 0;
    CheckDlgButton(IDC_SOFTAP_AUTO_SELECT, m_bAutoSelect ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CWLanAPGeneralPage::OnInitDialog()
{
    CPropertyViewPage::OnInitDialog();
    // Makes OnSetActive refresh the page at once; RefreshStatus clears the flag when it gets past
    // its busy tests.
    g_bApPageFresh = 1;
    // A count of zero also makes the worker ask for the connection list before its run, if sharing
    // is on.
    g_nApIcsEntryCount = 0;
    SetDlgItemText(IDC_SOFTAP_SSID_LABEL, ReadStringIni(kSection, "SSID", "SSID:"));
    SetDlgItemText(IDC_SOFTAP_BSSID_LABEL, ReadStringIni(kSection, "BSSID", "BSSID:"));
    SetDlgItemText(IDC_SOFTAP_TABLE_LABEL, ReadStringIni(kSection, "AssociationTable", "Association Table"));
    SetDlgItemText(IDC_SOFTAP_CONFIG, ReadStringIni(kSection, "Config", "Config"));
    // RefreshClientTable writes the MAC address to column 1 and the life time to column 2, so this
    // order must stay in step with it.
    m_Clients.InsertColumn(0, ReadStringIni(kSection, "AID", "AID"), LVCFMT_LEFT, 47);
    m_Clients.InsertColumn(1, ReadStringIni(kSection, "MacAddress", "Mac Address"), LVCFMT_LEFT, 140);
    m_Clients.InsertColumn(2, ReadStringIni(kSection, "LifeTime", "Life Time"), LVCFMT_RIGHT, 80);
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
    InitMeshIdControls();
    return TRUE;
#endif

    // Must come before the test of g_bIcsAllowed below; with the flag cleared, the sharing
    // controls stay hidden here and in RefreshHostedNetworkFace.
    if (g_productTypeReader() == kStarterProductType) g_bIcsAllowed = 0;

    if (IsVirtualWiFiFace()) {
        SetDlgItemText(IDC_SOFTAP_ICS, ReadStringIni("MAIN", "SetICS", "Setting Internet Connection Sharing (ICS)"));
        CString autoCaption;
        autoCaption.Format("%s %s %s",
                           static_cast<const char*>(ReadStringIni("WLanAPAdvancedPage", "Auto", "Auto")),
                           static_cast<const char*>(ReadStringIni("SoftApPage", "Select", "Select")),
                           static_cast<const char*>(ReadStringIni("SoftApPage", "PublicNetwork", "Public Network")));
        SetDlgItemText(IDC_SOFTAP_AUTO_SELECT, autoCaption);
        SetDlgItemText(IDC_SOFTAP_APPLY_SHARED, ReadStringIni("SoftApPage", "Apply", "Apply"));
        Show(IDC_SOFTAP_START, true);
        if (g_bIcsAllowed) {
            // Only a stored "1" turns sharing on. This is the opposite of the automatic choice,
            // where a missing value counts as on.
            const bool wanted = ReadAppRegText(kIcsEnableValue) == "1";
            g_bVWiFiIcsEnabled = wanted ? 1 : 0;
            CheckDlgButton(IDC_SOFTAP_ICS, wanted ? BST_CHECKED : BST_UNCHECKED);
        } else {
            for (int id : kSharingControls) Show(id, false);
        }
        CheckDlgButton(IDC_SOFTAP_START_AT_LAUNCH, ReadAppRegText(kStartAutoValue) == "1" ? BST_CHECKED : BST_UNCHECKED);
    } else {
        for (int id : kVirtualWiFiOnly) Show(id, false);
    }
    // Asks the first refresh that shows the sharing choice to fill the list.
    g_bRefillSharedList = 1;
    // Stands until RefreshHostedNetworkFace or OnSoftApStart replaces it with the caption made of
    // the page names.
    SetDlgItemText(IDC_SOFTAP_START, "Start Virtual WiFi SoftAP");
    return TRUE;
}

BOOL CWLanAPGeneralPage::OnSetActive()
{
    // The XP edition's page waits for the view's timer.
    if (!kXpEdition && !bDOSiteSurveyThread && g_bApPageFresh) RefreshStatus(TRUE);
    CPropertyViewPage::OnSetActive();
    return TRUE;
}

LRESULT CWLanAPGeneralPage::OnWorkerFillRequest(WPARAM, LPARAM)
{
    // The worker sends this message and waits, then reads g_szSharedConnection, so the list must
    // be filled before the answer goes back. The worker is marked busy by then, which keeps the
    // fill from starting a second run.
    FillSharedNetworkList();
    return 0;
}

LRESULT CWLanAPGeneralPage::OnWorkerRefreshRequest(WPARAM, LPARAM)
{
    RefreshStatus(TRUE);
    return 0;
}

// The argument has no effect: the same tests apply to forced and timed refreshes.
void CWLanAPGeneralPage::RefreshStatus(BOOL)
{
    if (!m_hWnd) return;
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
    RefreshMeshStatus();
    return;
#endif
    const bool virtualWiFi = IsVirtualWiFiFace();
    if (virtualWiFi) {
        // Disabling the controls during a run keeps the user from changing the shared choices
        // while the worker reads them.
        if (g_bSoftApBusy || g_bHwRadioOff || g_bRadioOff) {
            for (int id : kBusyControls) Enable(id, false);
        } else {
            for (int id : {IDC_SOFTAP_START, IDC_SOFTAP_START_AT_LAUNCH, IDC_SOFTAP_ICS, IDC_SOFTAP_AUTO_SELECT})
                Enable(id, true);
            // The list and its Apply button are for the manual choice, so they stay disabled while
            // the automatic choice is on.
            Enable(IDC_SOFTAP_SHARED_NETWORK, !m_bAutoSelect);
            Enable(IDC_SOFTAP_APPLY_SHARED, !m_bAutoSelect);
        }
        // During a run the status and the client list stay as they are. A radio that is off does
        // not stop the refresh here; only the controls are disabled.
        if (g_bSoftApBusy) return;
    }
    // Busy, the page waits for the next refresh; without the adapter no client is known.
    if (bIsUnplug) ForgetClients();
    if (g_bLinkThreadBusy || g_bUIBusy || bIsUnplug) return;
    // Cleared only after the early returns, so a refresh that was cut short leaves the page marked
    // as fresh.
    g_bApPageFresh = 0;

    // The face comes before the client table because RefreshHostedNetworkFace reads
    // g_nSoftApStatus, which the test below depends on.
    if (virtualWiFi)
        RefreshHostedNetworkFace();
    else
        RefreshAdapterApFace();

    // No station can be associated while the radio is off or the hosted network is stopped.
    if (bIsUnplug || g_bLinkStateFour || (virtualWiFi && g_nSoftApStatus != ZxSoftApStatus::Running)) {
        ForgetClients();
        return;
    }
    RefreshClientTable();
}

// The hosted network's SSID, state, address and sharing controls.
void CWLanAPGeneralPage::RefreshHostedNetworkFace()
{
    SetDlgItemText(IDC_SOFTAP_SSID, g_pszHostedSsid ? DoubledAmpersands(g_pszHostedSsid) : CString());
    g_nSoftApStatus = ZX_ACM_SoftAP_GetStatus();
    const bool running = g_nSoftApStatus == ZxSoftApStatus::Running;
    // The box follows the network's real state, so a start or stop that did not succeed is
    // corrected here at the next refresh.
    CheckDlgButton(IDC_SOFTAP_START, running ? BST_CHECKED : BST_UNCHECKED);
    Enable(IDC_SOFTAP_CONFIG, running);
    Enable(IDC_SOFTAP_CLIENTS, running);
    SetStartCaption();
    if (running) {
        SetDlgItemText(IDC_SOFTAP_STATUS, "Started");
        // Starts the DHCP tool again if it has ended while the network still runs. The process
        // count keeps each refresh from starting one more copy.
        if (CountProcessesByName(kDhcpToolProcess) < 1) RunDhcpTool("-v");
    } else if (g_nSoftApStatus == ZxSoftApStatus::NotSupported) {
        SetDlgItemText(IDC_SOFTAP_STATUS, "Not Supported");
        SetDlgItemText(IDC_SOFTAP_BSSID, "");
    } else {
        SetDlgItemText(IDC_SOFTAP_STATUS, "Stopped");
    }
    if (g_nSoftApStatus != ZxSoftApStatus::NotSupported) {
        char mac[kSsidBufferSize] = {};
        // When the address cannot be read, the text shown before stays.
        if (IsZxTrue(ZX_ACM_SoftAP_GetMacAddressString(mac))) {
            mac[sizeof mac - 1] = 0;
            SetDlgItemText(IDC_SOFTAP_BSSID, mac);
        }
    }
    if (running && g_bIcsAllowed)
        ShowSharingControls();
    else
        for (int id : kSharingControls) Show(id, false);
}

// The adapter's own access point: its SSID and address.
void CWLanAPGeneralPage::RefreshAdapterApFace()
{
    if (g_bShowVWiFi || g_bSoftApEnabled)
        for (int id : kSharingControls) Show(id, false);
    if (!g_bSoftApEnabled) SetDlgItemText(IDC_SOFTAP_STATUS, "Disabled");
    if (!bIsUnplug) {
        // In this link state the SSID text is left as it was, while the address below is still
        // updated.
        if (!g_bLinkStateFour) {
            char ssid[kSsidBufferSize] = {};
            ZX_GetSSID(ssid);
            ssid[sizeof ssid - 1] = 0;
            SetDlgItemText(IDC_SOFTAP_SSID, DoubledAmpersands(ssid));
        }
        char mac[kSsidBufferSize] = {};
        ZX_GetMacAddressString(mac);
        mac[sizeof mac - 1] = 0;
        SetDlgItemText(IDC_SOFTAP_BSSID, mac);
    }
}

void CWLanAPGeneralPage::ShowSharingControls()
{
    Show(IDC_SOFTAP_ICS, true);
    // With sharing off the refresh ends here: no ticks are counted and the list is not filled.
    if (IsDlgButtonChecked(IDC_SOFTAP_ICS) != BST_CHECKED) {
        ShowSharingChoice(false);
        return;
    }
    ShowSharingChoice(true);
    ReadAutoSelect();
    if (m_bAutoSelect) {
        ++g_nAutoSelectTicks;
    } else {
        g_nAutoSelectTicks = 0;
    }
    Enable(IDC_SOFTAP_SHARED_NETWORK, !m_bAutoSelect);
    Enable(IDC_SOFTAP_APPLY_SHARED, !m_bAutoSelect);
    // Every second refresh looks at the fastest adapter, and two differing looks in a row are
    // needed. From zero, refreshes 2 and 4 do the looking, and the fourth sets
    // g_bRefillSharedList.
    if (g_nAutoSelectTicks >= kAutoSelectCheckTicks) {
        g_nAutoSelectTicks = 0;
        WatchFastestAdapter();
    }
    // Comes after WatchFastestAdapter so that a refill it asks for happens in this same refresh.
    if (g_bRefillSharedList) FillSharedNetworkList();
}

// A fastest adapter that stays other than the default public connection for two checks asks
// for a new fill (which re-shares with the automatic choice).
void CWLanAPGeneralPage::WatchFastestAdapter()
{
    const CString fastest = FastestAdapterName();
    // The names are compared by containment: a default of "Ethernet 2" contains "Ethernet", so
    // Find answers 0 and nothing counts as changed. No fastest adapter, or a match, resets the
    // count, so only differences in a row add up.
    if (!fastest.IsEmpty() && DefaultPublicName().Find(fastest) < 0) {
        if (++g_nFastAdapterChanges >= kFastAdapterChangesToReshare) {
            g_nFastAdapterChanges = 0;
            g_bRefillSharedList = 1;
        }
    } else {
        g_nFastAdapterChanges = 0;
    }
}

void CWLanAPGeneralPage::RefreshClientTable()
{
    std::vector<unsigned char> list(kApStationListSize, 0);
    int count = 0, entrySize = 0;
    ApStationEntry* first = nullptr;
    unsigned long long now = 0;
    // Cleared before the query, so a failed query leaves an empty table and not clients from an
    // earlier refresh.
    ForgetClients();
    if (!IsZxTrue(ZX_AP_GetStationList(list.data(), kApStationListSize, &count, &entrySize, &first, &now))) return;
    const ApClientTable table = BuildApClientTable(list.data(), list.size(), entrySize, first, now, ZX_GetLiveTime());
    // The addresses keep the driver's order, which may differ from that of the rows, so a row
    // number in m_Clients must not be used as an index into m_AssociatedMacs.
    for (const std::string& mac : table.macsInDriverOrder) m_AssociatedMacs.push_back(CString(mac.c_str()));
    int index = 0;
    for (const ApClientRow& row : table.rows) {
        CString aid;
        aid.Format("%d", row.aid);
        // The texts go to the index the control answers, which need not be the one asked for.
        const int at = m_Clients.InsertItem(index++, aid, 0);
        m_Clients.SetItemText(at, 1, row.mac.c_str());
        m_Clients.SetItemText(at, 2, row.lifeTime.c_str());
    }
}

void CWLanAPGeneralPage::ForgetClients()
{
    // The list and the addresses are emptied together so that they describe the same set of
    // clients.
    m_Clients.DeleteAllItems();
    m_AssociatedMacs.clear();
}

void CWLanAPGeneralPage::FillSharedNetworkList()
{
    // With sharing off the list and g_szSharedConnection keep their contents; the worker tests the
    // same flag and does not use the name then.
    if (!g_bVWiFiIcsEnabled) return;
    const char* guid = ZX_ACM_SoftAP_GetGUID();
    // Without a GUID there is nothing to ask the library for, and g_bRefillSharedList keeps its
    // value, so a pending fill is tried again at a later refresh.
    if (guid && guid[0]) {
        CString upper(guid);
        upper.MakeUpper();
        CString braced;
        // The GUID is brought to upper case inside braces: "ab12" becomes "{AB12}". The worker's
        // StoreSoftApGuid writes the same form to the same global.
        braced.Format("{%s}", static_cast<const char*>(upper));
        std::memset(g_szSoftApGuid, 0, sizeof g_szSoftApGuid);
        std::strncpy(g_szSoftApGuid, braced, sizeof g_szSoftApGuid - 1);

        // Taken back before the query and set again only if it fails, so a failure costs one more
        // try at a later refresh and not a loop here.
        g_bRefillSharedList = 0;
        IcsConnectionEntry rows[kMaxIcsConnections];
        std::memset(rows, 0, sizeof rows);
        int count = 0;
        if (!IsZxTrue(ZxlIcs_GetConnectionList(g_szSoftApGuid, rows, &count, g_nUIType))) {
            kva::ClockSleep(kSharedListRetryMs);
            g_bRefillSharedList = 1;
            return;
        }
        // The library is not told the table's size: keep its count inside the table and end
        // every name inside its field.
        if (count < 0) count = 0;
        if (count > kMaxIcsConnections) count = kMaxIcsConnections;
        for (IcsConnectionEntry& row : rows) {
            row.connectionName[sizeof row.connectionName - 1] = 0;
            row.deviceName[sizeof row.deviceName - 1] = 0;
        }
        std::memcpy(m_IcsEntries, rows, sizeof rows);
        g_nApIcsEntryCount = count;

        SharedConnectionFacts facts;
        facts.entries = m_IcsEntries;
        facts.count = count;
        int sharing = 0;
        char privateName[56] = {};
        char publicName[kNameBufferSize] = {};
        const bool queried = IsZxTrue(ZxlIcs_QuerySharing(&sharing, privateName, publicName));
        publicName[sizeof publicName - 1] = 0;
        // The pair in use now takes precedence; the remembered default stands in when the query
        // fails or gives no public name.
        facts.currentPublic = queried && publicName[0] ? publicName : static_cast<const char*>(DefaultPublicName());
        facts.autoSelect = m_bAutoSelect != 0;
        facts.fastest = static_cast<const char*>(FastestAdapterName());
        facts.ownConnection = static_cast<const char*>(ReadConnectionName(g_szAdapterName));

        m_SharedNetworks.ResetContent();
        // The items are added in the order of m_IcsEntries because OnApplySharedNetwork uses the
        // selected index on that table; a sorted combo box would share the wrong connection. The
        // list shows device names, while sharing goes by connection names.
        for (int i = 0; i < count; ++i) m_SharedNetworks.AddString(m_IcsEntries[i].deviceName);
        const SharedConnectionChoice choice = ChooseSharedConnection(facts);
        // The worker shares only when this name is not empty, so an empty choice means a run
        // without sharing. Zeroing first and copying one byte less than the size keeps the text
        // ended.
        std::memset(g_szSharedConnection, 0, sizeof g_szSharedConnection);
        std::strncpy(g_szSharedConnection, choice.name.c_str(), sizeof g_szSharedConnection - 1);
        m_SharedNetworks.SetCurSel(choice.index);
        // The start box decides the direction of the next run. When the worker itself asked for
        // this fill, it reads the flag after the answer, so the box's state at this moment counts
        // for that run too.
        g_bSoftApStartRequested = IsDlgButtonChecked(IDC_SOFTAP_START) == BST_CHECKED ? 1 : 0;
    }
    if (m_bAutoSelect) ReshareToFastestAdapter();
}

void CWLanAPGeneralPage::ReshareToFastestAdapter()
{
    const CString fastest = FastestAdapterName();
    // Uses the same containment test as WatchFastestAdapter, so a default that already names the
    // fastest adapter starts no run.
    if (fastest.IsEmpty() || DefaultPublicName().Find(fastest) >= 0) return;
    // A run under way (this fill may be its own request) keeps the refill for the next refresh.
    if (g_bSoftApBusy) {
        g_bRefillSharedList = 1;
        return;
    }
    ZxlIcs_RememberPublicConnection(g_szSharedConnection);
    // Must be set before the start: without it the worker would also set the address and run the
    // DHCP tool, or stop the hosted network. It is cleared after a refused start, or the next full
    // start would change the sharing only.
    g_bSharingOnly = 1;
    if (!StartSoftApWorker(m_hWnd)) g_bSharingOnly = 0;
}

void CWLanAPGeneralPage::OnSoftApStart()
{
    if (g_bSoftApBusy) return;
    kva::ClockSleep(kStartClickSettleMs);
    Enable(IDC_SOFTAP_CONFIG, false);
    Enable(IDC_SOFTAP_CLIENTS, false);
    SetStartCaption();
    const bool starting = IsDlgButtonChecked(IDC_SOFTAP_START) == BST_CHECKED;
    // The state of the box is the request: checked starts the network, cleared stops it.
    // g_bSharingOnly is left alone here because OnApplySharedNetwork sets it before it calls this
    // handler.
    g_bSoftApStartRequested = starting ? 1 : 0;
    Enable(IDC_SOFTAP_START, false);
    Enable(IDC_SOFTAP_START_AT_LAUNCH, false);
    if (starting) {
        // Shows the wanted state at once; a later refresh replaces it with the real one.
        SetDlgItemText(IDC_SOFTAP_STATUS, "Started");
    } else {
        SetDlgItemText(IDC_SOFTAP_STATUS, "Stopped");
        for (int id : kSharingControls) Show(id, false);
    }
    StartSoftApWorker(m_hWnd);
}

void CWLanAPGeneralPage::OnIcsEnable()
{
    // OnAutoSelect also calls this handler directly, and if its fill has already started a run,
    // the call ends here.
    if (g_bSoftApBusy || g_bIcsBoxBusy) return;
    g_bIcsBoxBusy = 1;
    for (int id : {IDC_SOFTAP_START, IDC_SOFTAP_ICS, IDC_SOFTAP_AUTO_SELECT, IDC_SOFTAP_SHARED_NETWORK,
                   IDC_SOFTAP_APPLY_SHARED})
        Enable(id, false);
    if (IsDlgButtonChecked(IDC_SOFTAP_ICS) == BST_CHECKED) {
        WriteAppRegString("Software\\ZxWLan", kIcsEnableValue, "1");
        // The registry value is for the next time the dialog is built, the global for the run
        // started below. With the global at 0, a worker asked to start finds nothing to share and
        // ends the present sharing.
        g_bVWiFiIcsEnabled = 1;
        ShowSharingChoice(true);
        ReadAutoSelect();
        Enable(IDC_SOFTAP_SHARED_NETWORK, !m_bAutoSelect);
        Enable(IDC_SOFTAP_APPLY_SHARED, !m_bAutoSelect);
    } else {
        WriteAppRegString("Software\\ZxWLan", kIcsEnableValue, "0");
        g_bVWiFiIcsEnabled = 0;
        ShowSharingChoice(false);
    }
    g_bSharingOnly = 1;
    if (!StartSoftApWorker(m_hWnd)) g_bSharingOnly = 0;
    // The handler holds its thread for 1000 ms before it lets the box act again. A list request
    // the worker sends meanwhile is answered only when this thread takes messages again.
    kva::ClockSleep(kIcsBoxSettleMs);
    g_bIcsBoxBusy = 0;
}

void CWLanAPGeneralPage::OnApplySharedNetwork()
{
    if (g_bSoftApBusy) return;
    // These come back with the next refresh that finds no run under way and the automatic choice
    // off.
    Enable(IDC_SOFTAP_SHARED_NETWORK, false);
    Enable(IDC_SOFTAP_APPLY_SHARED, false);
    const int selected = m_SharedNetworks.GetCurSel();
    // No selection gives -1. The count is a shared global, so the index is also held against the
    // size of the table.
    if (selected < 0 || selected >= g_nApIcsEntryCount || selected >= kMaxIcsConnections) {
        ShowWpsMessageBox(MainWindowHandle(),
                          ReadStringIni("MessageBox", "Msg9_Value", "No internet connection is selected!"),
                          ConnectionBoxTitle(), MB_ICONERROR);
        FillSharedNetworkList();
        return;
    }
    const IcsConnectionEntry& entry = m_IcsEntries[selected];
    // A connection that is not connected, or has no attributes, is shared only after the user
    // confirms: status 2 with attributes 1 goes straight on, while status 0 brings up the
    // question.
    if (entry.status != kStatusConnected || entry.attributes == 0) {
        if (ShowWpsMessageBox(m_hWnd, CheckConnectionQuestion(entry.deviceName), ConnectionBoxTitle(),
                              MB_TOPMOST | MB_ICONWARNING | MB_OKCANCEL) != IDOK) {
            FillSharedNetworkList();
            return;
        }
    }
    Enable(IDC_SOFTAP_APPLY_SHARED, false);
    // The library and g_szSharedConnection both get the connection name, not the device name shown
    // in the list and in the question.
    ZxlIcs_RememberPublicConnection(entry.connectionName);
    std::memset(g_szSharedConnection, 0, sizeof g_szSharedConnection);
    std::strncpy(g_szSharedConnection, entry.connectionName, sizeof g_szSharedConnection - 1);
    g_bSharingOnly = 1;
    // The start box was not clicked here, so its present state becomes the request: checked, the
    // worker shares the new connection; cleared, it takes the sharing down.
    OnSoftApStart();
    // A start refused because a run is under way leaves no sharing-only request behind.
    if (!g_bSoftApBusy) g_bSharingOnly = 0;
}

void CWLanAPGeneralPage::OnStartAtLaunch()
{
    // Only stores the choice; the hosted network is neither started nor stopped.
    WriteAppRegString("Software\\ZxWLan", kStartAutoValue,
                      IsDlgButtonChecked(IDC_SOFTAP_START_AT_LAUNCH) == BST_CHECKED ? "1" : "0");
}

void CWLanAPGeneralPage::OnAutoSelect()
{
    if (g_bSoftApBusy) return;
    if (IsDlgButtonChecked(IDC_SOFTAP_AUTO_SELECT) == BST_CHECKED) {
        // Must be set before the fill, which passes it on to ChooseSharedConnection and re-shares
        // only when it is set.
        m_bAutoSelect = 1;
        WriteAppRegString("Software\\ZxWLan", kAutoSelectValue, "1");
        Enable(IDC_SOFTAP_SHARED_NETWORK, false);
        Enable(IDC_SOFTAP_APPLY_SHARED, false);
        FillSharedNetworkList();
        // Starts a sharing run with the new choice unless the fill has already started one.
        OnIcsEnable();
    } else {
        // Going back to the manual choice starts no run: the present sharing stays until the user
        // applies another connection.
        m_bAutoSelect = 0;
        WriteAppRegString("Software\\ZxWLan", kAutoSelectValue, "0");
        Enable(IDC_SOFTAP_SHARED_NETWORK, true);
        Enable(IDC_SOFTAP_APPLY_SHARED, true);
        kva::ClockSleep(kAutoSelectOffSettleMs);
    }
}

void CWLanAPGeneralPage::OnConfig()
{
    ProfileRecord record;
    std::memset(&record, 0, sizeof record);
    GetDefaultApProfile(&record);
    CNetworkProperty editor(&record, TRUE, FALSE, TRUE, this);
    // The pointer is to a local object, so it is cleared at the end after either answer; an early
    // return added in between would leave it pointing at a dead dialog.
    g_pNetworkProperty = &editor;
    if (editor.DoModal() == IDOK) {
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
        ForgetLinked8021xProfile();
#endif
        // Saved before any of the links below, because the mesh switch takes the saved profile and
        // not this record.
        SaveDefaultApProfile(&record);
        if constexpr (kXpEdition) {
            // A mesh role takes the saved profile through the mesh switch, which links the
            // default profile at its end; otherwise the record is linked by its own name.
            if (g_bMeshActive) {
                if (!StartMeshSwitch()) DbgLogText("Access-point profile saved; the mesh switch could not be started");
            } else {
                // The name may fill its field without an end mark, so its length is limited to the
                // field.
                const CString name(record.szProfileName,
                                   static_cast<int>(strnlen(record.szProfileName, sizeof record.szProfileName)));
                StartLinkProfile(&record, 1, name);
            }
        } else if (IsVirtualWiFiFace()) {
            // The hosted network takes the record directly and not through the link thread.
            SetSoftApConnection(record);
        } else {
            g_bForceRelink = 1;
            StartLinkProfile(&record, 1, kApProfileName);
        }
    }
    g_pNetworkProperty = nullptr;
}

void CWLanAPGeneralPage::RelinkApProfile()
{
    ProfileRecord record;
    std::memset(&record, 0, sizeof record);
    // Links what is saved, so a change has to be saved before this call, as SaveApProfileAndRelink
    // and BuildSoftApProfile do.
    GetDefaultApProfile(&record);
    StartLinkProfile(&record, 1, kApProfileName);
}

int CWLanAPGeneralPage::LoadApProfile(ProfileRecord* record)
{
    GetDefaultApProfile(record);
    // The answer is a fixed 1 and does not tell whether a stored profile was found.
    return 1;
}

void CWLanAPGeneralPage::SaveApProfileAndRelink(ProfileRecord* record)
{
    SaveDefaultApProfile(record);
    RelinkApProfile();
}

void CWLanAPGeneralPage::BuildSoftApProfile(const char* ssid, uint16_t channel, int cipher, int auth, const char* key,
                                            bool fourKeys, const char* const keys[4])
{
    ProfileRecord record;
    std::memset(&record, 0, sizeof record);
    // The settings are laid over the saved default profile and not over an empty record.
    GetDefaultApProfile(&record);
    SoftApSettings settings;
    settings.ssid = ssid;
    settings.channel = channel;
    settings.cipher = cipher;
    settings.auth = auth;
    settings.key = key;
    settings.fourKeys = fourKeys;
    // A null table stands for four empty keys; with a table given, its four entries are passed on
    // as they come.
    for (int i = 0; i < 4; ++i) settings.keys[i] = keys ? keys[i] : "";
    ApplySoftApSettings(&record, settings);
    SaveDefaultApProfile(&record);
    RelinkApProfile();
}
