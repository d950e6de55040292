#pragma once
#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "CPropertyPage.h"
#include "CWnd.h"

// The system property sheet around CPropertyPage objects (the pages of the property views
// serve here too). Only the wizard form is used: DoModal creates the sheet modeless, runs a
// message loop of its own with the owner disabled, and once Finish or Cancel has ended the
// sheet calls the virtual DestroyWindow, so that a subclass can act while the pages still
// exist. The sheet window is bound to this object from its creation, so the message map sees
// its commands (Back 12323, Next 12324, Finish 12325, Cancel) before the system does.
class CPropertySheet : public CWnd {
public:
    explicit CPropertySheet(LPCSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    // Pages are added before DoModal; the sheet does not own them.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    // The index of the page shown, -1 when none (before creation or after the end).
    int GetActiveIndex() const;
    CPropertyPage* GetActivePage() const;

    void SetWizardMode() { m_bWizard = true; }
    bool IsWizard() const { return m_bWizard; }
    // Posts the wizard buttons (PSWIZB_*): posts are handled in order, so the last one wins.
    void SetWizardButtons(DWORD flags);
    // Presses a button through the system sheet (PSBTN_*): Back and Next there do not pass
    // through the sheet's commands.
    void PressButton(int button);
    // Clicks the button `id` (ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDCANCEL) as the user does:
    // its command reaches the sheet's map first.
    void ClickButton(int id);

    // Returns ID_WIZFINISH (12325) after Finish, IDCANCEL after Cancel, -1 when the sheet
    // could not be made.
    virtual INT_PTR DoModal();

    // Base: TRUE. Runs after the system's own set-up of the sheet (its pages exist).
    virtual BOOL OnInitDialog();

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CString m_strCaption;

protected:
    LRESULT HandleInitDialog(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    CWnd* m_pParentWnd;
    UINT m_nStartPage;

private:
    std::vector<CPropertyPage*> m_pages;
    bool m_bWizard = false;
    INT_PTR m_nResult = -1;
};

// Wizard button commands of the system sheet.
enum { ID_WIZBACK = 12323, ID_WIZNEXT = 12324, ID_WIZFINISH = 12325 };

// ---- The modal-sheet test hook ----
// Called by DoModal once the sheet exists and its first page is shown, before the loop: a test
// drives the sheet from there (presses buttons, pumps messages) and returns; the loop then runs
// until Finish or Cancel has ended the sheet.
typedef void (*KvaPropertySheetHook)(CPropertySheet& sheet);
KvaPropertySheetHook KvaSetPropertySheetHook(KvaPropertySheetHook hook);
