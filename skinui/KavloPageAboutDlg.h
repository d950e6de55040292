#pragma once
#include <windows.h>

#include "skinkit/FloatButton.h"
#include "skinkit/SkinPage.h"
#include "skinkit/TransparentStatic.h"

// The About box (template 1020 of the skin library): the utility's title, two legal lines and
// the driver and utility versions. A modal skin popup; only its close button ends it.
class CKavloPageAboutDlg : public CSkinPopup {
    DECLARE_DYNCREATE(CKavloPageAboutDlg)

public:
    enum { IDD = 1020, kDriverInfoSize = 140 };
    static constexpr const char* kUtilityVersion = "3.0.0c";

    explicit CKavloPageAboutDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    CTransparentStatic m_stcTitle;
    CTransparentStatic m_stcLegal1;
    CTransparentStatic m_stcLegal2;
    CTransparentStatic m_stcDriverCaption;
    CTransparentStatic m_stcUtilityCaption;
    CTransparentStatic m_stcDriverVersion;
    CTransparentStatic m_stcUtilityVersion;
    CFloatButton m_btnClose;

protected:
    void SetupSkin() override;
    void OnClose();

    DECLARE_MESSAGE_MAP()
};
