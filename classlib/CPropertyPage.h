#pragma once
#include <windows.h>

#include "CDialog.h"

// One page of settings: a child dialog from a template that a tabbed host creates, shows
// and hides. The host asks the page before it leaves (OnKillActive) and when it comes
// (OnSetActive); a page never ends like a dialog, so Enter and Esc do nothing.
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

    UINT m_nCaptionId;
};
