/*
 * Builds the three-column list of the Status tab and keeps its values current. The constructor
 * loads the value texts, OnInitDialog loads the labels and gives each item its list row or hides
 * it, and RefreshStatus then asks the driver for the facts and turns them into text. RefreshStatus
 * writes through SetItemValue, which stores the text in the global StatusItemTable and copies it
 * to the list if the item has a row, so a hidden item still has a current value in the table.
 */
#include "station/WLanStatusPage.h"

#include <cstdio>
#include <cstring>

#include "base/AppConfig.h"
#include "base/Edition.h"
#include "base/Globals.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "classlib/CDataExchange.h"
#include "classlib/ScopedFlag.h"
#include "sim/include/ZxlLib.h"
#include "station/LinkStatusText.h"
#include "station/ProfileList.h"
#include "station/RadioSettingTables.h"
#include "station/TextFormat.h"
#include "station/WLanProfilePage.h"

IMPLEMENT_DYNCREATE(CWLanStatusPage, CPropertyViewPage)

BEGIN_MESSAGE_MAP(CWLanStatusPage, CPropertyViewPage)
END_MESSAGE_MAP()

StatusItem StatusItemTable[kStatusItemCount];
// Set at the end of OnInitDialog and cleared by RefreshStatus only after its busy checks. A first
// activation that meets a busy link thread therefore leaves it set, and the next activation tries
// again.
BYTE g_bStatusPageFresh = 0;
BYTE g_bStatusRefreshing = 0;

namespace {

const char kSection[] = "WLanStatusPage";

// These values index both kLabels and StatusItemTable, so a new item needs its label at the same
// position.
enum StatusItemIndex {
    kItemManufacturer,
    kItemDriverVersion,
    kItemShortHeader,
    kItemEncryption,
    kItemAuthentication,
    kItemChannelSet,
    kItemMac,
    kItemRate,
    kItemChannel,
    kItemSeparator,
    kItemStatus,
    kItemSsid,
    kItemNetworkType,
    kItemPowerSave,
    kItemApMac,
    kItemUpTime,
};

struct KeyText {
    const char* key;
    const char* defaultText;
};

// Labels of items 0-15 (the separator has none).
const KeyText kLabels[kStatusItemCount] = {
    {"Manufacturer", "Manufacturer"},
    {"NDISDriverVersion", "NDIS Driver Version"},
    {"ShortRadioHeader", "Short Radio Header"},
    {"Encryption", "Encryption"},
    {"Authenticate", "Authenticate"},
    {"ChannelSet", "Channel Set"},
    {"MACAddress", "MAC Address"},
    {"DataRate", "Data Rate (AUTO)"},
    {"Channel", "Channel (Frequency)"},
    {nullptr, ""},
    {"Status", "Status"},
    {"SSID", "SSID"},
    {"NetworkType", "Network Type"},
    {"PowerSaveMode", "Power Save Mode"},
    {"AssociatedAPMAC", "Associated AP MAC"},
    {"UpTime", "Up Time (hh:mm:ss)"},
};

// The value texts, in StatusTextId order.
static_assert(kStatusTextCount == sizeof g_strStatusTexts / sizeof g_strStatusTexts[0], "one text per id");

// The array length is fixed by kStatusTextCount, so a row left out still compiles: the later texts
// shift by one id and the last key is null.
const KeyText kValueTexts[kStatusTextCount] = {
    {"Yes", "Yes"},
    {"No", "No"},
    {"WEP", "WEP"},
    {"TKIP", "TKIP"},
    {"AES", "AES"},
    {"Disabled", "Disabled"},
    {"Open", "Open"},
    {"Shared", "Shared"},
    {"AutoSwitch", "Auto Switch"},
    {"RadioSwitchingisOff", "Radio Switching is Off"},
    {"RadioisOff", "Radio is Off"},
    {"WEPKeyMisMatched", "WEP Key MisMatched"},
    {"CheckingStatus", "Checking Status"},
    {"Associated", "Associated"},
    {"AdHocMode", "Ad Hoc Mode"},
    {"AdHocNoLink", "Ad Hoc(No Link)"},
    {"NotAssociated", "Not Associated"},
    {"IBSS", "IBSS"},
    {"Infrastructure", "Infrastructure"},
    {"None", "None"},
    {"Max", "Max"},
    {"Min", "Min"},
};

// Text returns a reference, so its out-of-range result must be an object that outlives the call.
const CString kEmptyText;

// The zeroed buffer makes a missing resource come back as an empty string; a text of more than 99
// characters is cut.
CString ResourceString(UINT id)
{
    char text[100] = {};
    ::LoadStringA(::GetModuleHandleA(nullptr), id, text, sizeof text);
    return text;
}

} // namespace

