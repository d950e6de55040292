#pragma once
#include <windows.h>

#include "skinkit/ComboBoxSuper.h"
#include "skinkit/FloatButton.h"
#include "skinkit/SkinPage.h"
#include "skinkit/SkinPageEdit.h"
#include "skinkit/TransparentStatic.h"
#include "skinui/SecurityKeyRules.h"

class CNetworkProperty;

// The security wizard's WEP step (template 1008 of the skin library): key length,
// authentication type, an optional pass phrase, the transmit key and the key. Values go into
// the profile editor's controls (at once or at Next); the step reloads itself from the editor
// whenever it is shown.
class CKavloPageSecurityWepDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageSecurityWepDlg)

public:
    enum { IDD = 1008 };
    CKavloPageSecurityWepDlg() : CSkinPage(IDD) {}

    void DoDataExchange(CDataExchange* dx) override;

    void OnNext();
    void OnBack();
    void OnExit();
    void OnSelchangeKeyLength();
    void OnSelchangeTransmitKey();
    void OnChangePassphrase();
    void LoadFromEditor();
    BOOL ValidateKeys();
    void ApplyToEditor();

    // Set just before the step empties its own pass phrase box, so that the change this raises
    // is swallowed.
    BOOL m_bIgnorePassphraseChange = FALSE;
    // 1 when the key last handed to the editor was taken as hexadecimal digits, 0 when as
    // characters. Bound to that key (m_handedKey), and kept in the XP record, it decides how the
    // key is shown again; every other key shows by WepKeyShownAsDigits.
    BOOL m_bHexKey = FALSE;
    TypedWepKeyMemory m_handedKey;

    CRussianFontComboBox m_cmbKeyLength, m_cmbAuthentication, m_cmbTransmitKey;
    CSkinPageEdit m_editPassphrase, m_editKey;
    CTransparentStatic m_stcWep, m_stcAuthentication, m_stcPassphrase, m_stcTransmitKey, m_stcKey, m_stcTitle;
    CFloatButton m_btnBack, m_btnNext, m_btnExit;

protected:
    void SetupSkin() override;
    void OnShowWindow(BOOL show, UINT status);
    void SetKeyLabel(int transmitIndex);
    // The editor's network key as the key box shows it: as it was typed, when that is known.
    void ShowEditorKey();
    // The key box text for the editor's key `digits`: the form it was handed over in (this run's
    // last key, else the XP record's key-format byte), else what its bytes allow.
    CString EditorKeyAsTyped(const CNetworkProperty& editor, const char* digits) const;
    // Makes the editor "Open System" with "WEP", or "Shared Key", as the authentication type says.
    void ApplyAuthenticationToEditor(bool onlyWhenDifferent);

    DECLARE_MESSAGE_MAP()
};
