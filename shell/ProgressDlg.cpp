/*
 * Runs the wait window on a timer. ShowProgress calls Start directly on the dialog's thread, or
 * posts it a heap copy of the texts from another thread. Start places the window and sets the
 * step, the step count and the bar units per step; OnTimer then moves the bar until the steps run
 * out, hides the window and enables the skinned main window again. HideProgress only changes the
 * counters, and the next tick acts on them. The step, increment and finishing flag are globals, so
 * there can be only one run at a time.
 */
#include "ProgressDlg.h"

#include <cstring>

#include "ShellResources.h"
#include "base/Edition.h"
#include "classlib/CDC.h"
#include "classlib/CDataExchange.h"
#include "classlib/Clock.h"
#include "skinui/KavloPageMainUIDlg.h"

CProgressDig* g_pProgressDlg = nullptr;
int g_nProgressStep = 0;
int g_nProgressIncrement = 0;
BYTE g_bProgressFinishing = 0;
CRect g_rcProgressClient;

namespace {

// A run asked for by another thread: wParam the count, lParam a heap ProgressTexts.
const UINT kStartFromWorker = WM_USER + 172;
struct ProgressTexts {
    CString caption;
    CString text;
};
const COLORREF kTextColor = RGB(79, 79, 79);
const COLORREF kBackground = RGB(253, 253, 253);

// The handle is checked with IsWindow too, since a stored handle can outlive its window.
bool SkinWindowExists() { return g_pMainUIDlg && g_pMainUIDlg->m_hWnd && ::IsWindow(g_pMainUIDlg->m_hWnd); }

} // namespace

BEGIN_MESSAGE_MAP(CProgressDig, CDialog)
    ON_WM_TIMER()
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
    ON_WM_CTLCOLOR()
#else
    ON_WM_PAINT()
#endif
    ON_MESSAGE(kStartFromWorker, OnStartFromWorker)
END_MESSAGE_MAP()

CProgressDig::CProgressDig(CWnd* parent) : CDialog(static_cast<UINT>(IDD), parent) {}

CProgressDig::~CProgressDig() = default;

void CProgressDig::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PROGRESS_TEXT, m_text);
    DDX_Control(dx, IDC_PROGRESS_BAR, m_progress);
}

BOOL CProgressDig::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_progress.SetRange32(0, 1000);
    // Measured once, because Start sizes the whole window to it: measuring a framed window again
    // for each run would make it smaller every time.
    GetClientRect(&g_rcProgressClient);
    LOGFONTA font = {};
    font.lfHeight = kXpEdition ? -11 : -12;
    font.lfWeight = 800;
    font.lfCharSet = ANSI_CHARSET;
    std::strcpy(font.lfFaceName, kXpEdition ? "Tahoma" : "Arial");
    m_text.SetFont(kTextColor, &font);
    m_text.SetBkColor(kBackground);
    if constexpr (kXpEdition) {
        // A plain framed box without a system menu, its background from the brush.
        ModifyStyle(WS_SYSMENU, DS_MODALFRAME | DS_3DLOOK);
        // The dialog owns the brush and keeps it for its lifetime, as OnCtlColor hands out the
        // same handle each time.
        if (!m_background.m_hObject) m_background.CreateSolidBrush(kBackground);
    }
    return TRUE;
}

void CProgressDig::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kBackground);
}

HBRUSH CProgressDig::OnCtlColor(CDC*, CWnd*, UINT) { return m_background; }

