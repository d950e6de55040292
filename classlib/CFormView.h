#pragma once
#include <windows.h>

#include "CScrollView.h"
#include "Gdi.h"

// A view made from a dialog template (a child dialog with DS_CONTROL | WS_CHILD): its
// controls are the view's children and take part in data exchange like a dialog's. The
// scroll size is the template's size. In a program that pins its pixels per inch the form is
// laid out at the pinned DPI, as a dialog is (CDialog.h).
class CFormView : public CScrollView {
public:
    explicit CFormView(UINT templateId);
    explicit CFormView(LPCSTR templateName);

    BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                LPVOID context = nullptr) override;

    // Base: UpdateData(FALSE), then the view's own initial update.
    void OnInitialUpdate() override;

protected:
    void OnPaint(); // the dialog paints itself; OnDraw is not used

    LPCSTR m_lpszTemplateName;
    CFont m_pinnedFont; // the controls' font of a form laid out at the pinned DPI

    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK FormProc(HWND, UINT, WPARAM, LPARAM);
};
