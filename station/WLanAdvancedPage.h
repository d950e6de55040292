#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"
#include "base/Settings.h"
#include "classlib/Controls.h"
#include "classlib/RuntimeClass.h"
#include "station/AdvancedPageIds.h"

enum { kWirelessModeItemMax = 6, kWirelessModeCodeCount = 7, kMacByteCount = 6 };

// The Advanced tab of the station view: the radio settings the adapter keeps in station mode
// (power save, turbo, wireless mode, preamble, channel plan or region, data rate, thresholds,
// XLink, WMM) and a wake-on-LAN sender. It reads the driver's values, keeps the user's last
// choices in registry values, and Apply programs every changed setting and relinks.
class CWLanAdvancedPage : public CPropertyViewPage {
    DECLARE_DYNCREATE(CWLanAdvancedPage)

public:
    enum { IDD = IDD_WLAN_ADVANCED };

    CWLanAdvancedPage();
    ~CWLanAdvancedPage() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    virtual void ReadFeatureSwitches();

    // The page refresh while Advanced is the current tab, or forced; without forcing it works
    // only until the stored values were loaded once after the adapter start.
    void RefreshSettings(BOOL forced);
    BOOL LoadSettings();
    BOOL SaveSettings();
    void ReadStoredSettings();
    void WriteStoredSettings();

    void OnSetDefaults();
    void OnApplySettings(); // the Apply button (OnApply is the property-page hook)
    void OnFragmentEditKillFocus();
    void OnRtsEditKillFocus();
    void OnFragmentSliderDraw(NMHDR* header, LRESULT* result);
    void OnRtsSliderDraw(NMHDR* header, LRESULT* result);
    void OnMacByteChange(UINT id);
    void OnWakeUp();
    void OnRegionDomainChange();
    void OnSaveLog();
    void OnQosClicked();

    int m_nRefreshedDataRate = 0; // data-rate position the driver reported at the last refresh
    int m_nItemCode[kWirelessModeItemMax]; // wireless-mode code of each list item, -1 for none
    CAppSettings m_Settings;
    CComboBox m_RegionList;
    CEdit m_MacByte[kMacByteCount]; // left to right
    CStatic m_DataRateLabel;
    CComboBox m_DataRateList;
    CSliderCtrl m_RtsSlider;
    CSliderCtrl m_FragSlider;
    CEdit m_RtsEdit;
    CEdit m_FragEdit;
    CComboBox m_ChannelPlanList;
    CComboBox m_PreambleList;
    CComboBox m_WirelessModeList;

protected:
    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()

private:
    void SetTexts();
    void FillLists();
    void ShowControls(const int* ids, size_t count, bool show);
    void RebuildWirelessModeList();
    void SelectRegionRow(int row);
    void SelectChannelPlan(int position);
    void SetThreshold(CEdit& edit, CSliderCtrl& slider, int value);
    int ThresholdFromEdit(const CEdit& edit) const;
    int CheckedPowerSave() const; // -1: none checked
    int CheckedTurbo() const;
    void CheckPowerSave(int mode);
    void CheckTurbo(int mode);
    bool ApplyWirelessMode();
    bool ApplyChannelPlan();
    bool ApplyDataRate();
    bool ApplyWmm();
};

// Program-wide values of the advanced page.
extern BYTE g_bRegionDomainMode; // the user picks a country instead of a channel plan
extern int g_nRegionCountry; // region row chosen in the region list
extern int g_nWirelessModeItem; // wireless-mode list position last selected or applied
extern int g_nModeItemPos[kWirelessModeCodeCount]; // list position of each wireless-mode code
extern int g_nAppliedWirelessMode; // code last passed to ZX_SetWirelessMode
