#pragma once
#include <windows.h>

#include "CDialog.h"
#include "Geometry.h"

class CFrameWnd;

// Bar styles: where a bar docks and what it offers.
#define CBRS_ALIGN_TOP 0x1000
#define CBRS_ALIGN_BOTTOM 0x8000
#define CBRS_BORDER_TOP 0x0200
#define CBRS_TOOLTIPS 0x0010
#define CBRS_FLYBY 0x0020

// A row of controls from a child dialog template, docked at the top or bottom edge of a
// frame across its whole width. Its controls' commands and notifications go on to the frame,
// so the frame's message map handles them.
class CDialogBar : public CDialog {
public:
    CDialogBar() = default;
    ~CDialogBar() override;

    // `templateId` must be a child template (WS_CHILD); `barStyle` CBRS_* bits; `id` the bar's id.
    BOOL Create(CFrameWnd* frame, UINT templateId, UINT barStyle, UINT id);

    DWORD GetBarStyle() const { return m_barStyle; }
    CSize m_sizeDefault; // the template's size in pixels; the bar keeps its height

    // Enter and Esc in a bar end nothing.
    void OnOK() override {}
    void OnCancel() override {}

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    CFrameWnd* m_pFrame = nullptr;
    DWORD m_barStyle = 0;
};
