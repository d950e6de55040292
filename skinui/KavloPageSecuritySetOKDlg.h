#pragma once
#include <windows.h>

#include "classlib/Gdi.h"
#include "skinkit/FloatButton.h"
#include "skinkit/SkinPage.h"
#include "skinkit/TransparentStatic.h"
#include "skinui/ProfileWizardFlow.h"

// The security wizard's done step (template 1015 of the skin library), reached from Save of a
// wizard entered through the profile list once that Save has stored the profile: Activate Now
// links it, Activate Later goes back to the list. It has no Back or Exit.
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
    // The profile the Save before this step stored.
    StoredProfilePlace m_stored;

protected:
    void SetupSkin() override;
    void OnPaint();

    DECLARE_MESSAGE_MAP()
};
