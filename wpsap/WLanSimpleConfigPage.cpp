/*
 * Drives a WPS run from three buttons and, separately, lists the surveyed networks. Each start
 * button announces its method and goes through ShowPinOrStartPoll, which starts the timer; OnTimer
 * then asks ZX_WSC_Connect on each tick until a credential arrives, stores it as a profile and
 * stops the timer. OnRefresh fills m_Records, sorts them and builds the rows from them, so the
 * index of the linked network holds just for that sorted order.
 */
#include "WLanSimpleConfigPage.h"

#include <cstdio>
#include <cstring>

#include "WpsCredentialProfile.h"
#include "WpsRunDialog.h"
#include "WpsDefinitions.h"
#include "WpsPageIds.h"
#include "base/AppConfig.h"
#include "base/Globals.h"
#include "classlib/CDialog.h"
#include "station/TextFormat.h"

namespace {
constexpr char kSection[] = "WLanAvailableNetworkPage";
constexpr int kIconAdhoc = 138, kIconInfrastructure = 139, kIconLinked = 140;

const char* ModeText(uint32_t phyType)
{
    switch (phyType) {
    case 1:
        return "B";
    case 2:
        return "G";
    case 3:
        return "A";
    default:
        return "";
    }
}
} // namespace

BEGIN_MESSAGE_MAP(CWLanSimpleConfigPage, CPropertyViewPage)
    ON_BN_CLICKED(IDC_SC_START, OnStart)
    ON_BN_CLICKED(IDC_SC_STOP, OnStop)
    ON_BN_CLICKED(IDC_SC_GET_PIN, OnGetPin)
    ON_BN_CLICKED(IDC_SC_PBC, OnPbc)
    ON_BN_CLICKED(IDC_SC_REFRESH, OnRefresh)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CWLanSimpleConfigPage::CWLanSimpleConfigPage() : CPropertyViewPage(static_cast<UINT>(IDD), 0)
{
    std::memset(m_Records, 0, sizeof m_Records);
}

BOOL CWLanSimpleConfigPage::OnInitDialog()
{
    CPropertyViewPage::OnInitDialog();
    m_List.SubclassDlgItem(IDC_SC_LIST, this);
    m_Images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 3);
    const HINSTANCE module = ::GetModuleHandleA(nullptr);
    // The order fixes the image indexes: 0 ad hoc, 1 infrastructure, 2 linked. OnRefresh uses 0
    // and 1 directly as row images.
    for (int icon : {kIconAdhoc, kIconInfrastructure, kIconLinked})
        m_Images.Add(static_cast<HICON>(
            ::LoadImageA(module, MAKEINTRESOURCEA(icon), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR | LR_SHARED)));
    // Image 2 becomes overlay 1, the number OnRefresh passes to INDEXTOOVERLAYMASK, so the link
    // mark is drawn over the network's own icon.
    ImageList_SetOverlayImage(m_Images, 2, 1);
    m_List.SetImageList(&m_Images, LVSIL_SMALL);
    struct Column {
        const char* key;
        const char* text;
        int format, width;
    } const columns[] = {{"SSID", "SSID", LVCFMT_LEFT, 135},
                         {"Channel", "Channel", LVCFMT_RIGHT, 70},
                         {"Encryption", "Encryption", LVCFMT_LEFT, 75},
                         {"NetworkAuthentication", "Network Authentication", LVCFMT_LEFT, 150},
                         {"Signal", "Signal", LVCFMT_RIGHT, 70},
                         {"Type", "Type", LVCFMT_LEFT, 90},
                         {"BSSID", "BSSID", LVCFMT_LEFT, 120},
                         {"SupportedRate", "Supported Rate(s)", LVCFMT_LEFT, 300},
                         {"Mode", "Mode", LVCFMT_LEFT, 55}};
    int index = 0;
    // The position in the table is the column number, and OnRefresh fills columns 1 to 8 by
    // number; a reordered table needs the same change there.
    for (const Column& c : columns) m_List.InsertColumn(index++, ReadStringIni(kSection, c.key, c.text), c.format, c.width);
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    LoadSurveyTexts();
    m_Texts = g_SurveyTexts;
    return TRUE;
}

void CWLanSimpleConfigPage::OnOK()
{
    CDialog::OnOK();
}

void CWLanSimpleConfigPage::OnCancel()
{
    CDialog::OnCancel();
}

void CWLanSimpleConfigPage::OnStart()
{
    // Get PIN and PBC do without this call; Start makes it before its method is announced.
    ZX_WS2_init(nullptr, nullptr);
    AnnounceWpsMethod(WPS_METHOD_PIN_SELECTED_AP, false);
    ShowPinOrStartPoll("fail", true);
}

void CWLanSimpleConfigPage::OnGetPin()
{
    AnnounceWpsMethod(WPS_METHOD_PIN, true);
    ShowPinOrStartPoll("fail", true);
}

void CWLanSimpleConfigPage::OnPbc()
{
    AnnounceWpsMethod(WPS_METHOD_PBC, true);
    ShowPinOrStartPoll("PBC fail", false);
}

