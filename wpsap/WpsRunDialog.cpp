/*
 * Drives one WPS run through window timers. The start tick begins the library's run; if it
 * started, the poll timer asks for the credential until success, overlap, time-out, adapter loss
 * or cancel ends the run. The plan picks which timers are armed and which ticks are obeyed. The
 * end steps stop the poll and time-out timers before showing a box, because the box's own message
 * loop would deliver further ticks into the run. g_bDoing_WPS is raised once a run has started and
 * cleared on each way out.
 */
#include "WpsRunDialog.h"

#include <cstring>

#include "WpsCredentialProfile.h"
#include "WpsMessageBox.h"
#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/ZxAnswer.h"
#include "station/WLanProfilePage.h"

const WpsRunPlan kWpsPushButtonPlan = {true, IDT_WPS_TIMEOUT, kWpsPbcTimeoutTickMs, kWpsPbcTickLimit, false, 0};
const WpsRunPlan kWpsPinPlan = {false, IDT_WPS_PIN_TIMEOUT, kWpsPinTimeoutTickMs, kWpsPinTickLimit, true,
                                IDT_WPS_PROGRESS};

void AnnounceWpsMethod(int methodCode, bool uiBusy)
{
    if (uiBusy) g_bUIBusy = 1;
    ZX_Debug_Methodflag(methodCode);
    if (uiBusy) g_bUIBusy = 0;
}

