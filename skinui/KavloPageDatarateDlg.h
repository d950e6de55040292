#pragma once
#include <windows.h>

#include "skinkit/FloatButton.h"
#include "skinkit/PictureStatic.h"
#include "skinkit/SkinPage.h"
#include "skinkit/TransparentEdit.h"
#include "skinkit/TransparentStatic.h"
#include "skinui/LinkInfoRules.h"

// The trend chart popup (template 1002 of the skin library), run modally by the link
// information page: once a second the link's transmit and receive throughput in kbit/s, as two
// numbers and two charts on a logarithmic scale. Only its close button ends it.
class CKavloPageDatarateDlg : public CSkinPopup {
    DECLARE_DYNCREATE(CKavloPageDatarateDlg)

public:
    enum { IDD = 1002, kRefreshTimer = 0, kRefreshMs = 1000 };
    explicit CKavloPageDatarateDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // One reading (what each timer tick does).
    void Refresh();

    ThroughputState m_throughput;
    bool m_bEnded = false;
    RECT m_rcSource = {};
    RECT m_rcDestination = {};

    CTransparentStatic m_stcTitle;
    CTransparentStatic m_stcTxCaption, m_stcRxCaption, m_stcTxUnit, m_stcRxUnit;
    CTransparentStatic m_stcScale[7]; // 1002 to 1007, then 1016: "0" up to "1000000"
    CTransparentEdit m_editTx, m_editRx;
    CPictureStatic m_chartTx, m_chartRx;
    CFloatButton m_btnClose;

protected:
    void SetupSkin() override;
    void OnClose();
    void OnTimer(UINT_PTR id);
    void OnPaint();
    void OnDestroy();

    DECLARE_MESSAGE_MAP()
};
