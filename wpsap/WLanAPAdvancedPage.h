#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"
#include "base/Settings.h"
#include "classlib/Controls.h"
#include "classlib/RuntimeClass.h"
#include "wpsap/ApPageIds.h"

// The Advanced tab of the access-point view: beacon interval, DTIM period, preamble, basic
// rate and WMM with power save of the adapter's own access point. The values live in the
// registry; once per selected adapter the first refresh pushes them to the driver, and every
// Apply pushes them again and relinks the soft-AP profile.
class CWLanAPAdvancedPage : public CPropertyViewPage {
    DECLARE_DYNCREATE(CWLanAPAdvancedPage)

public:
    enum { IDD = IDD_WLAN_AP_ADVANCED };

    CWLanAPAdvancedPage();
    ~CWLanAPAdvancedPage() override = default;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    // The page refresh of the adapter view's timer, or a forced one.
    void Refresh(BOOL forced);
    void LoadStoredSettings();
    void SaveStoredSettings();
    // Button 21009. Refuses a beacon interval or DTIM period out of range before anything is
    // stored or programmed.
    BOOL OnApply() override;
    void OnSetDefaults();
    // APSD only together with QoS (the shared rule of both advanced pages).
    void OnQosEnable();

    // The current values; the settings object only gives the defaults.
    CAppSettings m_settings;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void ShowWmmGroup(bool show);
    bool ReadRangedEdit(int id, int low, int high, int* value);
    void WarnOutOfRange(const char* titleKey, const char* titleDefault, const char* valueKey, const char* valueDefault);
    void RestartAdapter();
};
