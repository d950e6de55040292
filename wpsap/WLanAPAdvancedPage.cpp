/*
 * Edits the access point's beacon interval, DTIM period, preamble, rate, authentication type and
 * WMM boxes, moving values between the controls, m_settings with the registry behind it, and the
 * driver. LoadStoredSettings brings registry values to the controls, and SaveStoredSettings takes
 * them back. OnApply checks the two number boxes, saves, programs the driver and relinks. Refresh
 * shows the driver's values; while g_bAdvancedSettingsLoaded is clear it then loads the stored
 * values over them and applies those, so the load has to come before that apply.
 */
#include "WLanAPAdvancedPage.h"

#include <cstdio>

#include "base/AppConfig.h"
#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "classlib/CWinApp.h"
#include "classlib/Clock.h"
#include "sim/include/ZxlLib.h"
#include "station/QosEnableRule.h"
#include "station/LinkThread.h"
#include "station/SoftApProfiles.h"
#include "wpsap/ApAdvancedRules.h"
#include "wpsap/WpsMessageBox.h"

IMPLEMENT_DYNCREATE(CWLanAPAdvancedPage, CPropertyViewPage)

BEGIN_MESSAGE_MAP(CWLanAPAdvancedPage, CPropertyViewPage)
    ON_BN_CLICKED(IDC_APADV_APPLY, OnApply)
    ON_BN_CLICKED(IDC_APADV_DEFAULTS, OnSetDefaults)
    ON_BN_CLICKED(IDC_APADV_QOS, OnQosEnable)
END_MESSAGE_MAP()

namespace {

const char kSection[] = "WLanAPAdvancedPage";
const char kApModeProfileName[] = "Access Point Mode";
constexpr DWORD kStoredTextSize = 100;
constexpr DWORD kAdapterOffMs = 100;
constexpr DWORD kAdapterOnMs = 250;
const char* const kRateTexts[] = {"1 Mbps", "2 Mbp", "5.5 Mbps", "11 Mbps"};
const int kWmmControls[] = {IDC_APADV_WMM_GROUP, IDC_APADV_QOS, IDC_APADV_APSD};

CString StoredText(const char* valueName)
{
    // The buffer starts zeroed, so a read that writes nothing gives an empty text, which
    // StoredNumber takes as no stored value.
    char text[kStoredTextSize] = {};
    DWORD size = sizeof text;
    ReadAppRegString(kAppRegKey, valueName, text, &size);
    return CString(text);
}

// A stored number replaces the value only when it is a number in range; anything else gives
// the default, so that a bad stored value never reaches the driver.
int StoredNumber(const char* valueName, int low, int high, int current, int fallback)
{
    const CString text = StoredText(valueName);
    // An empty text keeps what the page already holds; only a text that fails the check falls to
    // the default. With limits 1 to 255, a stored 300 gives the fallback, while no stored text
    // gives current.
    if (text.IsEmpty()) return current;
    int value = 0;
    if (ParseNumberInRange(text, low, high, &value)) return value;
    DbgLogValue("Stored access-point setting not usable, default taken", valueName);
    return fallback;
}

void StoreNumber(const char* valueName, int value)
{
    // The longest 32-bit number, -2147483648, takes 11 characters and the end mark, so 16 bytes
    // hold every value.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    WriteAppRegString(kAppRegKey, valueName, text);
}

// The callers use the result at once without a null test, so an id passed here must be a combo box
// of this page's dialog.
CComboBox* Combo(CWnd& page, int id) { return static_cast<CComboBox*>(page.GetDlgItem(id)); }

// The settings' preamble default (2) is no item of the list: such a value leaves the shown
// selection alone instead of clearing it.
void SelectIfItem(CWnd& page, int id, int item)
{
    CComboBox* list = Combo(page, id);
    if (item >= 0 && item < list->GetCount()) list->SetCurSel(item);
}

} // namespace