void CWLanSimpleConfigPage::ShowPinOrStartPoll(const char* failText, bool showPin)
{
    char pin[kWpsPinLength + 1] = {};
    // Just the low byte of the answer counts, so 0x100 is taken as a failure. A failure starts no
    // poll, but one that already runs goes on.
    if (!(ZX_GetPIN_WS2(pin) & 0xFF)) {
        SetDlgItemText(IDC_SC_PIN, failText);
        return;
    }
    pin[kWpsPinLength] = '\0';
    // The push-button run asks for the PIN too, but merely as a test that the library answers; the
    // PIN itself is not shown.
    if (showPin) SetDlgItemText(IDC_SC_PIN, pin);
    StartPoll();
}

void CWLanSimpleConfigPage::StartPoll()
{
    // Without this reset a second run would never be polled once an earlier one had stored its
    // credential. Setting the same timer id again replaces the running timer instead of adding
    // one.
    m_bCredentialLatch = false;
    SetTimer(IDT_WPS_CONNECT_POLL, kWpsConnectPollMs);
}

void CWLanSimpleConfigPage::OnStop()
{
    // The poll goes on: a run started elsewhere may still hand over its credential.
    ZX_WS2_stop();
    g_bDoing_WPS = 0;
}

void CWLanSimpleConfigPage::OnTimer(UINT_PTR id)
{
    if (id != IDT_WPS_CONNECT_POLL || m_bCredentialLatch) return;
    WpsCredential credential;
    std::memset(&credential, 0, sizeof credential);
    char apName[33] = {};
    int status = 0;
    if ((ZX_WSC_Connect(&credential, &status, apName) & 0xFF) == 1) {
        // The latch goes up before the profile is stored and the timer killed, so a tick
        // dispatched in between returns at the top and does not store twice.
        m_bCredentialLatch = true;
        char ssid[sizeof credential.ssid] = {};
        // Copying at most one byte less than the field leaves the last zero of the buffer as
        // terminator.
        std::memcpy(ssid, credential.ssid, strnlen(credential.ssid, sizeof credential.ssid - 1));
        SetDlgItemText(IDC_SC_COUNTER, ssid);
        SaveWpsCredentialAsProfile(credential, WpsCredentialVariant::SimpleConfig, m_hWnd);
        // SecureZeroMemory is not optimised away, as a plain memset of a local about to leave
        // scope may be.
        SecureZeroMemory(&credential, sizeof credential);
        KillTimer(IDT_WPS_CONNECT_POLL);
        return;
    }
    ++m_nPollCount;
    char text[16];
    std::snprintf(text, sizeof text, "%d", m_nPollCount);
    // The same field shows the count of unsuccessful polls and, after success, the network's name.
    SetDlgItemText(IDC_SC_COUNTER, text);
}

int CWLanSimpleConfigPage::FindLinkedNetwork(int count) const
{
    int state = 0, type = -1;
    char ssid[33] = {};
    unsigned char bssid[6] = {};
    ZX_GetStatusLinkInfo(&state, &type, ssid, bssid);
    ssid[32] = '\0';
    return FindLinkedSurveyRecord(m_Records, count, type, ssid, bssid, true);
}

void CWLanSimpleConfigPage::OnRefresh()
{
    m_List.DeleteAllItems();
    m_List.SendMessage(LVM_SETHOTITEM, static_cast<WPARAM>(-1), 0);
    m_List.InsertItem(0, m_Texts.waitForSearching, -1);
    // The survey call below runs on this thread and no paint message is handled until it returns,
    // so the waiting text must be drawn now.
    m_List.UpdateWindow();
    const int count = ClampSurveyCount(ZX_SiteSurvey_WS2(m_Records, 0));
    m_List.DeleteAllItems();
    // The bounds are inclusive: 5 records are sorted from 0 to 4. Sorting has to come before
    // FindLinkedNetwork, whose index would otherwise point to another record.
    if (count > 1) SortSurveyList(m_Records, 0, count - 1);
    const int linked = FindLinkedNetwork(count);
    for (int i = 0; i < count; ++i) {
        const SiteSurveyRecord& r = m_Records[i];
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
        item.iItem = i;
        const CString ssid = SurveySsid(r);
        // The item points into the buffer of the string, so ssid must live until InsertItem has
        // run.
        item.pszText = const_cast<char*>(static_cast<const char*>(ssid));
        item.iImage = r.bssType == 0 ? 0 : 1;
        if (i == linked) {
            item.state = INDEXTOOVERLAYMASK(1);
            item.stateMask = LVIS_OVERLAYMASK;
        }
        const int row = m_List.InsertItem(&item);
        // One buffer serves the channel, the signal and the rates, and is sized for the rates.
        char text[kSupportedRatesTextSize];
        std::snprintf(text, sizeof text, "%d", r.channel);
        m_List.SetItemText(row, 1, text);
        CString encryption, authentication;
        SurveySecurityColumns(r, m_Texts, encryption, authentication);
        m_List.SetItemText(row, 2, encryption);
        m_List.SetItemText(row, 3, authentication);
        std::snprintf(text, sizeof text, "%d%%", r.signal);
        m_List.SetItemText(row, 4, text);
        m_List.SetItemText(row, 5, r.bssType != 0 ? m_Texts.infrastructure : m_Texts.ibss);
        char mac[kMacTextSize];
        MacToString(r.bssid, mac);
        m_List.SetItemText(row, 6, mac);
        m_List.SetItemText(row, 7, FormatSupportedRates(r.rates, r.rateCount, text, sizeof text));
        m_List.SetItemText(row, 8, ModeText(r.phyType));
        if (i == linked) m_List.SendMessage(LVM_SETHOTITEM, static_cast<WPARAM>(row), 0);
    }
}
