#include "CPropertyPage.h"

#include "CPropertySheet.h"
#include "CWinApp.h"

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId), m_nCaptionId(captionId) {}

CPropertyPage::CPropertyPage(LPCSTR templateName, UINT captionId) : CDialog(templateName), m_nCaptionId(captionId) {}

BOOL CPropertyPage::CreatePage(CWnd* parent)
{
    if (m_templateIndirect) return CreateIndirect(m_templateIndirect, parent);
    return Create(m_templateName, parent);
}

HPROPSHEETPAGE CPropertyPage::CreateSheetPage(const char* title)
{
    PROPSHEETPAGEA page = {};
    page.dwSize = sizeof page;
    if (m_templateIndirect) {
        page.dwFlags = PSP_DLGINDIRECT;
        page.pResource = m_templateIndirect;
    } else {
        page.dwFlags = PSP_DEFAULT;
        page.pszTemplate = m_templateName;
    }
    if (title) {
        page.dwFlags |= PSP_USETITLE;
        page.pszTitle = title;
    }
    page.hInstance = AfxGetResourceHandle();
    page.pfnDlgProc = &CPropertyPage::SheetPageDialogProc;
    page.lParam = reinterpret_cast<LPARAM>(this);
    m_bInSheet = true;
    return ::CreatePropertySheetPageA(&page);
}

// The sheet makes the page's dialog itself: the page object takes the window over at its
// WM_INITDIALOG, whose lParam is the page description with the object. From then on every
// message comes through the object's window procedure first; this one has nothing left to do.
INT_PTR CALLBACK CPropertyPage::SheetPageDialogProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG) return FALSE;
    auto* description = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
    auto* page = description ? reinterpret_cast<CPropertyPage*>(description->lParam) : nullptr;
    if (!page || !page->SubclassWindow(hwnd)) return TRUE;
    return page->OnInitDialog();
}

CPropertySheet* CPropertyPage::GetSheet() const
{
    if (!m_hWnd || !m_bInSheet) return nullptr;
    return dynamic_cast<CPropertySheet*>(FromHandlePermanent(::GetParent(m_hWnd)));
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!m_bInSheet || !header || header->hwndFrom != ::GetParent(m_hWnd))
        return CDialog::OnNotify(wParam, lParam, result);
    switch (header->code) {
    case PSN_SETACTIVE:
        *result = OnSetActive() ? 0 : -1;
        return TRUE;
    case PSN_KILLACTIVE:
        *result = OnKillActive() ? FALSE : TRUE;
        return TRUE;
    case PSN_WIZBACK:
        *result = OnWizardBack();
        return TRUE;
    case PSN_WIZNEXT:
        *result = OnWizardNext();
        return TRUE;
    case PSN_WIZFINISH:
        *result = OnWizardFinish() ? FALSE : TRUE;
        return TRUE;
    case PSN_APPLY:
        *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return TRUE;
    case PSN_RESET:
        OnReset();
        *result = 0;
        return TRUE;
    case PSN_QUERYCANCEL:
        *result = OnQueryCancel() ? FALSE : TRUE;
        return TRUE;
    default:
        return CDialog::OnNotify(wParam, lParam, result);
    }
}

BOOL CPropertyPage::PreTranslateMessage(MSG* msg)
{
    // In a sheet the sheet does the keyboard navigation across its pages and buttons.
    if (m_bInSheet) return FALSE;
    return CDialog::PreTranslateMessage(msg);
}
