#pragma once
#include <windows.h>

#include <vector>

#include "classlib/CString.h"
#include "sim/include/ProfileRecord.h"
#include "skinkit/ComboBoxSuper.h"
#include "skinkit/FloatButton.h"
#include "skinkit/RadioButton.h"
#include "skinkit/SkinPage.h"
#include "skinkit/SkinPageEdit.h"
#include "skinkit/TransparentStatic.h"
#include "skinui/ApConfigRules.h"
#include "skinui/SecurityKeyRules.h"

// The skin's soft-AP configuration page (template 1022 of the skin library): network name,
// channel, security and keys of the soft-AP profile, and the bridge to another network adapter.
// It keeps no settings of its own: it loads the stored soft-AP profile into the access-point
// view's profile editor, mirrors that editor, and on SAVE writes its controls back into the
// editor, whose OnOK builds the record into m_Profile; the page stores and relinks it.
class CKavloPageApConfigDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageApConfigDlg)

public:
    enum { IDD = 1022 };
    // Posted to the page when a profile editor has made its window (base/ShellServices.h); a
    // load that found no soft-AP editor window waits for it.
    enum : UINT { kEditorWindowMadeMessage = WM_APP + 22 };
    enum { kGeneratedKeySize = 96 };

    CKavloPageApConfigDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    void OnSave();
    void OnCancelButton();
    void OnSelchangeSecurityType();
    void OnSelchangeWepLength();
    void OnSelchangeKeyIndex();
    void OnChangePassphrase();
    void OnKeyFormatClicked();

    // The security kind chosen in list 1006 (kApSecurity...), -1 for none.
    int SelectedSecurityKind() const;

    BOOL ValidateInput();
    // Fills the editor, runs its OnOK and stores the record. False (nothing stored) when the
    // key could not be taken over or the editor's own check refused.
    bool ApplyToProfileEditor();
    void LoadFromApProfile();
    void ShowSecurityRows(unsigned kind);

    void ShowBridgeFromProfile();
    void StoreBridgeInProfile();
    void FillBridgeAdapterList();
    // 0 done or nothing to do, -1 failed.
    int BindBridgeAdapter(unsigned index);
    int UnbindBridge();

    CSkinPageEdit m_editSsid, m_editPassphrase, m_editPreSharedKey, m_editKey;
    CRadioButton m_checkHideSsid, m_checkBridge;
    CRussianFontComboBox m_cmbChannel, m_cmbPower, m_cmbBridge, m_cmbAuthentication, m_cmbSecurity, m_cmbWepLength,
        m_cmbEncryption, m_cmbKeyIndex, m_cmbMode;
    CTransparentStatic m_stcWirelessTitle, m_stcSecurityTitle, m_stcSsidLabel, m_stcKeyIndexLabel, m_stcPowerLabel,
        m_stcAuthenticationLabel, m_stcChannelLabel, m_stcSecurityLabel, m_stcWepLabel, m_stcEncryptionLabel,
        m_stcPreSharedKeyLabel, m_stcModeLabel;
    CRadioButton m_radioPassphrase, m_radioKey;
    CFloatButton m_btnSave, m_btnCancel;

    CString m_strPassphrase;
    char m_GeneratedKeys[4][kGeneratedKeySize];
    // The soft-AP record: loaded from the store, filled by the editor's OnOK, stored again.
    ProfileRecord m_Profile;
    int m_bBridgeOn = 0;
    int m_nBridgeIndex = -1;
    // A load has reached the editor; SAVE before that has nothing to save.
    bool m_bLoaded = false;
    // The last load found the soft-AP editor without its window: the editor's window message
    // loads again.
    bool m_bLoadWaiting = false;
    // The kind of each entry of list 1006, in list order: what the editor offers.
    std::vector<int> m_SecurityKinds;

protected:
    void SetupSkin() override;
    void OnShowWindow(BOOL show, UINT status);
    LRESULT OnEditorWindowMade(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    void ShowControl(int id, bool show);
    void SetKeyRadioCaption(int index);
    void LoadWepKeyFromEditor();
    void ShowInputVerdict(ApInputVerdict verdict);
    // List 1006 holds `kinds`; the kind chosen before stays chosen when it is still offered.
    void FillSecurityKinds(const std::vector<int>& kinds);
    // Selects the entry of `kind` (the first entry when the list lacks it).
    void SelectSecurityKind(int kind);
};