CWLanStatusPage::CWLanStatusPage() : CPropertyViewPage(static_cast<UINT>(IDD), 0)
{
    for (int i = 0; i < kStatusTextCount; ++i)
        g_strStatusTexts[i] = ReadStringIni(kSection, kValueTexts[i].key, kValueTexts[i].defaultText);
}

CWLanStatusPage::~CWLanStatusPage() = default;

void CWLanStatusPage::DoDataExchange(CDataExchange* dx)
{
    CPropertyViewPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_STATUS_LIST, m_List);
}

const CString& CWLanStatusPage::Text(StatusTextId id) const
{
    return id >= 0 && id < kStatusTextCount ? g_strStatusTexts[id] : kEmptyText;
}

BOOL CWLanStatusPage::OnInitDialog()
{
    CPropertyViewPage::OnInitDialog();
    m_List.InsertColumn(0, ReadStringIni(kSection, "CounterName", "Counter Name"), LVCFMT_LEFT, 250);
    m_List.InsertColumn(1, ReadStringIni(kSection, "Equal", "Equal"), LVCFMT_LEFT, 5);
    m_List.InsertColumn(2, ReadStringIni(kSection, "Value", "Value"), LVCFMT_LEFT, 260);

    for (int item = 0; item < kStatusItemCount; ++item) {
        StatusItem& entry = StatusItemTable[item];
        CString label =
            kLabels[item].key ? ReadStringIni(kSection, kLabels[item].key, kLabels[item].defaultText) : CString();
        // The XP edition labels the SSID row after the mesh ID while a mesh role is active.
        if (kXpEdition && item == kItemSsid && g_bMeshActive) label = ReadStringIni(kSection, "MeshID", "MeshID");
        lstrcpynA(entry.label, label, sizeof entry.label);
        // The table is global and outlives the page, so values left by an earlier dialog are
        // cleared here.
        entry.value[0] = 0;
    }

    // sscanf leaves the mask untouched when the resource is missing or holds no hexadecimal
    // number, so the default is all bits set. A text of "0000FFFF" would give 0xFFFF.
    unsigned mask = 0xFFFFFFFF;
    std::sscanf(ResourceString(IDS_STATUS_ITEM_MASK), "%8X", &mask);
    m_dwItemMask = mask;

    char iniPath[kIniPathSize];
    // The configuration file takes precedence; the built-in resource is used when its entry is
    // missing or empty.
    CString manufacturer(ReadIniString(CopyIniPath(iniPath, g_strUIConfigIni), "WLan Utility", "MANUFACTURER", ""));
    if (manufacturer.IsEmpty()) manufacturer = ResourceString(IDS_MANUFACTURER);
    // RefreshStatus does not touch this item, so its value has to be in the table before the rows
    // are filled below.
    lstrcpynA(StatusItemTable[kItemManufacturer].value, manufacturer, sizeof StatusItemTable[0].value);

    int rows[kStatusItemCount];
    AssignStatusRows(m_dwItemMask, rows);
    for (int item = 0; item < kStatusItemCount; ++item) {
        StatusItem& entry = StatusItemTable[item];
        entry.row = rows[item];
        if (entry.row < 0) continue;
        m_List.InsertItem(entry.row, entry.label);
        // InsertItem must come first, as it creates the row these cells belong to. The separator
        // has an empty label and so gets no equals sign, which leaves its row blank.
        m_List.SetItemText(entry.row, 1, entry.label[0] ? "=" : "");
        m_List.SetItemText(entry.row, 2, entry.value);
    }
    g_bStatusPageFresh = 1;
    return TRUE;
}

BOOL CWLanStatusPage::OnSetActive()
{
    CPropertyViewPage::OnSetActive();
    if (g_bStatusPageFresh) RefreshStatus(FALSE);
    return TRUE;
}

// Text beyond 99 characters is cut to fit the table. The window test matters before the dialog
// exists: the table is then still zeroed, so its rows read 0 and not -1.
void CWLanStatusPage::SetItemValue(int item, const char* text)
{
    StatusItem& entry = StatusItemTable[item];
    lstrcpynA(entry.value, text, sizeof entry.value);
    if (entry.row != -1 && m_List.m_hWnd) m_List.SetItemText(entry.row, 2, entry.value);
}

// False also when the profile page does not exist or no default profile is found, which
// FindDefaultProfile reports as a negative index.
bool CWLanStatusPage::DefaultProfileUses8021x() const
{
    const CWLanProfilePage* profiles = g_pStationProfilePage;
    if (!profiles) return false;
    const int index = FindDefaultProfile(profiles->ProfileList.records, profiles->ProfileList.count);
    return index >= 0 && (profiles->ProfileList.records[index].dwFlags & ProfileFlags::Ieee8021x) != 0;
}

