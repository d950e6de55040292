#pragma once
#include <windows.h>

#include "classlib/CPropertyPage.h"
#include "classlib/Geometry.h"

class CPropertyView;
class CView;

// A classic settings page shown in a tab of a CPropertyView instead of a property sheet: a
// modeless child dialog without caption. The view creates its window (AddPage), switches
// it on and off and destroys it again (RemovePage); the page object lives on and can be
// added again.
class CPropertyViewPage : public CPropertyPage {
    friend class CPropertyView;

public:
    CPropertyViewPage(LPCSTR templateName, UINT captionId);
    CPropertyViewPage(UINT templateId, UINT captionId);

    BOOL PreTranslateMessage(MSG* msg) override;
    // Enter and Esc do nothing on a page.
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnApply() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    virtual void SetModified(BOOL modified = TRUE);
    virtual BOOL IsModified() const { return m_bModified; }
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* sender, LPARAM hint, CCmdTarget* hintObject);

    CPropertyView* GetOwnerView() const { return m_pOwnerView; }
    // The page's size in pixels when its window was made (the tab control is fitted to it).
    CSize GetCreationSize() const { return m_sizeCreate; }

protected:
    int OnCreate(LPCREATESTRUCT cs);

    DECLARE_MESSAGE_MAP()

private:
    CPropertyView* m_pOwnerView = nullptr;
    BOOL m_bModified = FALSE;
    BOOL m_bActivatedByAdd = FALSE; // the first OnSetActive after AddPage keeps the controls
    CSize m_sizeCreate;
};

// Ctrl held for the keyboard message being handled.
bool IsCtrlKeyDown();
