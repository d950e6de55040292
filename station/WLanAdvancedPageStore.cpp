// The advanced page's stored choices: registry values to the value object and the controls,
// and back. Values that index a list are range-checked before they select anything.
#include <cstdlib>

#include "base/AppConfig.h"
#include "base/FeatureSwitches.h"
#include "base/TraceLog.h"
#include "sim/include/ZxlLib.h"
#include "station/QosEnableRule.h"
#include "station/RadioSettingTables.h"
#include "station/WLanAdvancedPage.h"

namespace {

// Reads value `name` (or `fallback` when it is absent) into field; false leaves it alone.
bool ReadStored(const char* name, int& field, const char* fallback = nullptr)
{
    // Empty text counts as absent, so a missing value and an empty one take the same path. With
    // "WirelessMode" empty and "Def_WirelessMode" holding 2, the field becomes 2; with both empty
    // it keeps what it had.
    CString text = ReadAppRegText(name);
    if (text.IsEmpty() && fallback) text = ReadAppRegText(fallback);
    if (text.IsEmpty()) return false;
    // Text that does not start with a number becomes 0 here, which is one reason why callers check
    // list positions afterwards.
    field = std::atoi(text);
    return true;
}

void WriteStored(const char* name, int value)
{
    // Room for the longest 32-bit value: "-2147483648" takes 11 characters and the ending zero.
    char text[16];
    wsprintfA(text, "%d", value);
    WriteAppRegString(kAppRegKey, name, text);
}

} // namespace

void CWLanAdvancedPage::ReadStoredSettings()
{
    CWLanAdvancedPageSettings& s = m_Settings.m_station;
    if (ReadStored("PowerSaveMode", s.nPowerSaveMode)) CheckPowerSave(s.nPowerSaveMode);
    if (ReadStored("TurboMode", s.nTurboMode)) CheckTurbo(s.nTurboMode);
    if (ReadStored("WirelessMode", s.nWirelessMode, "Def_WirelessMode")) {
        bool inRange = true;
        // Only the selection is corrected here; the field keeps the number that was stored. An
        // empty list is not logged below, because no position could be valid in it.
        const int item = SafeListItem(s.nWirelessMode, m_WirelessModeList.GetCount(), &inRange);
        if (!inRange && m_WirelessModeList.GetCount() > 0)
            DbgLogNumber("Stored wireless mode beyond the list, first item selected", s.nWirelessMode);
        m_WirelessModeList.SetCurSel(item);
    }
    if (ReadStored("PreambleMode", s.nPreambleMode)) {
        bool inRange = true;
        const int item = SafeListItem(s.nPreambleMode, m_PreambleList.GetCount(), &inRange);
        if (!inRange) DbgLogNumber("Stored preamble beyond the list, first item selected", s.nPreambleMode);
        m_PreambleList.SetCurSel(item);
    }
    if (ReadStored("set_ChannelPlan", s.nChannelPlan, "Def_ChannelPlan")) {
        SelectChannelPlan(s.nChannelPlan);
        // Read back from the list, so the field holds the position that was really selected and
        // not the raw stored number.
        s.nChannelPlan = m_ChannelPlanList.GetCurSel();
    }
    if (ReadStored("set_nCountry", s.nCountry, "nCountry")) {
        bool inRange = true;
        // Unlike the wireless mode and preamble, the corrected row replaces the field itself.
        s.nCountry = SafeRegionRow(s.nCountry, &inRange);
        if (!inRange) DbgLogText("Stored region row out of 0-44, default row taken");
        m_RegionList.SetCurSel(s.nCountry);
    }
    if (ReadStored("DataRate", s.nDataRate)) {
        bool inRange = true;
        const int item = SafeListItem(s.nDataRate, m_DataRateList.GetCount(), &inRange);
        if (!inRange) DbgLogNumber("Stored data rate beyond the list, automatic selected", s.nDataRate);
        m_DataRateList.SetCurSel(item);
    }
    if (ReadStored("nFragTH", s.nFragTH)) SetThreshold(m_FragEdit, m_FragSlider, s.nFragTH);
    if (ReadStored("nRtsTH", s.nRtsTH)) {
        SetThreshold(m_RtsEdit, m_RtsSlider, s.nRtsTH);
        // Reading the store also programs the radio at this point: the stored RTS threshold goes
        // straight to the driver.
        ZX_SetRTSThreshold(s.nRtsTH);
    }
    CheckDlgButton(IDC_ADV_XLINK_ENABLE, (ZX_GetIsXlink() & 0xFF) ? BST_CHECKED : BST_UNCHECKED);

    if (g_bShowWmm) {
        unsigned char qos = 0;
        int apsd = 0;
        const bool known = (ZX_Get_WMM_QoS_APSD(&qos, &apsd) & 0xFF) != 0;
        const int wmm[] = {IDC_ADV_WMM_GROUP, IDC_ADV_QOS_ENABLE, IDC_ADV_APSD_ENABLE};
        ShowControls(wmm, sizeof wmm / sizeof wmm[0], known);
        // A failed query hides the WMM controls and clears the program-wide switch, so later calls
        // skip this block while it stays cleared.
        if (!known) g_bShowWmm = 0;
        CheckDlgButton(IDC_ADV_QOS_ENABLE, known && qos ? BST_CHECKED : BST_UNCHECKED);
        // APSD shows as checked only together with QoS and when one of the low three bits is set:
        // 4 & 7 is 4 and checks it, 8 & 7 is 0 and does not.
        CheckDlgButton(IDC_ADV_APSD_ENABLE, known && qos && (apsd & 7) ? BST_CHECKED : BST_UNCHECKED);
        OnQosEnable(m_hWnd);
    }
}

void CWLanAdvancedPage::WriteStoredSettings()
{
    CWLanAdvancedPageSettings& s = m_Settings.m_station;
    const int powerSave = CheckedPowerSave();
    // With no button checked (-1) the field keeps its earlier value, and that value is written.
    if (powerSave >= 0) s.nPowerSaveMode = powerSave;
    WriteStored("PowerSaveMode", s.nPowerSaveMode);
    const int turbo = CheckedTurbo();
    if (turbo >= 0) s.nTurboMode = turbo;
    WriteStored("TurboMode", s.nTurboMode);
    // A list with one item or none offers no choice, so the stored value is left as it was.
    if (m_WirelessModeList.GetCount() > 1) {
        s.nWirelessMode = m_WirelessModeList.GetCurSel();
        WriteStored("WirelessMode", s.nWirelessMode);
    }
    if (m_PreambleList.GetCount() > 1) {
        s.nPreambleMode = m_PreambleList.GetCurSel();
        WriteStored("PreambleMode", s.nPreambleMode);
    }
    // Outside region mode, the stored plan and country stay untouched.
    if (g_bRegionDomainMode) {
        s.nChannelPlan = m_ChannelPlanList.GetCurSel();
        s.nCountry = m_RegionList.GetCurSel();
        WriteStored("set_ChannelPlan", s.nChannelPlan);
        WriteStored("set_nCountry", s.nCountry);
    }
    s.nDataRate = m_DataRateList.GetCurSel();
    WriteStored("DataRate", s.nDataRate);
    CString text;
    m_FragEdit.GetWindowText(text);
    // The field gets the parsed number while the registry gets the text as typed. An empty box
    // gives 0 in the field.
    s.nFragTH = std::atoi(text);
    WriteAppRegString(kAppRegKey, "nFragTH", text);
    m_RtsEdit.GetWindowText(text);
    s.nRtsTH = std::atoi(text);
    WriteAppRegString(kAppRegKey, "nRtsTH", text);
}
