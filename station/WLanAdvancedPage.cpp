/*
 * Shows a station's radio settings and sends the edited ones to the driver. OnInitDialog fills the
 * lists, sets defaults and then lays stored values over them; OnSetActive reloads the settings and
 * forces RefreshSettings, which brings controls and driver together. OnApplySettings sends the
 * controls' values, waits for the driver and relinks the default profile if something changed. The
 * flag g_bRegionDomainMode decides whether a region row or a channel plan position governs the
 * plan, and the plan list keeps a selection even while it is hidden.
 */
#include "station/WLanAdvancedPage.h"

#include <cstdlib>
#include <vector>

#include "base/AppConfig.h"
#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "classlib/CDataExchange.h"
#include "classlib/Clock.h"
#include "classlib/MessageBox.h"
#include "classlib/SaveFileDialog.h"
#include "sim/include/ZxlLib.h"
#include "station/DefaultProfileLink.h"
#include "station/QosEnableRule.h"
#include "station/RadioSettingTables.h"
#include "station/WirelessModeChoice.h"

IMPLEMENT_DYNCREATE(CWLanAdvancedPage, CPropertyViewPage)

BEGIN_MESSAGE_MAP(CWLanAdvancedPage, CPropertyViewPage)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_ADV_FRAG_SLIDER, OnFragmentSliderDraw)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_ADV_RTS_SLIDER, OnRtsSliderDraw)
    ON_EN_KILLFOCUS(IDC_ADV_FRAG_EDIT, OnFragmentEditKillFocus)
    ON_EN_KILLFOCUS(IDC_ADV_RTS_EDIT, OnRtsEditKillFocus)
    ON_BN_CLICKED(IDC_ADV_SET_DEFAULTS, OnSetDefaults)
    ON_BN_CLICKED(IDC_ADV_APPLY, OnApplySettings)
    ON_BN_CLICKED(IDC_ADV_SAVE_LOG, OnSaveLog)
    ON_BN_CLICKED(IDC_ADV_WAKE_UP, OnWakeUp)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_ADV_MAC_BYTE1, IDC_ADV_MAC_BYTE6, OnMacByteChange)
    ON_CBN_SELCHANGE(IDC_ADV_REGION, OnRegionDomainChange)
    ON_BN_CLICKED(IDC_ADV_QOS_ENABLE, OnQosClicked)
END_MESSAGE_MAP()

BYTE g_bRegionDomainMode = 0;
// A row of the region list, not a plan code; RegionPlanCode translates it.
int g_nRegionCountry = 2;
// The list position last selected by a rebuild or applied by the user. ApplyWirelessMode compares
// with it to report a change; -1 means no list has been built yet.
int g_nWirelessModeItem = -1;
// List position by mode code, the inverse of m_nItemCode; -1 marks a code that has not been
// listed.
int g_nModeItemPos[kWirelessModeCodeCount] = {-1, -1, -1, -1, -1, -1, -1};
int g_nAppliedWirelessMode = 0;