CWLanAPAdvancedPage::CWLanAPAdvancedPage() : CPropertyViewPage(static_cast<UINT>(IDD), 0) {}

BOOL CWLanAPAdvancedPage::OnInitDialog()
{
    CPropertyViewPage::OnInitDialog();
    SetDlgItemText(IDC_APADV_GENERAL, ReadStringIni(kSection, "General", "General:"));
    SetDlgItemText(IDC_APADV_BEACON_LABEL, ReadStringIni(kSection, "BeaconInterval", "Beacon Interval:"));
    SetDlgItemText(IDC_APADV_PREAMBLE_LABEL, ReadStringIni(kSection, "PreambleMode", "Preamble Mode:"));
    SetDlgItemText(IDC_APADV_AUTH_LABEL,
                   ReadStringIni(kSection, "AcceptAuthenticationType", "Accept Authentication Type:"));
    SetDlgItemText(IDC_APADV_WMM_GROUP, ReadStringIni("WLanAdvancedPage", "WMM_Parameter", "WMM Parameter"));
    SetDlgItemText(IDC_APADV_QOS, ReadStringIni("WLanAdvancedPage", "QoS_Enable", "QoS Enable"));
    SetDlgItemText(IDC_APADV_APSD, ReadStringIni("WLanAdvancedPage", "APSD_Enable", "Power Save (APSD) Enable"));
    SetDlgItemText(IDC_APADV_DEFAULTS, ReadStringIni(kSection, "SetDefaults", "Set Defaults"));
    SetDlgItemText(IDC_APADV_APPLY, ReadStringIni(kSection, "Apply", "Apply"));

    // The order of the items is a contract: the selected index itself is stored in the registry
    // and turned into driver values, so an item moved or inserted would change the meaning of
    // values already saved.
    CComboBox* preamble = Combo(*this, IDC_APADV_PREAMBLE);
    preamble->AddString(ReadStringIni(kSection, "Long", "Long"));
    preamble->AddString(ReadStringIni(kSection, "Short", "Short"));
    CComboBox* rate = Combo(*this, IDC_APADV_RATE);
    // Auto is item 0 and the four texts follow as items 1 to 4, so a stored DataRate of 3 selects
    // "5.5 Mbps".
    rate->AddString(ReadStringIni(kSection, "Auto", "Auto"));
    for (const char* text : kRateTexts) rate->AddString(text);
    CComboBox* auth = Combo(*this, IDC_APADV_AUTH);
    auth->AddString(ReadStringIni(kSection, "OpenSystem", "Open System"));
    auth->AddString(ReadStringIni(kSection, "SharedKey", "Shared Key"));
    auth->AddString(ReadStringIni(kSection, "Both", "Both"));

    // Must be set before LoadStoredSettings, which tests it and clears it when the driver gives no
    // WMM answer. Nothing in this class sets it again until the dialog is built anew.
    g_bShowWmm = ReadUIConfig("WMM_SHOW") == "1" ? 1 : 0;
    ShowWmmGroup(g_bShowWmm != 0);
    LoadStoredSettings();
    return TRUE;
}

BOOL CWLanAPAdvancedPage::OnSetActive()
{
    CPropertyViewPage::OnSetActive();
    // The stored values go in first, so they stay visible when Refresh returns early on a busy
    // flag; otherwise Refresh puts the driver's values over them. OnQosEnable comes last because
    // it works on the boxes as the load left them.
    LoadStoredSettings();
    Refresh(TRUE);
    OnQosEnable();
    return TRUE;
}

