#pragma once
#include <windows.h>

#include "skinkit/ComboBoxSuper.h"
#include "skinkit/FloatButton.h"
#include "skinkit/SkinPage.h"
#include "skinkit/TransparentStatic.h"

// The profile wizard's wireless-setting step (template 1011 of the skin library): the channel of
// an ad hoc profile, a copy of the profile editor's channel list. The wireless-mode list and
// its label stay hidden.
class CKavloPageWirelessSettingDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageWirelessSettingDlg)

public:
    enum { IDD = 1011 };
    CKavloPageWirelessSettingDlg() : CSkinPage(IDD) {}

    void DoDataExchange(CDataExchange* dx) override;

    void OnBack();
    void OnNext();
    void OnExit();

    CFloatButton m_btnExit, m_btnBack, m_btnNext;
    CTransparentStatic m_stcTitle, m_stcChannelLabel, m_stcModeLabel;
    CRussianFontComboBox m_cmbChannel, m_cmbMode;

protected:
    void SetupSkin() override;
    void LoadFromEditor();
    void ApplyToEditor();
    void OnShowWindow(BOOL show, UINT status);

    DECLARE_MESSAGE_MAP()
};