namespace {

const char kSection[] = "WLanAdvancedPage";
const char kApSection[] = "WLanAPAdvancedPage";
const char kRegionBoxTitle[] = "Region Domain Selection";
constexpr DWORD kApplySettleMs = 1000;

struct LabelText {
    int id;
    const char* key;
    const char* defaultText;
};

const LabelText kLabels[] = {
    {IDC_ADV_POWERSAVE_GROUP, "PowerSave", "Power Save"},
    {IDC_ADV_POWERSAVE_NONE, "None", "None"},
    {IDC_ADV_POWERSAVE_MIN, "Min", "Min"},
    {IDC_ADV_POWERSAVE_MAX, "Max", "Max"},
    {IDC_ADV_TURBO_GROUP, "TurboMode", "Turbo Mode"},
    {IDC_ADV_TURBO_OFF, "TB_OFF", "OFF"},
    {IDC_ADV_TURBO_ON, "TB_ON", "ON"},
    {IDC_ADV_TURBO_AUTO, "TB_AUTO", "AUTO"},
    {IDC_ADV_WIRELESS_MODE_LABEL, "WirelessMode", "Wireless Mode:"},
    {IDC_ADV_PREAMBLE_LABEL, "PreambleMode", "Preamble Mode:"},
    {IDC_ADV_CHANNEL_PLAN_LABEL, "Channel_Plan", "Channel Plan:"},
    {IDC_ADV_DATA_RATE_LABEL, "DATA_RATE", "Data Rate:"},
    {IDC_ADV_FRAG_LABEL, "FragmentThreshold", "Fragment Threshold:"},
    {IDC_ADV_RTS_LABEL, "RTSThreshold", "RTS Threshold:"},
    {IDC_ADV_WOL_GROUP, "WOL_BOX", "WOL"},
    {IDC_ADV_WOL_TEXT, "WOL_TEXT1", "Please Input MAC Address:"},
    {IDC_ADV_WAKE_UP, "BUTTON_WOL", "Wake Up"},
    {IDC_ADV_XLINK_GROUP, "PSP_XLink_Mode", "PSP XLink Mode"},
    {IDC_ADV_XLINK_ENABLE, "XLink_Enable", "XLink Enable"},
    {IDC_ADV_WMM_GROUP, "WMM_Parameter", "WMM Parameter"},
    {IDC_ADV_QOS_ENABLE, "QoS_Enable", "QoS Enable"},
    {IDC_ADV_APSD_ENABLE, "APSD_Enable", "Power Save (APSD) Enable"},
    {IDC_ADV_SET_DEFAULTS, "SET_DEFAULTS", "Set Defaults"},
    {IDC_ADV_APPLY, "APPLY", "Apply"},
};

const int kWolControls[] = {IDC_ADV_WOL_GROUP, IDC_ADV_WOL_TEXT, IDC_ADV_WAKE_UP, 11126, 11127, 11128, 11129,
                            11130,             11131,            1137,            1138,  1139,  1140,  1141};
const int kWmmControls[] = {IDC_ADV_WMM_GROUP, IDC_ADV_QOS_ENABLE, IDC_ADV_APSD_ENABLE};

// A stored registry number; found is false while the value is absent (empty).
int StoredNumber(const char* name, bool* found)
{
    // Numbers are stored as text, so an empty text means absent while "0" is a real stored zero.
    // Text that does not start with a number also counts as found and reads as 0.
    const CString text = ReadAppRegText(name);
    *found = !text.IsEmpty();
    return *found ? std::atoi(text) : 0;
}

void WriteNumber(const char* name, int value)
{
    char text[16];
    wsprintfA(text, "%d", value);
    WriteAppRegString(kAppRegKey, name, text);
}

// The first of two stored values that is present.
int StoredNumberOr(const char* name, const char* fallbackName, bool* found)
{
    // When both values are absent the result is 0 and found is false, so callers must test found
    // before using the number.
    const int value = StoredNumber(name, found);
    return *found ? value : StoredNumber(fallbackName, found);
}

void CloseRegionWarning()
{
    // Posted rather than sent, so the caller does not wait for the box to handle the close.
    if (HWND box = ::FindWindowA(nullptr, kRegionBoxTitle)) ::PostMessageA(box, WM_CLOSE, 0, 0);
}

} // namespace

CWLanAdvancedPage::CWLanAdvancedPage() : CPropertyViewPage(static_cast<UINT>(IDD), 0)
{
    // -1 marks a list position without a mode; ApplyWirelessMode refuses to apply such a position.
    for (int& code : m_nItemCode) code = -1;
}

CWLanAdvancedPage::~CWLanAdvancedPage() { CloseRegionWarning(); }

void CWLanAdvancedPage::DoDataExchange(CDataExchange* dx)
{
    CPropertyViewPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_ADV_REGION, m_RegionList);
    // The MAC boxes must have consecutive control ids, because OnMacByteChange turns an id back
    // into an index by subtraction.
    for (int i = 0; i < kMacByteCount; ++i) DDX_Control(dx, IDC_ADV_MAC_BYTE1 + i, m_MacByte[i]);
    DDX_Control(dx, IDC_ADV_DATA_RATE_LABEL, m_DataRateLabel);
    DDX_Control(dx, IDC_ADV_DATA_RATE, m_DataRateList);
    DDX_Control(dx, IDC_ADV_RTS_SLIDER, m_RtsSlider);
    DDX_Control(dx, IDC_ADV_FRAG_SLIDER, m_FragSlider);
    DDX_Control(dx, IDC_ADV_RTS_EDIT, m_RtsEdit);
    DDX_Control(dx, IDC_ADV_FRAG_EDIT, m_FragEdit);
    DDX_Control(dx, IDC_ADV_CHANNEL_PLAN, m_ChannelPlanList);
    DDX_Control(dx, IDC_ADV_PREAMBLE, m_PreambleList);
    DDX_Control(dx, IDC_ADV_WIRELESS_MODE, m_WirelessModeList);
}

void CWLanAdvancedPage::ReadFeatureSwitches()
{
    char iniPath[kIniPathSize];
    const CString country(ReadIniString(CopyIniPath(iniPath, g_strUIConfigIni), "Country", "nCountry", ""));
    // The mere presence of a country text switches to region mode; even "0" does so, since the
    // value is not interpreted.
    g_bRegionDomainMode = country.IsEmpty() ? 0 : 1;
    g_bShowWmm = 1;
}

