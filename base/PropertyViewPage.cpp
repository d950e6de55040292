/*
 * A dialog page that lives inside a tab of CPropertyView. It strips its caption bar when created,
 * records its size, and moves data between controls and members as the view activates and leaves
 * it. Its modified flag is also passed up to the owning view.
 */
#include "PropertyViewPage.h"

#include "PropertyView.h"
#include "classlib/CWinApp.h"

BEGIN_MESSAGE_MAP(CPropertyViewPage, CPropertyPage)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CPropertyViewPage::CPropertyViewPage(LPCSTR templateName, UINT captionId) : CPropertyPage(templateName, captionId) {}

CPropertyViewPage::CPropertyViewPage(UINT templateId, UINT captionId) : CPropertyPage(templateId, captionId) {}

bool IsCtrlKeyDown() { return (::GetKeyState(VK_CONTROL) & 0x8000) != 0; }

BOOL CPropertyViewPage::PreTranslateMessage(MSG* msg)
{
    // The tab-switching keys belong to the view, not to the page's dialog navigation.
    if (msg->message == WM_KEYDOWN && IsCtrlKeyDown()) {
        switch (msg->wParam) {
        case VK_TAB:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_F4:
        case VK_F6:
            // FALSE leaves the key untranslated; CPropertyView handles Tab, Prior and Next, and
            // has no case for F4 and F6.
            return FALSE;
        default:
            break;
        }
    }
    return CPropertyPage::PreTranslateMessage(msg);
}

int CPropertyViewPage::OnCreate(LPCREATESTRUCT cs)
{
    cs->style &= ~(WS_CAPTION | WS_SYSMENU);
    if (Default() == -1) return -1;
    // Taken at creation, before the view's layout resizes the window.
    m_sizeCreate = CSize(cs->cx, cs->cy);
    ModifyStyle(WS_CAPTION | WS_SYSMENU, 0);
    if (m_nCaptionId) {
        char caption[256] = {};
        if (::LoadStringA(AfxGetResourceHandle(), m_nCaptionId, caption, sizeof caption) > 0) SetWindowText(caption);
    }
    return 0;
}

void CPropertyViewPage::SetModified(BOOL modified)
{
    if (m_pOwnerView) m_pOwnerView->SetModified(modified);
    m_bModified = modified;
}

void CPropertyViewPage::OnInitialUpdate()
{
    UpdateData(FALSE);
    OnUpdate(nullptr, 0, nullptr);
}

void CPropertyViewPage::OnUpdate(CView*, LPARAM, CCmdTarget*) {}

BOOL CPropertyViewPage::OnSetActive()
{
    // The flag is used up by the first activation; later ones refresh the controls.
    if (m_bActivatedByAdd)
        m_bActivatedByAdd = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

// A failed validation returns FALSE, which keeps the view on this page.
BOOL CPropertyViewPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyViewPage::OnApply()
{
    const BOOL valid = UpdateData(TRUE);
    OnOK();
    return valid;
}
