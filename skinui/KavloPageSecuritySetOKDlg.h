#pragma once
#include <windows.h>

#include "classlib/Gdi.h"
#include "skinkit/FloatButton.h"
#include "skinkit/SkinPage.h"
#include "skinkit/TransparentStatic.h"

// The security wizard's done step (template 1015 of the skin library), reached from Save of a
// wizard entered through the profile list: both buttons store the profile, Activate Now also
// links it. It has no Back or Exit.
class CKavloPageSecuritySetOKDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageSecuritySetOKDlg)

public:
    enum { IDD = 1015 };
    CKavloPageSecuritySetOKDlg() : CSkinPage(IDD) {}

    void DoDataExchange(CDataExchange* dx) override;

    void OnActivateNow();
    void OnActivateLater();

    CFloatButton m_btnActivateNow, m_btnActivateLater;
    CTransparentStatic m_stcMessage;
    // Bitmap 1037, painted stretched over the whole page.
    CBitmap m_bmpDone;

protected:
    void SetupSkin() override;
    void OnPaint();

    DECLARE_MESSAGE_MAP()
};