void CProgressDig::Start(const CString& caption, const CString& text, int count)
{
    if (!m_hWnd) return;
    // A finish request left over from an earlier run must not shorten this one.
    g_bProgressFinishing = 0;

    // Centred over the skinned main window (over the screen's work area while it is missing).
    CRect over;
    if (SkinWindowExists())
        g_pMainUIDlg->GetWindowRect(&over);
    else
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &over, 0);
    const int w = g_rcProgressClient.Width(), h = g_rcProgressClient.Height();
    // Half of the spare width on each side: a 300 wide dialog over a window 1000 wide at left 100
    // gets x = 450.
    const int x = over.left + (over.Width() - w) / 2;
    const int y = over.top + (over.Height() - h) / 2;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, w, h, SWP_SHOWWINDOW | SWP_FRAMECHANGED);

    SetWindowText("");
    const CString shown = !text.IsEmpty() ? text : kXpEdition ? caption : CString("Please wait....");
    m_text.SetText(shown.GetString());
    ShowWindow(SW_SHOW);

    if (count >= 2) {
        m_progress.SetPos(0);
        g_nProgressStep = 1;
        m_nStepCount = 2 * count;
        // The division drops the remainder: count 80 gives 160 steps of 6 units, so the last step
        // shows 954 and the end of the run fills the rest.
        g_nProgressIncrement = 1000 / (2 * count);
    } else {
        // Ticks one and two show 500 and 1000, and the third ends the run.
        m_progress.SetPos(500);
        g_nProgressStep = 1;
        m_nStepCount = 3;
        g_nProgressIncrement = 500;
    }
    SetTimer(kTimerId, 500);
}

// Jumps to the middle of the remaining steps: at step 10 of 160 the next tick shows step 85.
// Without a run this has no lasting effect, as Start sets the flag and the step anew.
void CProgressDig::FinishSoon()
{
    g_bProgressFinishing = 1;
    g_nProgressStep = (m_nStepCount + g_nProgressStep) / 2;
}

void CProgressDig::OnTimer(UINT_PTR)
{
    if (g_nProgressStep < m_nStepCount && g_nProgressStep * g_nProgressIncrement <= 1000) {
        m_progress.SetPos(g_nProgressStep * g_nProgressIncrement);
    } else {
        // The run is over: full bar for a moment, then away.
        m_progress.SetPos(1000);
        kva::ClockSleep(1000);
        ShowWindow(SW_HIDE);
        KillTimer(kTimerId);
        g_bProgressFinishing = 0;
        if (SkinWindowExists()) {
            g_pMainUIDlg->EnableWindow(TRUE);
            if constexpr (kXpEdition)
                g_pMainUIDlg->BringWindowToTop();
            else
                g_pMainUIDlg->SetFocus();
        }
    }
    ++g_nProgressStep;
    const int halfway = (m_nStepCount + g_nProgressStep) / 2;
    // While finishing, each tick halves what is left: 85 becomes 86, then 123. Near the end the
    // halving rounds down to the same step (159 of 160 gives 159), so the increment above is what
    // completes the run.
    if (g_bProgressFinishing && halfway * g_nProgressIncrement > g_nProgressStep * g_nProgressIncrement)
        g_nProgressStep = halfway;
    Default();
}

// Fills the bar briefly and hides the window without calling the base handler, so the dialog
// remains for the next Start.
void CProgressDig::OnCancel()
{
    m_progress.SetPos(1000);
    kva::ClockSleep(100);
    KillTimer(kTimerId);
    ShowWindow(SW_HIDE);
}

LRESULT CProgressDig::OnStartFromWorker(WPARAM count, LPARAM texts)
{
    auto* request = reinterpret_cast<ProgressTexts*>(texts);
    Start(request->caption, request->text, static_cast<int>(count));
    delete request;
    return 0;
}

void ShowProgress(CString caption, CString text, int count)
{
    if (!g_pProgressDlg || !g_pProgressDlg->m_hWnd) return;
    // A timer belongs to the thread of its window: a worker's request goes through the queue.
    if (::GetWindowThreadProcessId(g_pProgressDlg->m_hWnd, nullptr) != ::GetCurrentThreadId()) {
        auto* request = new ProgressTexts{caption, text};
        // Once posted, the request belongs to OnStartFromWorker, which deletes it; after a failed
        // post it is still owned here.
        if (!g_pProgressDlg->PostMessage(kStartFromWorker, static_cast<WPARAM>(count),
                                         reinterpret_cast<LPARAM>(request)))
            delete request;
        return;
    }
    g_pProgressDlg->Start(caption, text, count);
}

void HideProgress()
{
    if (g_pProgressDlg) g_pProgressDlg->FinishSoon();
}
