#pragma once
#include <windows.h>

#include "classlib/Controls.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/ComboBoxSuper.h"
#include "skinkit/FloatButton.h"
#include "skinkit/SkinPage.h"
#include "skinkit/SkinPageEdit.h"
#include "skinkit/TransparentStatic.h"

// The skin's WPS registrar settings page (template 1021 of the skin library): the new SSID,
// security and key for the access point chosen on the WPS list page. Next stores them, hands
// them to the driver library and lets the status page run the registrar session.
class CKavloPageWpsAuthenDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageWpsAuthenDlg)

public:
    enum { IDD = 1021 };
    enum Control {
        kSsidLabel = 1004,
        kSsidEdit = 1005,
        kEncryptionLabel = 1006,
        kEncryptionCombo = 1007,
        kSecurityLabel = 1008,
        kSecurityCombo = 1009,
        kKeyLabel = 1010,
        kKeyEdit = 1011,
        kBackButton = 1012,
        kNextButton = 1013,
        kExitButton = 1014,
        kTitle = 1015,
        kKeyIndexCombo = 1016,
        kKeyIndexLabel = 1017,
    };
    // Offered when the stored settings carry an empty SSID.
    static constexpr const char* kDefaultSsid = "Kavlo_WLAN";

    CKavloPageWpsAuthenDlg() : CSkinPage(IDD) {}

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    void OnSelchangeSecurityType();
    void OnBack();
    void OnNext();
    void OnExit();
    void RestoreSettings();
    BOOL ValidateInput();
    int SendApConfig();
    static void SaveAuthProfile(const WpsCredential& credential);
    static BOOL LoadAuthProfile(WpsCredential* credential);

    CTransparentStatic m_stcSsid, m_stcEncryption, m_stcSecurity, m_stcKey, m_stcTitle, m_stcKeyIndex;
    CSkinPageEdit m_edtSsid, m_edtKey;
    CRussianFontComboBox m_cmbEncryption, m_cmbSecurity, m_cmbKeyIndex;
    CFloatButton m_btnBack, m_btnNext, m_btnExit;

protected:
    void SetupSkin() override;
    void OnShowWindow(BOOL show, UINT status);

    DECLARE_MESSAGE_MAP()

private:
    void ShowItem(int id, bool show);
    void EnableItem(int id, bool enable);
};
