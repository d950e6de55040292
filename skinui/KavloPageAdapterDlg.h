#pragma once
#include <windows.h>

#include "classlib/CDialog.h"
#include "skinkit/ComboBoxSuper.h"
#include "skinkit/FloatButton.h"
#include "skinkit/RadioButton.h"
#include "skinkit/SkinPage.h"
#include "skinkit/TransparentStatic.h"

// The skin's adapter page (template 1001 of the skin library), the fourth station tab: shows
// and changes the power-saving mode and WMM QoS, and leads into WPS through a check box that
// enables the method radios, each of which runs its WPS popup.
class CKavloPageAdapterDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageAdapterDlg)

public:
    enum { IDD = 1001 };
    CKavloPageAdapterDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The WPS popups by kind; each is held only while it runs (its radio handler deletes it).
    enum WpsPopupKind { kPushButtonPopup = 0, kApPinPopup = 1, kDevicePinPopup = 2, kPopupCount = 3 };
    CDialog* m_pPopups[kPopupCount] = {nullptr, nullptr, nullptr};
    bool AnyPopupOpen() const { return m_pPopups[0] || m_pPopups[1] || m_pPopups[2]; }

    // The combo entry for a driver power-saving mode: 1 and 2 as they are, anything else 0.
    static int PowerSaveEntry(int mode);
    // Where a WPS popup's result leads: nowhere (the page stays), the status page or the list.
    enum WpsNextPage { kStayOnPage, kWpsStatusPage, kWpsListPage };
    static WpsNextPage NextPageAfterPopup(WpsPopupKind kind, INT_PTR result, int selectAp);

    // Re-reads the adapter's settings (what every show does).
    void RefreshSettings();
    // Writes what differs from the settings read at the last show (Save).
    void ApplySettings();

    // The driver's values at the last show: the raw power-saving mode and WMM QoS (1 on).
    int m_nPowerSaveMode = 0;
    int m_bWmmQos = 0;

    CRussianFontComboBox m_comboPreamble;
    CRussianFontComboBox m_comboPowerSave;
    CFloatButton m_btnSave;
    CTransparentStatic m_stcPreamble;
    CTransparentStatic m_stcPowerSave;
    CTransparentStatic m_stcTitle;
    CStatic m_stcPreambleBullet;
    CRadioButton m_chkWmmQos;
    CRadioButton m_chkWps;
    CRadioButton m_radioPbc;
    CRadioButton m_radioPinDevice;
    CRadioButton m_radioPinAp;
    CRadioButton m_chkWmmPowerSave;
    CRadioButton m_chkAccessCategories[4];

protected:
    void SetupSkin() override;
    void OnShowWindow(BOOL show, UINT status);
    void OnSave();
    void OnWpsCheck();
    void OnPbcRadio();
    void OnPinDeviceRadio();
    void OnPinApRadio();
    void RunWpsPopup(WpsPopupKind kind);

    DECLARE_MESSAGE_MAP()
};
