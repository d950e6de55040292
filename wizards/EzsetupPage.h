#pragma once
#include <windows.h>

#include "classlib/CDialog.h"
#include "classlib/CString.h"
#include "classlib/MessageMap.h"
#include "wizards/EzsetupPageIds.h"

// What every page of the VI-Zed wizard shares: a modal dialog of its own template whose result
// the wizard's driver reads, the caption and button texts from String.ini, Back and an
// unchecked Next that end the page at once, and the step texts and blue line painted at the
// top. The driver sets the step texts before the page is shown.
class EzsetupPage : public CDialog {
public:
    explicit EzsetupPage(UINT templateId);
    ~EzsetupPage() override = default;

    BOOL OnInitDialog() override;

    CString m_strStepName;
    CString m_strDescription;

    // Where step text `which` (1 the step name, 2 the description) is painted, in client pixels;
    // empty when it has no text.
    RECT StepTextRect(int which) const;

protected:
    virtual void OnBack();
    virtual void OnNext();
    void OnPaint();

    // Where the blue line under the page's content runs (pixels from the top on the reference
    // screen; in proportion where the page is laid out at another DPI).
    virtual int DividerY() const { return 290; }
    // Called after each step text is painted (1 the step name, 2 the description).
    virtual void OnStepTextPainted(int /*which*/) {}
    // Called after the blue line is painted, which happens on every paint.
    virtual void OnDividerPainted() {}

    // A box of the page: a window titled like the box is closed first (unless told not to);
    // the box is owned by the application's main window unless an owner is given.
    int ShowBox(const char* text, const char* caption, UINT type, HWND owner = nullptr, bool closeSameTitle = true);
    // An error box of the page, its texts from String.ini [MessageBox].
    void ShowError(const char* captionKey, const char* captionDefault, const CString& text);

    CString ItemText(int id, int maxChars) const;
    void ShowItem(int id, bool show);
    void EnableItem(int id, bool enable);

    DECLARE_MESSAGE_MAP()
};

// The wizard's title, String.ini [PopupMEMU] "VI-Zed": the caption of every page.
CString EzsetupTitle();
// A text of String.ini [MessageBox].
CString EzsetupBoxText(const char* key, const char* defaultText);
// Posts WM_CLOSE to every top-level window titled `title`, so that a box never stacks on an
// older one of the same name.
void CloseWindowsTitled(const char* title);