void CWLanAPAdvancedPage::ShowWmmGroup(bool show)
{
    for (int id : kWmmControls)
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CWLanAPAdvancedPage::Refresh(BOOL forced)
{
    if (!m_hWnd) return;
    if (g_bLinkThreadBusy || g_bUIBusy || g_bLinkStateFour || bIsUnplug) return;
    // A forced refresh skips only this test. The busy, link-state and unplugged tests above stop
    // it as well.
    if (!forced && g_bAdvancedSettingsLoaded) return;

    ProfileRecord apProfile = {};
    GetDefaultApProfile(&apProfile);
    SetDlgItemInt(IDC_APADV_BEACON, static_cast<UINT>(ZX_GetBeaconInterval()), TRUE);
    SetDlgItemInt(IDC_APADV_DTIM, static_cast<UINT>(ZX_GetDTIMPeriod()), TRUE);

    CComboBox* preamble = Combo(*this, IDC_APADV_PREAMBLE);
    // The current selection goes in with the driver's mode, and a negative answer leaves the list
    // as it stands.
    const int preambleItem = PreambleItemFromDriver(ZX_GetPreambleMode(), preamble->GetCurSel());
    if (preambleItem >= 0) preamble->SetCurSel(preambleItem);

    int automatic = 0, r1 = 0, r2 = 0, r5_5 = 0, r11 = 0;
    ZX_GetRates(&automatic, &r1, &r2, &r5_5, &r11);
    CComboBox* rate = Combo(*this, IDC_APADV_RATE);
    const int rateItem = RateItemFromDriver(automatic, r1, r2, r5_5, r11, rate->GetCurSel());
    if (rateItem >= 0) rate->SetCurSel(rateItem);

    // Bits 1 and 2 of dwFlags are taken as the item index: flags of 4 give (4 >> 1) & 3 = 2, the
    // item "Both".
    Combo(*this, IDC_APADV_AUTH)->SetCurSel(static_cast<int>((apProfile.dwFlags >> 1) & 3));

    if (!g_bAdvancedSettingsLoaded) {
        // OnApply reads the controls and not m_settings, so the stored values must replace the
        // driver values shown above before it runs. The flag is set whatever OnApply answers, so a
        // refused value does not bring its warning back with each timer refresh.
        LoadStoredSettings();
        OnApply();
        g_bAdvancedSettingsLoaded = 1;
    }
}

void CWLanAPAdvancedPage::LoadStoredSettings()
{
    CWLanAPAdvancedPageSettings& ap = m_settings.m_ap;
    // A fresh object supplies the fallbacks, because m_ap may already hold values changed by an
    // earlier load or save.
    const CWLanAPAdvancedPageSettings defaults;
    ap.nBeaconInterval = StoredNumber("BeaconInterval", kBeaconIntervalMin, kBeaconIntervalMax, ap.nBeaconInterval,
                                      defaults.nBeaconInterval);
    ap.nDTIMCount = StoredNumber("DTIMCount", kDtimPeriodMin, kDtimPeriodMax, ap.nDTIMCount, defaults.nDTIMCount);
    ap.nAuthType = StoredNumber("AuthType", 0, kAuthItemCount - 1, ap.nAuthType, defaults.nAuthType);
    ap.nPreambleMode = StoredNumber("PreambleMode", 0, kPreambleShort, ap.nPreambleMode, defaults.nPreambleMode);
    ap.nDataRate = StoredNumber("DataRate", 0, kRateItemCount - 1, ap.nDataRate, defaults.nDataRate);
    // Without a window only m_settings is filled; the rest works on controls.
    if (!m_hWnd) return;
    SetDlgItemInt(IDC_APADV_BEACON, static_cast<UINT>(ap.nBeaconInterval), TRUE);
    SetDlgItemInt(IDC_APADV_DTIM, static_cast<UINT>(ap.nDTIMCount), TRUE);
    SelectIfItem(*this, IDC_APADV_AUTH, ap.nAuthType);
    SelectIfItem(*this, IDC_APADV_PREAMBLE, ap.nPreambleMode);
    SelectIfItem(*this, IDC_APADV_RATE, ap.nDataRate);

    unsigned char qos = 0;
    int apsd = 0;
    // WMM is read from the driver and not from the registry. Clearing g_bShowWmm on a failed call
    // also keeps SaveStoredSettings and OnSetDefaults from touching WMM later.
    if (ZX_Get_WMM_QoS_APSD(&qos, &apsd) && g_bShowWmm) {
        ShowWmmGroup(true);
    } else {
        ShowWmmGroup(false);
        g_bShowWmm = 0;
    }
    CheckDlgButton(IDC_APADV_QOS, qos != 0 ? BST_CHECKED : BST_UNCHECKED);
    // Power save shows only together with QoS and with at least one of the low three bits set:
    // apsd 4 gives 4 & 7 = 4, checked, while apsd 8 gives 0, unchecked.
    CheckDlgButton(IDC_APADV_APSD, qos != 0 && (apsd & 7) != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void CWLanAPAdvancedPage::SaveStoredSettings()
{
    CWLanAPAdvancedPageSettings& ap = m_settings.m_ap;
    CString beacon, dtim;
    GetDlgItemText(IDC_APADV_BEACON, beacon);
    GetDlgItemText(IDC_APADV_DTIM, dtim);
    // The answers are not tested here and the raw texts are stored below, so a caller must first
    // have passed both boxes through ReadRangedEdit, as OnApply does.
    ParseNumberInRange(beacon, kBeaconIntervalMin, kBeaconIntervalMax, &ap.nBeaconInterval);
    ParseNumberInRange(dtim, kDtimPeriodMin, kDtimPeriodMax, &ap.nDTIMCount);
    WriteAppRegString(kAppRegKey, "BeaconInterval", beacon);
    WriteAppRegString(kAppRegKey, "DTIMCount", dtim);

    CComboBox* auth = Combo(*this, IDC_APADV_AUTH);
    // A list without a selection answers -1, which must not replace the value held so far; that
    // value is then stored again.
    if (auth->GetCount() > 1 && auth->GetCurSel() >= 0) ap.nAuthType = auth->GetCurSel();
    CComboBox* preamble = Combo(*this, IDC_APADV_PREAMBLE);
    if (preamble->GetCount() > 1 && preamble->GetCurSel() >= 0) ap.nPreambleMode = preamble->GetCurSel();
    const int rate = Combo(*this, IDC_APADV_RATE)->GetCurSel();
    if (rate >= 0) ap.nDataRate = rate;
    StoreNumber("AuthType", ap.nAuthType);
    StoreNumber("PreambleMode", ap.nPreambleMode);
    StoreNumber("DataRate", ap.nDataRate);

    const WmmState wanted = WmmFromBoxes(IsDlgButtonChecked(IDC_APADV_QOS) == BST_CHECKED,
                                         IsDlgButtonChecked(IDC_APADV_APSD) == BST_CHECKED);
    unsigned char qos = 0;
    int apsd = 0;
    // The adapter restarts only when the driver answers, the group is in use, the boxes differ
    // from the driver's state and the driver accepts the change. An Apply that alters only the
    // beacon interval therefore causes no restart.
    if (ZX_Get_WMM_QoS_APSD(&qos, &apsd) && g_bShowWmm && WmmDiffers(qos, apsd, wanted)) {
        if (ZX_Set_WMM_QoS_APSD(wanted.qos ? 1 : 0, wanted.apsd)) RestartAdapter();
    }
}

// The driver takes a WMM change only with an adapter restart.
void CWLanAPAdvancedPage::RestartAdapter()
{
    const char* guid = ZX_GetNicGuid();
    // The GUID is copied before the adapter goes off, so both state changes name the same adapter.
    // A null GUID becomes an empty name.
    std::snprintf(g_szAdapterName, sizeof g_szAdapterName, "%s", guid ? guid : "");
    ZX_NicChangeState(g_szAdapterName, 0);
    // The two waits hold the calling thread for 100 + 250 = 350 ms in all.
    kva::ClockSleep(kAdapterOffMs);
    ZX_NicChangeState(g_szAdapterName, 1);
    kva::ClockSleep(kAdapterOnMs);
}

bool CWLanAPAdvancedPage::ReadRangedEdit(int id, int low, int high, int* value)
{
    char text[kStoredTextSize + 1] = {};
    // The buffer takes 100 characters and the end mark; a longer entry is cut before it is
    // checked.
    GetDlgItemText(id, text, sizeof text);
    return ParseNumberInRange(text, low, high, value);
}

void CWLanAPAdvancedPage::WarnOutOfRange(const char* titleKey, const char* titleDefault, const char* valueKey,
                                         const char* valueDefault)
{
    const CString title = ReadStringIni("MessageBox", titleKey, titleDefault);
    const CString text = ReadStringIni("MessageBox", valueKey, valueDefault);
    CWnd* owner = AfxGetMainWnd();
    ShowWpsMessageBox(owner ? owner->m_hWnd : nullptr, text, title, MB_ICONWARNING);
}

BOOL CWLanAPAdvancedPage::OnApply()
{
    if (!m_hWnd) return FALSE;
    // Tested before anything is stored: a refused value must not come back with its box
    // after every adapter start.
    int beacon = 0;
    if (!ReadRangedEdit(IDC_APADV_BEACON, kBeaconIntervalMin, kBeaconIntervalMax, &beacon)) {
        WarnOutOfRange("Msg1_Title", "Beacon interval value should between 20 and 1000", "Msg1_Value",
                       "Beacon Interval Value Error");
        return FALSE;
    }
    int dtim = 0;
    if (!ReadRangedEdit(IDC_APADV_DTIM, kDtimPeriodMin, kDtimPeriodMax, &dtim)) {
        WarnOutOfRange("Msg2_Title", "DTIM period value should between 1 and 255", "Msg2_Value",
                       "DTIM period Value Error");
        return FALSE;
    }
    // Saving can restart the adapter, so it comes before the driver calls below; in the other
    // order they would go to an adapter about to be switched off.
    SaveStoredSettings();
    ZX_SetBeaconInterval(beacon);
    ZX_SetDTIMPeriod(dtim);

    const int preamble = Combo(*this, IDC_APADV_PREAMBLE)->GetCurSel();
    // With nothing selected the driver keeps its present preamble.
    if (preamble >= 0) {
        ZX_SetPreambleMode(PreambleModeForSelection(preamble));
        m_settings.m_ap.nPreambleMode = preamble;
    }
    const RateFlags rates = RateFlagsForItem(Combo(*this, IDC_APADV_RATE)->GetCurSel());
    ZX_SetRates(rates.automatic, rates.r1, rates.r2, rates.r5_5, rates.r11);
    OnQosEnable();

    // With the radio off the values are still stored and programmed, and only the link is left
    // out; the answer is TRUE either way.
    if (!g_bHwRadioOff && !g_bRadioOff) {
        ProfileRecord apProfile = {};
        GetDefaultApProfile(&apProfile);
        StartLinkProfile(&apProfile, 1, kApModeProfileName);
    }
    return TRUE;
}

void CWLanAPAdvancedPage::OnSetDefaults()
{
    // Changes the controls alone. Nothing is stored or sent to the driver until OnApply runs.
    SetDlgItemText(IDC_APADV_BEACON, "100");
    SetDlgItemText(IDC_APADV_DTIM, "3");
    Combo(*this, IDC_APADV_PREAMBLE)->SetCurSel(kPreambleShort);
    Combo(*this, IDC_APADV_RATE)->SetCurSel(kRateAuto);
    Combo(*this, IDC_APADV_AUTH)->SetCurSel(kAuthItemCount - 1);
    if (g_bShowWmm) {
        CheckDlgButton(IDC_APADV_QOS, BST_UNCHECKED);
        CheckDlgButton(IDC_APADV_APSD, BST_UNCHECKED);
    }
    OnQosEnable();
}

// The leading :: is needed: inside the class the member hides the free function of the same name.
void CWLanAPAdvancedPage::OnQosEnable() { ::OnQosEnable(m_hWnd); }
