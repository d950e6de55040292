#pragma once
#include <windows.h>

#include "classlib/CString.h"
#include "skinkit/ComboBoxSuper.h"
#include "skinkit/FloatButton.h"
#include "skinkit/SkinPage.h"
#include "skinkit/SkinPageEdit.h"
#include "skinkit/TransparentStatic.h"
#include "skinui/MacFilterSlotRules.h"

// The skin's soft-AP MAC filter page (template 1024 of the skin library): the filter type and
// 16 address slots. It stores nothing itself: it mirrors the access-point view's classic MAC
// filter page and on SAVE replays the slots into it through that page's Delete, Add and Apply.
class CKavloPageApMacFilter : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageApMacFilter)

public:
    enum { IDD = 1024 };
    enum { kFirstSlotEdit = 1001, kFirstSlotLabel = 1024 };

    CKavloPageApMacFilter() : CSkinPage(IDD) {}

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    void OnSave();
    void OnCancelButton();
    BOOL ValidateEntries();
    void LoadFromFilterPage();

    CTransparentStatic m_stcNumbers[kMacFilterSlots];
    CSkinPageEdit m_editMacs[kMacFilterSlots];
    CString m_strMac[kMacFilterSlots];
    CTransparentStatic m_stcTitle, m_stcTypeLabel, m_stcAddressLabel;
    CRussianFontComboBox m_cmbFilterType;
    CFloatButton m_btnSave, m_btnCancel;

protected:
    void SetupSkin() override;
    void OnShowWindow(BOOL show, UINT status);

    DECLARE_MESSAGE_MAP()

private:
    void ShowSlotFault(const MacSlotVerdict& verdict);
};
