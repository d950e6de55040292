#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"
#include "classlib/Controls.h"
#include "classlib/RuntimeClass.h"
#include "xp/XpDialogIds.h"

// The CCX page of the XP edition's station property view: the 802.1X supplicant's switches
// (mirrored from the registry when the page opens, written back by Apply) and, with
// CCXTxPower_SHOW, the transmit power in dBm.
class CWLanCCX : public CPropertyViewPage {
    DECLARE_DYNCREATE(CWLanCCX)

public:
    enum { IDD = IDD_XP_WLAN_CCX };

    CWLanCCX();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    // Writes the switches back and sends the settings (button 11042, and the view's Apply).
    BOOL OnApply() override;
    void OnClickedApply();
    void OnSetPower();
    void OnSliderDraw(NMHDR* header, LRESULT* result);

    // Added to driver powers so that the slider starts at 0.
    int m_nPowerOffset = 0;
    int m_nMinimumDbm = -1, m_nMaximumDbm = 20; // the driver's range once it reported one
    CSliderCtrl m_Slider;
    CEdit m_PowerEdit;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

private:
    void ShowPower(int dbm);
    bool Checked(int id) const;
};
