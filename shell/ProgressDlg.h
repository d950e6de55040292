#pragma once
#include <windows.h>

#include "classlib/CDialog.h"
#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "classlib/Geometry.h"
#include "skinkit/TransparentStatic.h"

// The one wait window of the program: a bar that advances by itself every 500 ms over a
// number of steps the caller gives, shown over the skinned main window while a mode switch
// or the sharing set-up runs. A caller may ask it to finish early (HideProgress): the bar
// then covers half of the remaining way on each tick, stays full for a second and the
// window hides.
class CProgressDig : public CDialog {
public:
    enum { IDD = 172, kTimerId = 111 };

    explicit CProgressDig(CWnd* parent = nullptr);
    ~CProgressDig() override;

    // Starts a run: `text` is the line shown ("Please wait...." when empty; the XP edition
    // shows the caption instead), `count` sets
    // its length (2 x count ticks; below 2 a half-full bar and three ticks). The caption is
    // not shown. A run in progress starts over.
    void Start(const CString& caption, const CString& text, int count);
    // Asks the current run to end soon.
    void FinishSoon();

    BOOL OnInitDialog() override;
    void OnCancel() override;

    CTransparentStatic m_text;
    CProgressCtrl m_progress;
    int m_nStepCount = 0;
    CBrush m_background; // the XP edition's

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnTimer(UINT_PTR id);
    void OnPaint();
    // The XP edition's background: its brush, handed out for every WM_CTLCOLOR.
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);
    LRESULT OnStartFromWorker(WPARAM count, LPARAM text);

    DECLARE_MESSAGE_MAP()
};

extern CProgressDig* g_pProgressDlg;
extern int g_nProgressStep; // current step of the run
extern int g_nProgressIncrement; // bar units per step (the range is 0..1000)
extern BYTE g_bProgressFinishing; // HideProgress was asked
extern CRect g_rcProgressClient; // the dialog's client rectangle, taken once

// Start of a run of the one progress dialog (any thread; a call from another thread is
// carried out on the dialog's own thread).
void ShowProgress(CString caption, CString text, int count);
// Asks the run to end soon; nothing without the dialog.
void HideProgress();
