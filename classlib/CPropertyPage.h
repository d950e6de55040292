#pragma once
#include <windows.h>

#include <prsht.h>

#include "CDialog.h"

class CPropertySheet;

// One page of settings: a child dialog from a template that a tabbed host creates, shows
// and hides. The host asks the page before it leaves (OnKillActive) and when it comes
// (OnSetActive); a page never ends like a dialog, so Enter and Esc do nothing.
// The same page can serve the system property sheet (CPropertySheet): the sheet makes its
// window from the template and the sheet's notifications reach the virtual handlers below.
class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);
    explicit CPropertyPage(LPCSTR templateName, UINT captionId = 0);

    // Creates the page's window as a child of `parent` (its template is a child template).
    BOOL CreatePage(CWnd* parent);

    virtual BOOL OnSetActive() { return TRUE; }
    // Base: the page's data must pass its checks before it is left.
    virtual BOOL OnKillActive() { return UpdateData(TRUE); }
    // Base: the page's OnOK.
    virtual BOOL OnApply()
    {
        OnOK();
        return TRUE;
    }
    void OnOK() override {}
    void OnCancel() override {}

    // ---- In a property sheet ----
    // Back and Next: 0 moves one page, -1 stays, a template id moves to that page.
    virtual LRESULT OnWizardBack() { return 0; }
    virtual LRESULT OnWizardNext() { return 0; }
    // TRUE lets the sheet end.
    virtual BOOL OnWizardFinish() { return TRUE; }
    virtual BOOL OnQueryCancel() { return TRUE; }
    virtual void OnReset() {}

    // The handle the system sheet makes the page from (null on failure); `title` (may be
    // null) replaces the template's caption.
    HPROPSHEETPAGE CreateSheetPage(const char* title = nullptr);
    // The sheet that holds the page, null outside one.
    CPropertySheet* GetSheet() const;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    UINT m_nCaptionId;

private:
    static INT_PTR CALLBACK SheetPageDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool m_bInSheet = false;
};