BEGIN_MESSAGE_MAP(CWpsRunDialog, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CWpsRunDialog::CWpsRunDialog(UINT templateId, const WpsRunPlan& plan, CWnd* parent)
    : CDialog(templateId, parent), m_plan(plan)
{
}

void CWpsRunDialog::ArmStartTimer()
{
    SetTimer(IDT_WPS_START, kWpsStartMs);
}

void CWpsRunDialog::SetProgressBar(int value)
{
    if (m_Progress.m_hWnd) m_Progress.SetPos(value);
}

void CWpsRunDialog::OnTimer(UINT_PTR id)
{
    if (id == IDT_WPS_START)
        StartTick();
    else if (id == IDT_WPS_CONNECT_POLL)
        PollTick();
    else if (id == m_plan.timeoutTimer)
        TimeoutTick();
    else if (id == IDT_WPS_BUTTON_POLL && m_plan.pushButton)
        ButtonTick();
    else if (id == IDT_WPS_PROGRESS && m_plan.progressTimer)
        ProgressTick();
}

void CWpsRunDialog::StartTick()
{
    // Window timers repeat, so the start timer is killed on its first tick.
    KillTimer(IDT_WPS_START);
    // In the PIN plan the time-out counts even if the library does not start.
    if (m_plan.armTimeoutAtStartTick) SetTimer(m_plan.timeoutTimer, m_plan.timeoutMs);
    if (StartLibraryRun()) StartTimers();
}

void CWpsRunDialog::RestartRun()
{
    KillTimer(IDT_WPS_CONNECT_POLL);
    KillTimer(IDT_WPS_PROGRESS);
    KillTimer(m_plan.timeoutTimer);
    KillTimer(IDT_WPS_BUTTON_POLL);
    ZeroCounters();
    if (StartLibraryRun()) StartTimers();
}

void CWpsRunDialog::StartTimers()
{
    g_bDoing_WPS = 1;
    // A latch left from an earlier run would silence every poll of this one.
    m_bCredentialLatch = false;
    SetTimer(IDT_WPS_CONNECT_POLL, kWpsConnectPollMs);
    if (m_plan.pushButton) {
        SetTimer(IDT_WPS_BUTTON_POLL, kWpsButtonPollMs);
        SetTimer(m_plan.timeoutTimer, m_plan.timeoutMs);
    }
    if (m_plan.progressTimer) SetTimer(m_plan.progressTimer, kWpsProgressMs);
}

void CWpsRunDialog::PollTick()
{
    // A tick that arrives after the credential was taken must not fetch and save it again.
    if (m_bCredentialLatch) return;
    WpsCredential credential;
    std::memset(&credential, 0, sizeof credential);
    char apName[33] = {};
    int status = 0;
    if ((ZX_WSC_Connect(&credential, &status, apName) & 0xFF) == 1) {
        m_bCredentialLatch = true;
        EndInSuccess(credential);
        // Cleared only after the save, which reads this same block by reference.
        SecureZeroMemory(&credential, sizeof credential);
    } else {
        apName[sizeof apName - 1] = '\0';
        ShowStatus(status, apName);
    }
    // The overlap query follows every poll, also the one that brought the credential.
    if (m_plan.pushButton && (ZX_Check_Session_Overlap() & 0xFF) == 1) EndInOverlap();
}

void CWpsRunDialog::TimeoutTick()
{
    ++m_nTicks;
    // The PIN plan looks for a lost adapter here; the push-button plan does so in ButtonTick,
    // which it alone runs.
    if (!m_plan.pushButton && AdapterLost()) return;
    // With a limit of 10 the run ends on tick 11.
    if (m_nTicks > m_plan.tickLimit) {
        EndInTimeout();
        return;
    }
    if (m_plan.pushButton) SetProgressBar(m_nTicks);
}

void CWpsRunDialog::ButtonTick()
{
    if (IsZxTrue(ZX_Get_HW_PBCStatus())) {
        ZX_Set_HW_PBCStatus();
        RestartRun();
    }
    // Checked after a restart too, so a run begun on a missing adapter ends in the same tick.
    AdapterLost();
}

void CWpsRunDialog::ProgressTick()
{
    m_nProgress += kWpsProgressStep;
    if (m_nProgress > kWpsProgressMax) m_nProgress = 0;
    SetProgressBar(m_nProgress);
}

// True means the dialog has already been ended, and the caller must do nothing more.
bool CWpsRunDialog::AdapterLost()
{
    if (!bIsUnplug) return false;
    EndInAdapterLoss();
    return true;
}

// The start timer is included, so a cancel before the first tick keeps the library from starting.
// Killing a timer that was not set does no harm.
void CWpsRunDialog::KillRunTimers()
{
    KillTimer(IDT_WPS_START);
    KillTimer(IDT_WPS_CONNECT_POLL);
    KillTimer(IDT_WPS_PROGRESS);
    KillTimer(m_plan.timeoutTimer);
    KillTimer(IDT_WPS_BUTTON_POLL);
    ZeroCounters();
}

void CWpsRunDialog::ZeroCounters()
{
    m_nTicks = 0;
    m_nProgress = 0;
}

// Each end, success too, gives IDCANCEL, so the result code does not tell how the run went.
void CWpsRunDialog::CloseDialog()
{
    // Ends the modal loop without the dialog's own cancel steps.
    EndDialog(IDCANCEL);
}

void CWpsRunDialog::EndInSuccess(const WpsCredential& credential)
{
    KillRunTimers();
    if (m_plan.pushButton) {
        SetProgressBar(kWpsProgressMax);
        g_bHwPbcActive = 0;
    }
    g_bDoing_WPS = 0;
    CloseDialog();
    // Stores, makes default, links, and shows the station view's first tab.
    SaveWpsCredentialAsProfile(credential, WpsCredentialVariant::PushButtonOrPin, m_hWnd);
}

void CWpsRunDialog::EndInOverlap()
{
    KillRunTimers();
    ShowWpsMessageBox(m_hWnd, kWpsOverlapText, kWpsOverlapCaption, MB_ICONERROR);
    g_bHwPbcRearm = 1;
    SetProgressBar(0);
    g_bHwPbcActive = 0;
    g_bDoing_WPS = 0;
    CloseDialog();
}

void CWpsRunDialog::EndInTimeout()
{
    ZX_WS2_stop();
    if (m_plan.pushButton) {
        // The button poll keeps running: a press, or PBC, starts a fresh run. The flag is
        // cleared before the box, whose loop may see such a restart raise it again.
        KillTimer(IDT_WPS_CONNECT_POLL);
        KillTimer(IDT_WPS_PROGRESS);
        KillTimer(m_plan.timeoutTimer);
        ZeroCounters();
        SetProgressBar(0);
        g_bDoing_WPS = 0;
        ShowWpsMessageBox(m_hWnd, kWpsPbcTimeoutText, kWpsTimeoutCaption, MB_ICONERROR);
        return;
    }
    // Left alive with its count, the timer would still be above the limit on the next tick and
    // raise the box again.
    KillRunTimers();
    g_bDoing_WPS = 0;
    ShowWpsMessageBox(m_hWnd, WpsStatusTextByKey("WPS_Status_Error_3", "TimeOut!!Please retry again"),
                      ReadStringIni("Registrar", "NSC_Reg_Error", kWpsTimeoutCaption), MB_ICONERROR);
    CloseDialog();
}

void CWpsRunDialog::EndInAdapterLoss()
{
    KillRunTimers();
    ZX_WS2_stop();
    SetProgressBar(0);
    if (m_plan.pushButton) g_bHwPbcActive = 0;
    g_bDoing_WPS = 0;
    CloseDialog();
}

void CWpsRunDialog::OnCancel()
{
    KillRunTimers();
    ZX_WS2_stop();
    // The library is stopped before the station page links again; without a page the step is
    // skipped.
    if (CWLanProfilePage* page = g_pStationProfilePage) page->LinkDefaultOrAny();
    if (m_plan.pushButton) g_bHwPbcActive = 0;
    g_bDoing_WPS = 0;
    CloseDialog();
}