void CWLanAdvancedPage::ShowControls(const int* ids, size_t count, bool show)
{
    for (size_t i = 0; i < count; ++i)
        if (HWND control = ::GetDlgItem(m_hWnd, ids[i])) ::ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

void CWLanAdvancedPage::SetTexts()
{
    for (const LabelText& label : kLabels) SetDlgItemText(label.id, ReadStringIni(kSection, label.key, label.defaultText));
}

// The order of the rows is a contract with the code that uses positions: preamble 0, 1, 2 is Long,
// Short, Auto; data rate 0 is Auto, followed by the four fixed rates; a region row is the index
// into g_RegulatoryNames. Reordering a list here changes what a selection means elsewhere.
void CWLanAdvancedPage::FillLists()
{
    const CString autoText = ReadStringIni(kApSection, "Auto", "Auto");
    m_PreambleList.ResetContent();
    m_PreambleList.AddString(ReadStringIni(kApSection, "Long", "Long"));
    m_PreambleList.AddString(ReadStringIni(kApSection, "Short", "Short"));
    m_PreambleList.AddString(autoText);
    m_ChannelPlanList.ResetContent();
    for (int p = 0; p < kChannelPlanCount; ++p) m_ChannelPlanList.AddString(ChannelPlanName(p));
    m_RegionList.ResetContent();
    for (int row = 0; row < kRegionCount; ++row) m_RegionList.AddString(g_RegulatoryNames[row]);
    m_DataRateList.ResetContent();
    m_DataRateList.AddString(autoText);
    for (const char* rate : {"1 Mbps", "2 Mbps", "5.5 Mbps", "11 Mbps"}) m_DataRateList.AddString(rate);
}

BOOL CWLanAdvancedPage::OnInitDialog()
{
    // Must come first: the members used below have to be attached to their controls before they
    // can be filled.
    CPropertyViewPage::OnInitDialog();
    ReadFeatureSwitches();
    SetTexts();
    FillLists();
    m_FragSlider.SetRange(kFragThresholdMin, kThresholdMax);
    m_FragSlider.SetTicFreq(218);
    m_RtsSlider.SetRange(kRtsThresholdMin, kThresholdMax);
    m_RtsSlider.SetTicFreq(243);
    for (CEdit& edit : m_MacByte) {
        // Two characters make one byte, and reaching that length is what moves the focus on in
        // OnMacByteChange. The "00" set here does not move it, because the handler also requires
        // the box to have the focus.
        edit.LimitText(2);
        edit.SetWindowText("00");
    }
    ShowControls(kWolControls, sizeof kWolControls / sizeof kWolControls[0], true);
    if (g_bRegionDomainMode) {
        SetDlgItemText(IDC_ADV_CHANNEL_PLAN_LABEL, "Region Domain:");
        m_ChannelPlanList.ShowWindow(SW_HIDE);
        m_RegionList.ShowWindow(SW_SHOW);
    } else {
        m_RegionList.ShowWindow(SW_HIDE);
        m_ChannelPlanList.ShowWindow(SW_SHOW);
    }
    ShowControls(kWmmControls, sizeof kWmmControls / sizeof kWmmControls[0], true);

    // Defaults go in first so that the stored values read afterwards win. The wireless mode list
    // is still unfilled at this point; RefreshSettings builds it later.
    OnSetDefaults();
    LoadSettings();

    CWLanAdvancedPageSettings& s = m_Settings.m_station;
    bool found = false;
    if (g_bRegionDomainMode) {
        // The applied region, set_nCountry, takes precedence over nCountry; with neither stored,
        // the defaults stay.
        const int stored = StoredNumberOr("set_nCountry", "nCountry", &found);
        if (found) {
            g_nRegionCountry = stored;
            SelectRegionRow(stored);
            // Taken from the global, not from the stored number, because SelectRegionRow may have
            // replaced an out-of-range row.
            s.nCountry = g_nRegionCountry;
            SaveSettings();
        }
    } else {
        const int stored = StoredNumber("set_ChannelPlan", &found);
        if (found) {
            SelectChannelPlan(stored);
            // Reading the selection back keeps the corrected position rather than the raw registry
            // number.
            s.nChannelPlan = m_ChannelPlanList.GetCurSel();
        }
    }
    return TRUE;
}

BOOL CWLanAdvancedPage::OnSetActive()
{
    CPropertyViewPage::OnSetActive();
    // Loading comes before refreshing because RefreshSettings sends the loaded preamble position
    // to the driver.
    LoadSettings();
    RefreshSettings(TRUE);
    return TRUE;
}

BOOL CWLanAdvancedPage::LoadSettings()
{
    ReadStoredSettings();
    return TRUE;
}

BOOL CWLanAdvancedPage::SaveSettings()
{
    WriteStoredSettings();
    return TRUE;
}

// Keeps the global row, the region list and the plan list in step. A row out of range is logged
// and replaced, so callers that need the row should read g_nRegionCountry afterwards.
void CWLanAdvancedPage::SelectRegionRow(int row)
{
    bool inRange = true;
    const int safe = SafeRegionRow(row, &inRange);
    if (!inRange) DbgLogNumber("Stored region row out of 0-44, default row taken", row);
    g_nRegionCountry = safe;
    m_RegionList.SetCurSel(safe);
    m_ChannelPlanList.SetCurSel(SafeChannelPlanPosition(RegionPlanCode(safe)));
}

// An unusable position is logged and replaced by a valid one; callers read the list's selection to
// learn which one was taken.
void CWLanAdvancedPage::SelectChannelPlan(int position)
{
    bool inRange = true;
    const int safe = SafeChannelPlanPosition(position, &inRange);
    if (!inRange) DbgLogNumber("Channel plan out of 0-9, Default selected", position);
    m_ChannelPlanList.SetCurSel(safe);
}

// Writes one value to both controls. A trackbar holds its position within its range, so for a
// value outside it the edit box and the slider can differ.
void CWLanAdvancedPage::SetThreshold(CEdit& edit, CSliderCtrl& slider, int value)
{
    char text[16];
    wsprintfA(text, "%d", value);
    edit.SetWindowText(text);
    slider.SetPos(value);
}

int CWLanAdvancedPage::ThresholdFromEdit(const CEdit& edit) const
{
    char text[100] = {};
    edit.GetWindowText(text, sizeof text);
    // An empty or non-numeric text gives 0, and digits followed by letters give the leading
    // number. No range is checked here; the focus handlers clamp.
    return std::atoi(text);
}

// The codes do not follow the order of the buttons: None is 0, Max is 1 and Min is 2, matching
// CheckPowerSave. With nothing checked, -1 tells OnApplySettings to leave the driver's mode alone.
int CWLanAdvancedPage::CheckedPowerSave() const
{
    if (IsDlgButtonChecked(IDC_ADV_POWERSAVE_NONE)) return 0;
    if (IsDlgButtonChecked(IDC_ADV_POWERSAVE_MAX)) return 1;
    if (IsDlgButtonChecked(IDC_ADV_POWERSAVE_MIN)) return 2;
    return -1;
}

int CWLanAdvancedPage::CheckedTurbo() const
{
    if (IsDlgButtonChecked(IDC_ADV_TURBO_OFF)) return 0;
    if (IsDlgButtonChecked(IDC_ADV_TURBO_ON)) return 1;
    if (IsDlgButtonChecked(IDC_ADV_TURBO_AUTO)) return 2;
    return -1;
}

// Each button is set or cleared explicitly, so an unknown mode leaves all three clear and
// CheckedPowerSave then returns -1.
void CWLanAdvancedPage::CheckPowerSave(int mode)
{
    CheckDlgButton(IDC_ADV_POWERSAVE_NONE, mode == 0);
    CheckDlgButton(IDC_ADV_POWERSAVE_MAX, mode == 1);
    CheckDlgButton(IDC_ADV_POWERSAVE_MIN, mode == 2);
}

void CWLanAdvancedPage::CheckTurbo(int mode)
{
    CheckDlgButton(IDC_ADV_TURBO_OFF, mode == 0);
    CheckDlgButton(IDC_ADV_TURBO_ON, mode == 1);
    CheckDlgButton(IDC_ADV_TURBO_AUTO, mode == 2);
}

// Refills the list from the modes the driver supports and records the code behind each row. If row
// 0 holds code 3, m_nItemCode[0] becomes 3 and g_nModeItemPos[3] becomes 0. Rows beyond
// kWirelessModeItemMax are dropped, as m_nItemCode has no place for them.
void CWLanAdvancedPage::RebuildWirelessModeList()
{
    m_WirelessModeList.ResetContent();
    for (int& code : m_nItemCode) code = -1;
    const int supported = ZX_GetSupportedWirelessMode();
    const int current = ZX_GetWirelessMode();
    std::vector<WirelessModeEntry> entries;
    const int selected = BuildWirelessModeEntries(supported, current, entries);
    for (size_t i = 0; i < entries.size() && i < kWirelessModeItemMax; ++i) {
        m_WirelessModeList.AddString(entries[i].text);
        m_nItemCode[i] = entries[i].code;
        if (entries[i].code >= 0 && entries[i].code < kWirelessModeCodeCount)
            g_nModeItemPos[entries[i].code] = static_cast<int>(i);
    }
    g_nWirelessModeItem = selected;
    m_WirelessModeList.SetCurSel(selected);
    // Written only while absent, so the first selection seen remains the one OnSetDefaults returns
    // to.
    if (ReadAppRegText("Def_WirelessMode").IsEmpty()) WriteNumber("Def_WirelessMode", selected);
}

void CWLanAdvancedPage::RefreshSettings(BOOL forced)
{
    // These conditions hold even for a forced refresh: the driver is not queried while the link
    // thread or the interface is busy, or before the protocol driver is initialized.
    if (g_bLinkThreadBusy || g_bUIBusy || !bProtocolDriverInitialized || g_bLinkStateFour) return;
    if (!forced && g_bAdvancedSettingsLoaded) return;
    ReadFeatureSwitches();
    CWLanAdvancedPageSettings& s = m_Settings.m_station;

    const int turbo = ZX_GetTurboMode() & 0xFF;
    // A value above 2 has no button, so the current choice stays as it is.
    if (turbo <= 2) CheckTurbo(turbo);
    CheckPowerSave(ZX_GetPowerSaveMode());

    RebuildWirelessModeList();

    // Here the setting goes to the driver, opposite to turbo and power save above, so merely
    // showing the page can change the driver's preamble mode.
    const int preamble = PreambleCodeForPosition(s.nPreambleMode);
    if (ZX_GetPreambleMode() != preamble) ZX_SetPreambleMode(preamble);

    int driverPlan = 0, channel = 0;
    ZX_GetStatusChannelInfo(&driverPlan, &channel);
    bool found = false;
    if (g_bRegionDomainMode) {
        const int row = StoredNumberOr("set_nCountry", "nCountry", &found);
        if (found) {
            SelectRegionRow(row);
            const int plan = RegionPlanCode(g_nRegionCountry);
            // The stored region overrules the driver's plan. Settings and registry are written
            // only when the two differ, so an ordinary refresh writes nothing here.
            if (driverPlan != plan) {
                ZX_SetChannelPlan(plan);
                s.nCountry = g_nRegionCountry;
                SaveSettings();
                WriteNumber("set_ChannelPlan", plan);
            }
        } else {
            // Without a stored region the driver's own plan is shown and remembered.
            SelectChannelPlan(driverPlan);
            s.nChannelPlan = m_ChannelPlanList.GetCurSel();
        }
    } else {
        const int stored = StoredNumberOr("set_ChannelPlan", "Def_ChannelPlan", &found);
        if (found) {
            SelectChannelPlan(stored);
            // The code comes from the list's selection, after any correction, so an out-of-range
            // stored number is not what reaches the driver.
            const int code = ChannelPlanCodeForPosition(m_ChannelPlanList.GetCurSel());
            if (driverPlan != code) ZX_SetChannelPlan(code);
            s.nChannelPlan = m_ChannelPlanList.GetCurSel();
        } else {
            SelectChannelPlan(driverPlan);
            s.nChannelPlan = m_ChannelPlanList.GetCurSel();
        }
    }
    // Recorded once; later refreshes do not move the default used by OnSetDefaults.
    if (ReadAppRegText("Def_ChannelPlan").IsEmpty()) WriteNumber("Def_ChannelPlan", s.nChannelPlan);

    int rates[kRateFlagCount] = {};
    ZX_GetRates(&rates[0], &rates[1], &rates[2], &rates[3], &rates[4]);
    // The position is remembered so that ApplyDataRate can tell whether the user chose another
    // rate.
    m_nRefreshedDataRate = DataRatePosition(rates, m_nRefreshedDataRate);
    m_DataRateList.SetCurSel(m_nRefreshedDataRate);

    SetThreshold(m_FragEdit, m_FragSlider, ZX_GetFragmentationThreshold());
    SetThreshold(m_RtsEdit, m_RtsSlider, ZX_GetRTSThreshold());

    if (!g_bAdvancedSettingsLoaded) {
        LoadSettings();
        // From now on only a forced call, such as the one in OnSetActive, gets past the check at
        // the top.
        g_bAdvancedSettingsLoaded = 1;
    }
}

// Puts the defaults into the controls; OnApplySettings is what sends them to the driver.
// OnInitDialog also uses it as the starting state.
void CWLanAdvancedPage::OnSetDefaults()
{
    CWLanAdvancedPageSettings& s = m_Settings.m_station;
    bool found = false;
    const int storedMode = StoredNumber("Def_WirelessMode", &found);
    bool inRange = true;
    const int modeItem = SafeListItem(found ? storedMode : 0, m_WirelessModeList.GetCount(), &inRange);
    // An empty list is normal while the dialog is being set up, so it is not logged.
    if (!inRange && m_WirelessModeList.GetCount() > 0)
        DbgLogNumber("Def_WirelessMode beyond the wireless-mode list, first item selected", storedMode);
    m_WirelessModeList.SetCurSel(modeItem);

    CheckPowerSave(0);
    // Turbo 2 is AUTO, and position 2 of the preamble list is Auto.
    CheckTurbo(2);
    m_PreambleList.SetCurSel(2);

    const int storedPlan = StoredNumber("Def_ChannelPlan", &found);
    if (g_bRegionDomainMode) {
        if (found) s.nChannelPlan = storedPlan;
        SelectChannelPlan(s.nChannelPlan);
        const int country = StoredNumber("nCountry", &found);
        if (found) s.nCountry = country;
        // SelectRegionRow also moves the plan list to the region's plan, so the default plan
        // selected above is saved and put back afterwards.
        const int plan = m_ChannelPlanList.GetCurSel();
        SelectRegionRow(s.nCountry);
        m_ChannelPlanList.SetCurSel(plan);
    } else {
        s.nChannelPlan = found ? storedPlan : kChannelPlanDefaultPosition;
        SelectChannelPlan(s.nChannelPlan);
    }

    m_DataRateList.SetCurSel(0);
    SetThreshold(m_FragEdit, m_FragSlider, kThresholdMax);
    SetThreshold(m_RtsEdit, m_RtsSlider, kThresholdMax);

    CheckDlgButton(IDC_ADV_XLINK_ENABLE, BST_UNCHECKED);
    CheckDlgButton(IDC_ADV_QOS_ENABLE, BST_UNCHECKED);
    CheckDlgButton(IDC_ADV_APSD_ENABLE, BST_UNCHECKED);
    // Setting a check box from code sends no click notification, so the rule that OnQosClicked
    // would run is called directly.
    OnQosEnable(m_hWnd);
}

void CWLanAdvancedPage::OnQosClicked() { OnQosEnable(m_hWnd); }

// Returns whether the chosen position differs from the last one; the mode itself is sent to the
// driver either way.
bool CWLanAdvancedPage::ApplyWirelessMode()
{
    // With a single entry there is nothing to choose, so the driver is left alone.
    if (m_WirelessModeList.GetCount() <= 1) return false;
    const int position = m_WirelessModeList.GetCurSel();
    // No item selected: the driver keeps its mode.
    if (position < 0 || position >= kWirelessModeItemMax || m_nItemCode[position] < 0) return false;
    bool changed = false;
    if (position != g_nWirelessModeItem) {
        g_nWirelessModeItem = position;
        changed = true;
    }
    const int code = m_nItemCode[position];
    int flags[5] = {};
    // The enable call is skipped for a code that has no flags, but the mode is still set below.
    if (WirelessModeFlags(code, flags)) ZX_EnableWirelessMode(flags[0], flags[1], flags[2], flags[3], flags[4]);
    g_nAppliedWirelessMode = code;
    ZX_SetWirelessMode(code);
    DbgLogNumber("ZX_SetWirelessMode(mode)", code);
    ZX_SetAdhocDefaultWirelessMode(code);
    return changed;
}

// Works out the plan code from the region row or the plan list, depending on the mode. The driver
// is called only if its plan differs, whereas set_ChannelPlan is written on each call, so the
// registry records the choice even when the driver already uses it.
bool CWLanAdvancedPage::ApplyChannelPlan()
{
    int plan = 0;
    if (g_bRegionDomainMode) {
        WriteNumber("nCountry", g_nRegionCountry);
        const int row = SafeRegionRow(g_nRegionCountry);
        WriteAppRegString(kAppRegKey, "set_Country", g_RegulatoryNames[row]);
        plan = RegionPlanCode(row);
    } else {
        plan = ChannelPlanCodeForPosition(m_ChannelPlanList.GetCurSel());
    }
    bool changed = false;
    int driverPlan = 0, channel = 0;
    ZX_GetStatusChannelInfo(&driverPlan, &channel);
    if (driverPlan != plan) {
        ZX_SetChannelPlan(plan);
        changed = true;
    }
    WriteNumber("set_ChannelPlan", plan);
    return changed;
}

bool CWLanAdvancedPage::ApplyDataRate()
{
    const int position = m_DataRateList.GetCurSel();
    // Compares with the position RefreshSettings found, not with the driver's present rates; an
    // untouched list sends nothing.
    if (position == m_nRefreshedDataRate) return false;
    int rates[kRateFlagCount] = {};
    if (!RatesForPosition(position, rates)) return false;
    ZX_SetRates(rates[0], rates[1], rates[2], rates[3], rates[4]);
    return true;
}

bool CWLanAdvancedPage::ApplyWmm()
{
    if (!g_bShowWmm) return false;
    const bool qosChecked = IsDlgButtonChecked(IDC_ADV_QOS_ENABLE) == BST_CHECKED;
    const unsigned char qos = qosChecked ? 1 : 0;
    // APSD counts only together with QoS and sets all three low bits. With QoS checked and APSD
    // clear, the pair sent is 1 and 0.
    const int apsd = qosChecked && IsDlgButtonChecked(IDC_ADV_APSD_ENABLE) == BST_CHECKED ? 7 : 0;
    unsigned char driverQos = 0;
    int driverApsd = 0;
    // Only the low byte of the result is tested; if it is zero, the settings are left as they are.
    if (!(ZX_Get_WMM_QoS_APSD(&driverQos, &driverApsd) & 0xFF)) return false;
    // Only the three low bits are compared, so other bits in the driver's value do not cause a
    // write.
    if (driverQos == qos && (driverApsd & 7) == apsd) return false;
    ZX_Set_WMM_QoS_APSD(qos, apsd);
    return true;
}

void CWLanAdvancedPage::OnApplySettings()
{
    bool changed = false;
    // Disabled until the end, because the work includes driver calls and a one-second wait; an
    // early return added below would have to enable it again.
    GetDlgItem(IDC_ADV_APPLY)->EnableWindow(FALSE);
    SaveSettings();

    const int powerSave = CheckedPowerSave();
    if (powerSave >= 0 && ZX_GetPowerSaveMode() != powerSave) {
        ZX_SetPowerSaveMode(powerSave);
        changed = true;
    }
    if (ApplyWirelessMode()) changed = true;

    const int preamble = PreambleCodeForPosition(m_PreambleList.GetCurSel());
    if (ZX_GetPreambleMode() != preamble) {
        ZX_SetPreambleMode(preamble);
        changed = true;
    }
    if (ApplyChannelPlan()) changed = true;
    if (ApplyDataRate()) changed = true;

    // The number in the edit box is what is applied; the slider is not read.
    const int fragmentation = ThresholdFromEdit(m_FragEdit);
    if (ZX_GetFragmentationThreshold() != fragmentation) {
        ZX_SetFragmentationThreshold(fragmentation);
        changed = true;
    }
    const int rts = ThresholdFromEdit(m_RtsEdit);
    if (ZX_GetRTSThreshold() != rts) {
        CString text;
        m_RtsEdit.GetWindowText(text);
        // The text goes to the registry only when the driver's threshold differs from it.
        WriteAppRegString(kAppRegKey, "nRtsTH", text);
        ZX_SetRTSThreshold(rts);
        changed = true;
    }
    const int turbo = CheckedTurbo();
    if (turbo >= 0 && (ZX_GetTurboMode() & 0xFF) != turbo) {
        ZX_SetTurboMode(turbo);
        changed = true;
    }
    const bool xlinkChecked = IsDlgButtonChecked(IDC_ADV_XLINK_ENABLE) == BST_CHECKED;
    // Reduced to a bool before comparing, so any nonzero low byte counts as on.
    const bool xlinkOn = (ZX_GetIsXlink() & 0xFF) != 0;
    if (xlinkChecked != xlinkOn) {
        ZX_SetIsXlink(xlinkChecked ? 1 : 0);
        changed = true;
    }
    if (ApplyWmm()) changed = true;

    // Gives the driver time to settle before its channel plan is read back. The wait blocks this
    // thread, so the page does not respond meanwhile.
    kva::ClockSleep(kApplySettleMs);
    if (m_ChannelPlanList.GetCurSel() > kChannelPlanLastNamed) {
        // "Default" lets the driver choose: show what it chose.
        int driverPlan = 0, channel = 0;
        ZX_GetStatusChannelInfo(&driverPlan, &channel);
        SelectChannelPlan(driverPlan);
        // Counts as a change even if no setter ran, so applying with "Default" selected asks for a
        // relink.
        changed = true;
    }
    // Relinking is pointless while the radio is off by either switch, so the new settings then
    // simply stay in the driver.
    if (changed && !g_bHwRadioOff && !g_bRadioOff) UILinkDefaultProfile();
    GetDlgItem(IDC_ADV_APPLY)->EnableWindow(TRUE);
}

void CWLanAdvancedPage::OnFragmentEditKillFocus()
{
    // Read, clamped and written back to both controls, so a typed number outside the range is
    // corrected as soon as the box is left.
    SetThreshold(m_FragEdit, m_FragSlider, ClampFragmentationThreshold(ThresholdFromEdit(m_FragEdit)));
}

void CWLanAdvancedPage::OnRtsEditKillFocus()
{
    SetThreshold(m_RtsEdit, m_RtsSlider, ClampRtsThreshold(ThresholdFromEdit(m_RtsEdit)));
}

// The slider's draw notification serves as a sign of movement, since the control redraws when its
// thumb moves. Result 0 lets it draw itself as usual.
void CWLanAdvancedPage::OnFragmentSliderDraw(NMHDR*, LRESULT* result)
{
    *result = 0;
    // Without the focus test, a redraw caused by SetThreshold or by uncovering the window would
    // overwrite what is in the edit box.
    if (::GetFocus() != m_FragSlider.m_hWnd) return;
    char text[16];
    wsprintfA(text, "%d", EvenFragmentationValue(m_FragSlider.GetPos()));
    m_FragEdit.SetWindowText(text);
}

void CWLanAdvancedPage::OnRtsSliderDraw(NMHDR*, LRESULT* result)
{
    *result = 0;
    if (::GetFocus() != m_RtsSlider.m_hWnd) return;
    char text[16];
    wsprintfA(text, "%d", m_RtsSlider.GetPos());
    m_RtsEdit.SetWindowText(text);
}

void CWLanAdvancedPage::OnMacByteChange(UINT id)
{
    const int index = static_cast<int>(id) - IDC_ADV_MAC_BYTE1;
    // A change notification can arrive before the edit boxes are attached, hence the window check.
    if (index < 0 || index >= kMacByteCount || !m_MacByte[index].m_hWnd) return;
    CEdit& edit = m_MacByte[index];
    CString text;
    edit.GetWindowText(text);
    // Only hexadecimal digits make a MAC byte; anything else typed is taken out again.
    const CString kept = KeepHexDigits(text);
    if (kept != text) {
        edit.SetWindowText(kept);
        // Replacing the text puts the caret at the start; this returns it to the end, so typing
        // "1G" leaves "1" with the caret after it.
        edit.SetSel(kept.GetLength(), kept.GetLength());
        return; // the change above comes back through this handler
    }
    if (kept.GetLength() == 2 && ::GetFocus() == edit.m_hWnd) {
        // The remainder wraps from the last box to the first. Selecting the whole text lets the
        // next digits replace the old byte.
        CEdit& next = m_MacByte[(index + 1) % kMacByteCount];
        next.SetFocus();
        next.SetSel(0, -1);
    }
}

// Sends the packet only when every box holds a valid byte. The first bad box gets a message and
// the focus, and nothing is sent.
void CWLanAdvancedPage::OnWakeUp()
{
    unsigned char mac[kMacByteCount] = {};
    for (int i = 0; i < kMacByteCount; ++i) {
        char text[32] = {};
        m_MacByte[i].GetWindowText(text, sizeof text);
        // Upper case comes before the check and the conversion, so "0a" is handled as "0A" and
        // becomes 10.
        CharUpperA(text);
        if (!IsHexByteText(text)) {
            CString message;
            message.Format("MAC address byte %d needs two hexadecimal digits (0-9, A-F).", i + 1);
            MessageBox(message, ReadStringIni(kSection, "WOL_BOX", "WOL"), MB_OK | MB_ICONWARNING);
            m_MacByte[i].SetFocus();
            return;
        }
        mac[i] = HexPairToByte(text[0], text[1]);
    }
    ZX_SendMagicPacket(mac);
}

void CWLanAdvancedPage::OnRegionDomainChange()
{
    const CString title = ReadStringIni("MessageBox", "Msg22_Title", kRegionBoxTitle);
    const CString text = ReadStringIni("MessageBox", "Msg22_Value",
                                       "WARNING: Selecting the incorrect region may be in violating of applicable law.");
    // Closes a warning left from an earlier selection, so that boxes do not pile up.
    if (HWND open = ::FindWindowA(nullptr, title)) ::PostMessageA(open, WM_CLOSE, 0, 0);
    MessageBox(text, title, MB_TOPMOST | MB_ICONINFORMATION);
    // Read after the modal box has closed, so the row is the one selected at that moment. The
    // warning offers no way to cancel; the row is kept in memory, and the registry and driver
    // follow on Apply.
    const int row = m_RegionList.GetCurSel();
    if (row >= 0) {
        g_nRegionCountry = row;
        m_ChannelPlanList.SetCurSel(SafeChannelPlanPosition(RegionPlanCode(row)));
    }
}

void CWLanAdvancedPage::OnSaveLog()
{
    CSaveFileDialog dialog("log", "ZxWLan.log", OFN_HIDEREADONLY, "Log Files (*.log)|*.log|All Files (*.*)|*.*||");
    // Leaving the dialog without OK saves nothing.
    if (dialog.DoModal(m_hWnd) == IDOK) ZX_SaveLog(dialog.GetPathName());
}