void CWLanStatusPage::RefreshStatus(BOOL)
{
    // The list keeps its previous values when a refresh is turned away here.
    if (g_bLinkThreadBusy || g_bUIBusy || bIsUnplug || g_bStatusRefreshing) return;
    // Taken only after the test above, because that test would otherwise see this call's own flag
    // and return.
    CScopedFlag refreshing(g_bStatusRefreshing);
    g_bStatusPageFresh = 0;

    // A first answer: the security rows below use it, while the SSID and network type rows use the
    // one ChooseStatusLinkText returns. With g_bLinkStateFour set the driver is not asked at all.
    bool connected = !g_bLinkStateFour && ZX_GetStatusMediaStatus() != 0;

    char version[256] = {};
    int upTime = 0;
    // One call delivers both the version and the up time; the latter is kept for the last row.
    ZX_GetStatusDriverInfo(version, &upTime);
    version[sizeof version - 1] = 0;
    SetItemValue(kItemDriverVersion, version);
    int shortHeader = 0;
    char performance[256] = {};
    ZX_GetStatusPerformanceInfo(&shortHeader, performance);
    SetItemValue(kItemShortHeader, Text(shortHeader ? kStatusYes : kStatusNo));

    if (connected) {
        int encryption = -1, authentication = -1;
        ZX_GetStatusSecurityInfo(&encryption, &authentication);
        SetItemValue(kItemEncryption, Text(StatusEncryptionText(encryption)));
        const char* fixed = nullptr;
        // The result is either a text id or, through the last argument, a literal string; the
        // literal wins when it is set.
        const StatusTextId id = StatusAuthenticationText(authentication, DefaultProfileUses8021x(), &fixed);
        SetItemValue(kItemAuthentication, fixed ? CString(fixed) : Text(id));
    } else {
        SetItemValue(kItemEncryption, Text(kStatusDisabled));
        SetItemValue(kItemAuthentication, Text(kStatusOpen));
    }

    int plan = 0, channel = 0;
    ZX_GetStatusChannelInfo(&plan, &channel);
    SetItemValue(kItemChannelSet, ChannelPlanText(plan));

    char mac[64] = {};
    ZX_GetMacAddressString(mac);
    mac[sizeof mac - 1] = 0;
    SetItemValue(kItemMac, mac);

    // In this state the rate row is skipped and keeps the text it had.
    if (!g_bLinkStateFour) {
        const unsigned tx = ZX_GetStatusDynamicRate();
        const unsigned rx = StatusShowsOneRate(g_nChipType) ? 0 : ZX_GetStatus_11N_Rxrate();
        SetItemValue(kItemRate, FormatStatusRate(g_nChipType, tx, rx));
    }

    CString channelText;
    // Channel 6 with a frequency of 2437 reads "6 (2437 MHz)".
    channelText.Format("%d (%d MHz)", channel, ChannelToFrequency(channel));
    SetItemValue(kItemChannel, channelText);

    StatusLinkFacts facts;
    char ssid[64] = {};
    unsigned char bssid[8] = {};
    ZX_GetStatusLinkInfo(&facts.state, &facts.networkType, ssid, bssid);
    ssid[sizeof ssid - 1] = 0;
    facts.hardwareRadioOff = g_bHwRadioOff != 0;
    facts.radioOff = g_bRadioOff != 0;
    facts.wepKeyMismatch = g_bWepKeyMismatch != 0;
    facts.connected = connected;
    // The callback lets the choice ask the driver for the media status again at that moment,
    // instead of relying on the value read at the start.
    const StatusLinkChoice link = ChooseStatusLinkText(facts, [] { return ZX_GetStatusMediaStatus() != 0; });
    connected = link.connected;
    SetItemValue(kItemStatus, Text(link.text));

    SetItemValue(kItemSsid, DoubleAmpersands(ssid));
    SetItemValue(kItemNetworkType, Text(StatusNetworkTypeText(link.networkType)));
    // Must follow both the two writes above, which it overrides, and the update of `connected`, on
    // which it depends.
    if (StatusHidesSsidAndType(link.networkType, connected)) {
        SetItemValue(kItemSsid, "");
        SetItemValue(kItemNetworkType, "");
    }

    SetItemValue(kItemPowerSave, Text(StatusPowerSaveText(ZX_GetStatusPowerMode())));

    char bssidText[kMacTextSize] = {};
    MacToString(bssid, bssidText);
    SetItemValue(kItemApMac, bssidText);
    char upTimeText[kUpTimeTextSize] = {};
    FormatUpTime(static_cast<unsigned>(upTime), upTimeText);
    SetItemValue(kItemUpTime, upTimeText);
}
