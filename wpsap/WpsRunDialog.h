#pragma once
// The run of a classic WPS dialog, written once: start timer, method code and library start,
// the 300 ms credential poll, the time-out count, the adapter check, the hardware push
// button, and the end rules (success, overlap, time-out, adapter loss, cancel). The
// push-button and PIN dialogs differ only in the plan below and in their start and status
// steps. Every timer is a window timer of the dialog (program time, kva::SetClockDivisor).
#include <windows.h>

#include "classlib/CDialog.h"
#include "classlib/Controls.h"
#include "sim/include/ZxlLib.h"
#include "wpsap/WpsDefinitions.h"

struct WpsRunPlan {
    bool pushButton; // the push-button rules: button poll, overlap, time-out keeps it open
    UINT_PTR timeoutTimer; // 14111 or 14003
    UINT timeoutMs;
    int tickLimit; // the first tick above it is the time-out
    bool armTimeoutAtStartTick; // PIN: the time-out runs from the start tick on
    UINT_PTR progressTimer; // 14123 (PIN), or 0
};

extern const WpsRunPlan kWpsPushButtonPlan;
extern const WpsRunPlan kWpsPinPlan;

// Announces a method code to the driver; with uiBusy the call is made inside g_bUIBusy.
void AnnounceWpsMethod(int methodCode, bool uiBusy);

class CWpsRunDialog : public CDialog {
public:
    CWpsRunDialog(UINT templateId, const WpsRunPlan& plan, CWnd* parent);

    void OnCancel() override;
    void OnTimer(UINT_PTR id);

    // The run's counters (tests look at them).
    int TickCount() const { return m_nTicks; }
    int ProgressValue() const { return m_nProgress; }

protected:
    // Arms the 500 ms start timer (OnInitDialog).
    void ArmStartTimer();
    // Kills every run timer, zeroes the counters and starts the library's run again; arms the
    // run timers when StartLibraryRun reports a started run.
    void RestartRun();
    // Method code and the library's start call; true when the run started.
    virtual bool StartLibraryRun() = 0;
    // The status line after a poll that did not deliver the credential.
    virtual void ShowStatus(int status, const char* apName) = 0;
    void SetProgressBar(int value);

    // The dialog's progress bar; the dialog binds it in OnInitDialog.
    CProgressCtrl m_Progress;

    DECLARE_MESSAGE_MAP()

private:
    void StartTick();
    void StartTimers();
    void PollTick();
    void TimeoutTick();
    void ButtonTick();
    void ProgressTick();
    void KillRunTimers();
    void ZeroCounters();
    bool AdapterLost();

    void EndInSuccess(const WpsCredential& credential);
    void EndInOverlap();
    void EndInTimeout();
    void EndInAdapterLoss();
    void CloseDialog();

    const WpsRunPlan& m_plan;
    bool m_bCredentialLatch = false;
    int m_nTicks = 0;
    int m_nProgress = 0;
};

// Texts of the end boxes.
constexpr char kWpsPbcTimeoutText[] = "TimeOut!!Please Click Cancel or PBC to continue !";
constexpr char kWpsTimeoutCaption[] = "Timeout";
constexpr char kWpsOverlapText[] = "Session Overlap";
constexpr char kWpsOverlapCaption[] = "Session Overlap";
