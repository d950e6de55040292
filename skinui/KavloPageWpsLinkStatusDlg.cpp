/*
 * Runs a WPS session in the driver library and shows its course, in one of three forms: push
 * button, PIN, or configuring an access point as registrar. Showing the page arms a start timer
 * for the form in m_nMode; its tick launches the run and starts the timers that poll for the
 * credential, advance the bar and watch the adapter and radio. A received credential stops the
 * session and becomes a profile under a free name. Time-out, session overlap, radio off, a lost
 * adapter, Cancel or the window's destruction also end it. Two global flags tell the rest of the
 * program that a session runs, so starts and stops must stay paired.
 */
#include "skinui/KavloPageWpsLinkStatusDlg.h"

#include <cstring>
#include <vector>

#include "base/Edition.h"
#include "base/Globals.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "classlib/CDC.h"
#include "classlib/CDataExchange.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/SharedBitmaps.h"
#include "skinkit/SkinDrawing.h"
#include "skinkit/TabSerialDialog.h"
#include "skinkit/TextConversion.h"
#include "skinkit/WarningMessage.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/SkinLibrary.h"
#include "skinui/WpsPopup.h"
#include "skinui/WpsSessionRules.h"
#include "station/ProfileStore.h"
#include "station/RadioState.h"
#include "station/WLanProfilePage.h"
#include "wpsap/WpsCredentialProfile.h"
#include "wpsap/WpsDefinitions.h"
#include "wpsap/WpsMessageBox.h"

IMPLEMENT_DYNCREATE(CKavloPageWpsLinkStatusDlg, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageWpsLinkStatusDlg, CSkinPage)
    ON_BN_CLICKED(1004, OnCancelSession)
    ON_BN_CLICKED(1007, OnExit)
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr int kPinLength = 8;
constexpr int kSsidBytes = 32;
constexpr int kFullProgress = 100;
constexpr char kOverlapText[] = "Session Overlap";
constexpr char kTooManyProfilesText[] = "To many profiles";

// Hidden when a session starts. The list contains 1013, which belongs to the PIN line as well, so
// StartSession must run after ShowSessionControls to bring it back for the forms that show a PIN.
const int kResultControls[] = {1007, 1013, 1010, 1011, 1006, 1005, 1008, 1009};
const int kPinLineControls[] = {1012, 1013};
const int kResultLines[] = {1010, 1011, 1006, 1005, 1008, 1009};

// The adapter is gone or suspended: a session cannot go on.
bool AdapterUnavailable() { return bIsUnplug || g_bSuspended; }

// The method code goes to the driver inside the busy flag, which keeps the shell's polls off
// the library meanwhile.
void AnnounceMethod(int code)
{
    g_bUIBusy = 1;
    ZX_Debug_Methodflag(code);
    g_bUIBusy = 0;
}

bool NameIn(const ProfileRecord* records, int count, const char* name)
{
    // The comparison is bounded by the field's size, so a name that fills the field without a
    // terminator is still compared correctly.
    for (int i = 0; i < count; ++i)
        if (std::strncmp(records[i].szProfileName, name, sizeof records[i].szProfileName) == 0) return true;
    return false;
}

} // namespace

CKavloPageWpsLinkStatusDlg::CKavloPageWpsLinkStatusDlg() : CSkinPage(IDD) {}

void CKavloPageWpsLinkStatusDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPage::DoDataExchange(dx);
    DDX_Control(dx, kProgressBullet, m_stcProgressBullet);
    DDX_Control(dx, kStatusBullet, m_stcStatusBullet);
    DDX_Control(dx, kProgress, m_progress);
    DDX_Control(dx, kStatusLine, m_stcStatus);
    DDX_Control(dx, kCancelButton, m_btnCancel);
    DDX_Control(dx, kSsidLabel, m_stcSsidLabel);
    DDX_Control(dx, kSecurityLabel, m_stcSecurityLabel);
    DDX_Control(dx, kExitButton, m_btnExit);
    DDX_Control(dx, kSsidBullet, m_stcSsidBullet);
    DDX_Control(dx, kSecurityBullet, m_stcSecurityBullet);
    DDX_Control(dx, kSsidValue, m_stcSsid);
    DDX_Control(dx, kSecurityValue, m_stcSecurity);
    DDX_Control(dx, kPinBullet, m_stcPinBullet);
    DDX_Control(dx, kPinLine, m_stcPin);
}

void CKavloPageWpsLinkStatusDlg::SetupSkin()
{
    const LOGFONTA arial = WpsSkinFont("Arial", -11);
    for (CTransparentStatic* label : {&m_stcSsidLabel, &m_stcSecurityLabel, &m_stcSecurity, &m_stcSsid, &m_stcStatus})
        label->SetFont(0x4F4F4F, &arial);
    m_stcStatus.SetBkColor(0xFDFDFD);
    m_stcPin.SetFont(0x4F4F4F, &arial);
    m_stcPin.SetBkColor(0xFDFDFD);
    m_progress.SetBitmaps(318, 319, g_hKavloIMG);
    m_progress.SetPos(0, CProcessStatic::kRedrawNow);
    m_btnCancel.SetBitmaps(1102, 1103, g_hKavloIMG, 0);
    m_btnExit.SetBitmaps(1036, 1035, g_hKavloIMG, 0);
}

void CKavloPageWpsLinkStatusDlg::OnPaint()
{
    // The paint DC must be created even if there were nothing to draw: it validates the window,
    // and without it Windows would keep sending paint messages.
    CPaintDC dc(this);
    PaintSkinBackground(m_hWnd, dc.m_hDC, SharedModuleBitmap(g_hKavloIMG, kPagePicture));
}

BOOL CKavloPageWpsLinkStatusDlg::OnInitDialog()
{
    // The base class goes first because it binds the controls, which the status text below needs.
    CSkinPage::OnInitDialog();
    m_nTicks = 0;
    m_stcStatus.SetText("");
    return TRUE;
}

bool CKavloPageWpsLinkStatusDlg::IsTimerRunning(UINT_PTR id) const
{
    for (UINT_PTR running : m_runningTimers)
        if (running == id) return true;
    return false;
}

void CKavloPageWpsLinkStatusDlg::StartTimer(UINT_PTR id, UINT ms)
{
    // Setting a timer that already runs just restarts it with the new interval, so its id is not
    // entered twice. A slot value of 0 means free. The page's timers have to be started here and
    // not with SetTimer directly, since OnDestroy finds a running session by these slots.
    SetTimer(id, ms);
    if (IsTimerRunning(id)) return;
    for (UINT_PTR& slot : m_runningTimers)
        if (!slot) {
            slot = id;
            return;
        }
}

void CKavloPageWpsLinkStatusDlg::StopTimer(UINT_PTR id)
{
    // Stopping a timer that does not run does no harm. The session stops rely on this: they stop
    // their whole set, whichever of the timers had been started.
    KillTimer(id);
    for (UINT_PTR& slot : m_runningTimers)
        if (slot == id) slot = 0;
}

void CKavloPageWpsLinkStatusDlg::SetDoingWps(BYTE value)
{
    // The global tells others that a session runs; the member records that this page raised it.
    // OnDestroy uses the member, so it does not lower a flag that was raised elsewhere.
    g_bDoing_WPS = value;
    m_bRaisedDoingWps = value != 0;
}

void CKavloPageWpsLinkStatusDlg::SetHwPbcActive(BYTE value)
{
    g_bHwPbcActive = value;
    m_bRaisedHwPbc = value != 0;
}

void CKavloPageWpsLinkStatusDlg::SetTabsEnabled(BOOL enabled)
{
    CKavloPageMainUIDlg* main = MainUIDlg();
    if (!main) return;
    for (CWnd* tab : {static_cast<CWnd*>(&main->m_tabLinkInfo), static_cast<CWnd*>(&main->m_tabSiteSurvey),
                      static_cast<CWnd*>(&main->m_tabProfile), static_cast<CWnd*>(&main->m_tabAdapter)})
        if (tab->m_hWnd) tab->EnableWindow(enabled);
}

void CKavloPageWpsLinkStatusDlg::ShowControls(const int* ids, int count, int show)
{
    for (int i = 0; i < count; ++i)
        if (HWND control = ::GetDlgItem(m_hWnd, ids[i])) ::ShowWindow(control, show);
}

// ---- Showing the page starts the session -----------------------------------------------------

void CKavloPageWpsLinkStatusDlg::OnShowWindow(BOOL show, UINT status)
{
    Default();
    (void)status;
    // The tabs are locked for as long as the page is shown. Hiding resets only the display and the
    // tabs; it does not stop a session, which is why Cancel does so before it leaves.
    if (show) {
        SetTabsEnabled(FALSE);
        ShowSessionControls();
        StartSession();
    } else {
        m_progress.SetPos(0, CProcessStatic::kRedrawNow);
        SetTabsEnabled(TRUE);
        m_stcStatus.SetText("");
    }
}

void CKavloPageWpsLinkStatusDlg::ShowSessionControls()
{
    ::ShowWindow(m_btnCancel.m_hWnd, SW_SHOW);
    ShowControls(kResultControls, sizeof kResultControls / sizeof kResultControls[0], SW_HIDE);
}

void CKavloPageWpsLinkStatusDlg::StartSession()
{
    // A new session shows nothing of the last one's end until its own first state (a session
    // the adapter's button restarts in front comes without a hiding of the page).
    m_stcStatus.SetText("");
    if (m_nMode == kModeApPin || m_nMode == kModeDevicePin) {
        ShowControls(kPinLineControls, 2, SW_SHOW);
        StartPinSession();
    } else if (m_nMode == kModeApConfig) {
        ShowControls(kPinLineControls, 2, SW_SHOW);
        StartApConfigSession();
    } else {
        ShowControls(kPinLineControls, 2, SW_HIDE);
        // The driver is not called from here. A start timer lets the show message finish first,
        // and its tick then begins the run; the PIN and registrar forms do the same.
        StartTimer(IDT_WPS_PBC_START, kWpsStartMs);
    }
}

void CKavloPageWpsLinkStatusDlg::ShowCurrentPin()
{
    char pin[12] = {};
    // Exactly 8 bytes are copied into a zeroed buffer of 12, so the text is terminated even if the
    // stored PIN is not.
    std::memcpy(pin, m_szPin, kPinLength);
    if constexpr (kXpEdition) {
        // One blank before the PIN: the shipped text already ends with the blank that the
        // main edition's line relies on.
        m_stcPin.SetText(JoinedWithOneBlank(g_LangTable.IDS_LAB_WPS_STATUS_CURRENTPIN, pin));
    } else {
        m_stcPin.SetText(g_LangTable.IDS_LAB_WPS_STATUS_CURRENTPIN + pin);
    }
}

void CKavloPageWpsLinkStatusDlg::StartPinSession()
{
    ShowCurrentPin();
    StartTimer(IDT_WPS_START, kWpsStartMs);
}

void CKavloPageWpsLinkStatusDlg::StartApConfigSession()
{
    ShowCurrentPin();
    StartTimer(IDT_WPS_REG_START, kWpsStartMs);
}

void CKavloPageWpsLinkStatusDlg::OnTimer(UINT_PTR id)
{
    // The mode alone picks the handler, and the handlers share timer ids such as
    // IDT_WPS_CONNECT_POLL. The running session must therefore be stopped before m_nMode changes,
    // or its ticks would reach the wrong handler.
    if (m_nMode == kModePushButton)
        OnPbcTimer(id);
    else if (m_nMode == kModeApPin || m_nMode == kModeDevicePin)
        OnPinTimer(id);
    else if (m_nMode == kModeApConfig)
        OnApConfigTimer(id);
}

void CKavloPageWpsLinkStatusDlg::SetProgressTicks(int ticks)
{
    // Multiplied before dividing, since integer division would otherwise give 0 for any tick below
    // the limit. Half of kTickLimit gives 50 and kTickLimit itself gives 100, the full bar.
    m_progress.SetPos(static_cast<UINT>(ticks * kFullProgress / kTickLimit), CProcessStatic::kRedrawNow);
}

void CKavloPageWpsLinkStatusDlg::ShowSessionStatus(int state, const char* text)
{
    m_stcStatus.SetText(WpsStatusLine(state, text, g_LangTable));
}

namespace {

// The line that ends a run: the XP edition tells the end alone, the main edition after the
// method's prefix.
CString RunEndLine(const CString& prefix, const CString& end)
{
    if constexpr (kXpEdition) {
        (void)prefix;
        return end;
    } else {
        return prefix + end;
    }
}

} // namespace

void CKavloPageWpsLinkStatusDlg::EndRunThatCannotGoOn(const CString& prefix)
{
    // Stopping leaves the bar and the status line alone, so they are set afterwards. The line
    // names the radio when that is off, else it gives the general failure text: StartPbcRun also
    // comes here when the library refuses to start.
    StopSessionOfMode();
    m_nTicks = 0;
    m_progress.SetPos(0, CProcessStatic::kRedrawNow);
    m_stcStatus.SetText(IsRadioOff() ? g_LangTable.IDS_INVAILDRADIOOFF
                                     : RunEndLine(prefix, g_LangTable.IDS_VAL_WPS_STATUS_TIPS_08));
}

bool CKavloPageWpsLinkStatusDlg::EndedWhileRadioOff(const CString& prefix)
{
    // True means that the session has been stopped, and a handler with more to do must return at
    // once.
    if (!IsRadioOff()) return false;
    EndRunThatCannotGoOn(prefix);
    return true;
}

void CKavloPageWpsLinkStatusDlg::ShowTimeout(const CString& prefix, bool pinSession)
{
    m_stcStatus.SetText(RunEndLine(prefix, g_LangTable.IDS_VAL_WPS_STATUS_TIPS_33));
    // The XP edition's bar shows how far a PIN session came.
    if (kXpEdition && pinSession) return;
    m_progress.SetPos(0, CProcessStatic::kRedrawNow);
}

// ---- Push button -------------------------------------------------------------------------------

void CKavloPageWpsLinkStatusDlg::OnPbcTimer(UINT_PTR id)
{
    if (id == IDT_WPS_PBC_START) {
        // Windows timers repeat, so the start timer is stopped on its first tick; otherwise the
        // run would be launched again and again.
        StopTimer(IDT_WPS_PBC_START);
        AnnounceMethod(WPS_METHOD_PBC);
        m_nTicks = 0;
        StartPbcRun();
        return;
    }
    if (id == IDT_WPS_CONNECT_POLL) {
        if (m_bPbcDone) return;
        int state = 0;
        char text[33] = {};
        if (ReceiveCredential(m_bPbcDone, &CKavloPageWpsLinkStatusDlg::StopPbcSession, false, state, text)) {
            m_nTicks = 0;
            return;
        }
        ShowSessionStatus(state, nullptr);
        // An overlap means that more than one access point offers push-button pairing, so the
        // right one cannot be told. Checked after the state's line is shown, so that the overlap
        // text replaces it.
        if (ZX_Check_Session_Overlap() == 1) {
            m_stcStatus.SetText(kOverlapText);
            m_progress.SetPos(0, CProcessStatic::kRedrawNow);
            m_nTicks = 0;
            StopPbcSession();
        }
        return;
    }
    if (id == IDT_WPS_TIMEOUT) {
        // Counted before the comparison: tick number kTickLimit still fills the bar to 100, and
        // the one after it ends the session.
        if (++m_nTicks > kTickLimit) {
            ZX_WS2_stop();
            StopTimer(IDT_WPS_CONNECT_POLL);
            StopTimer(IDT_WPS_TIMEOUT);
            ShowTimeout(g_LangTable.IDS_VAL_WPS_STATUS_PBC, false);
            m_nTicks = 0;
            SetDoingWps(0);
            // The button poll runs on, so a press starts a new session here; the button
            // session itself has ended.
            SetHwPbcActive(0);
            return;
        }
        SetProgressTicks(m_nTicks);
        return;
    }
    if (id == IDT_WPS_BUTTON_POLL) {
        if (ZX_Get_HW_PBCStatus()) {
            ZX_Set_HW_PBCStatus();
            // The checks below still run after a restart, so a press does not keep a session alive
            // without adapter or radio.
            RestartPbcSession();
        }
        if (AdapterUnavailable()) {
            m_progress.SetPos(0, CProcessStatic::kRedrawNow);
            m_nTicks = 0;
            StopPbcSession();
            return;
        }
        EndedWhileRadioOff(g_LangTable.IDS_VAL_WPS_STATUS_PBC);
    }
}

void CKavloPageWpsLinkStatusDlg::StartPbcRun()
{
    char unused[8] = {};
    // Only the return value counts here: it decides whether the timers start. The PIN text is
    // dropped, as the push-button form shows none.
    if (ZX_GetPIN_WS2(unused))
        StartPbcTimers();
    else
        EndRunThatCannotGoOn(g_LangTable.IDS_VAL_WPS_STATUS_PBC);
}

void CKavloPageWpsLinkStatusDlg::StartPbcTimers()
{
    SetDoingWps(1);
    m_bPbcDone = 0;
    StartTimer(IDT_WPS_CONNECT_POLL, kWpsConnectPollMs);
    StartTimer(IDT_WPS_BUTTON_POLL, kWpsButtonPollMs);
    StartTimer(IDT_WPS_TIMEOUT, kWpsPbcTimeoutTickMs);
}

void CKavloPageWpsLinkStatusDlg::RestartPbcSession()
{
    AnnounceMethod(WPS_METHOD_PBC);
    // The timers are stopped one by one instead of through StopPbcSession, which would also stop
    // the library and lower both session flags. StartPbcRun then starts them again with the count
    // at 0.
    StopTimer(IDT_WPS_CONNECT_POLL);
    StopTimer(IDT_WPS_TIMEOUT);
    StopTimer(IDT_WPS_BUTTON_POLL);
    m_nTicks = 0;
    StartPbcRun();
}

void CKavloPageWpsLinkStatusDlg::StopPbcSession()
{
    ZX_WS2_stop();
    // The start timer belongs to the set, so a cancel before its first tick keeps the run from
    // beginning at all.
    StopTimer(IDT_WPS_PBC_START);
    StopTimer(IDT_WPS_CONNECT_POLL);
    StopTimer(IDT_WPS_TIMEOUT);
    StopTimer(IDT_WPS_BUTTON_POLL);
    SetHwPbcActive(0);
    SetDoingWps(0);
    m_bPbcDone = 0;
}

// ---- PIN ---------------------------------------------------------------------------------------

void CKavloPageWpsLinkStatusDlg::OnPinTimer(UINT_PTR id)
{
    if (id == IDT_WPS_START) {
        StopTimer(IDT_WPS_START);
        if (EndedWhileRadioOff(g_LangTable.IDS_VAL_WPS_STATUS_PIN)) return;
        StartTimer(IDT_WPS_PIN_TIMEOUT, kWpsPinTimeoutTickMs);
        m_nTicks = 0;
        // The order is target, method, run. With a chosen access point its SSID and BSSID go to
        // the library first, and m_bApPin tells the access point's own PIN from the device's;
        // without one the plain PIN method is announced.
        if (m_bSelectAp == 1) {
            ZX_WS2_init(m_szApSsid, m_abApBssid);
            AnnounceMethod(m_bApPin == 1 ? WPS_METHOD_PIN_FROM_AP : WPS_METHOD_PIN_SELECTED_AP);
        } else {
            AnnounceMethod(WPS_METHOD_PIN);
        }
        ZX_WPS(m_szPin);
        StartPinTimers();
        return;
    }
    if (id == IDT_WPS_CONNECT_POLL) {
        // Killing a timer does not remove a tick already waiting in the message queue. The mark
        // stays up after success until StartPinTimers lowers it, so a late tick cannot fetch the
        // credential a second time.
        if (m_bCredentialReceived) return;
        int state = 0;
        char text[33] = {};
        if (ReceiveCredential(m_bCredentialReceived, &CKavloPageWpsLinkStatusDlg::StopPinSession, false, state, text))
            return;
        ShowSessionStatus(state, text);
        return;
    }
    if (id == IDT_WPS_PIN_TIMEOUT) {
        ++m_nTicks;
        if (AdapterUnavailable()) {
            StopPinSession();
            return;
        }
        if (EndedWhileRadioOff(g_LangTable.IDS_VAL_WPS_STATUS_PIN)) return;
        if (m_nTicks > kTickLimit) {
            // Stopping sets the tick count to 0 but leaves the bar alone, so the XP edition can
            // keep showing the progress reached.
            StopPinSession();
            ShowTimeout(g_LangTable.IDS_VAL_WPS_STATUS_PIN, true);
            return;
        }
        SetProgressTicks(m_nTicks);
    }
}

void CKavloPageWpsLinkStatusDlg::StartPinTimers()
{
    // The time-out timer is not started here: the start tick has already set it going, before the
    // library was called.
    SetDoingWps(1);
    m_bCredentialReceived = 0;
    StartTimer(IDT_WPS_CONNECT_POLL, kWpsConnectPollMs);
}

void CKavloPageWpsLinkStatusDlg::StopPinSession()
{
    ZX_WS2_stop();
    StopTimer(IDT_WPS_START);
    StopTimer(IDT_WPS_CONNECT_POLL);
    StopTimer(IDT_WPS_PIN_TIMEOUT);
    m_nTicks = 0;
    SetDoingWps(0);
}

// ---- Access-point configuration (external registrar) -------------------------------------------

void CKavloPageWpsLinkStatusDlg::OnApConfigTimer(UINT_PTR id)
{
    if (id == IDT_WPS_REG_START) {
        StopTimer(IDT_WPS_REG_START);
        m_nTicks = 0;
        // The registrar run is a PIN run: it works with the access point's PIN.
        if (EndedWhileRadioOff(g_LangTable.IDS_VAL_WPS_STATUS_PIN)) return;
        if (m_bSelectAp == 1) {
            // As in a PIN run, the target and the method are set before the registrar is started
            // with the PIN.
            ZX_WS2_init(m_szApSsid, m_abApBssid);
            AnnounceMethod(WPS_METHOD_EXT_REG_CONFIG_AP);
            ZX_WPS_External_Registrar(m_szPin);
        }
        StartRegistrarTimers();
        return;
    }
    if (id == IDT_WPS_REG_POLL) {
        if (m_bCredentialReceived) return;
        int state = 0;
        char text[33] = {};
        if (ReceiveCredential(m_bCredentialReceived, &CKavloPageWpsLinkStatusDlg::StopRegistrarSession, true, state,
                              text))
            return;
        ShowSessionStatus(state, text);
        return;
    }
    if (id == IDT_WPS_REG_PROGRESS) {
        // This timer does not move the bar, which advances on the time-out timer. It just watches
        // for a lost adapter or a radio that was turned off.
        if (AdapterUnavailable())
            StopRegistrarSession();
        else
            EndedWhileRadioOff(g_LangTable.IDS_VAL_WPS_STATUS_PIN);
        return;
    }
    if (id == IDT_WPS_REG_TIMEOUT) {
        if (++m_nTicks > kTickLimit) {
            StopRegistrarSession();
            // The registrar run is a PIN run: it works with the access point's PIN.
            ShowTimeout(g_LangTable.IDS_VAL_WPS_STATUS_PIN, false);
            return;
        }
        SetProgressTicks(m_nTicks);
    }
}

void CKavloPageWpsLinkStatusDlg::StartRegistrarTimers()
{
    SetDoingWps(1);
    m_bCredentialReceived = 0;
    StartTimer(IDT_WPS_REG_POLL, kWpsRegPollMs);
    StartTimer(IDT_WPS_REG_PROGRESS, kWpsRegProgressMs);
    StartTimer(IDT_WPS_REG_TIMEOUT, kWpsRegTimeoutTickMs);
}

void CKavloPageWpsLinkStatusDlg::StopRegistrarSession()
{
    ZX_WS2_stop();
    StopTimer(IDT_WPS_REG_START);
    StopTimer(IDT_WPS_REG_POLL);
    StopTimer(IDT_WPS_REG_PROGRESS);
    StopTimer(IDT_WPS_REG_TIMEOUT);
    m_nTicks = 0;
    SetDoingWps(0);
}

// ---- Ends the user chooses ---------------------------------------------------------------------

void CKavloPageWpsLinkStatusDlg::StopSessionOfMode()
{
    // Goes by the present m_nMode, so a caller that changes the mode has to call this first.
    if (m_nMode == kModePushButton)
        StopPbcSession();
    else if (m_nMode == kModeApPin || m_nMode == kModeDevicePin)
        StopPinSession();
    else if (m_nMode == kModeApConfig)
        StopRegistrarSession();
}

void CKavloPageWpsLinkStatusDlg::OnCancelSession()
{
    // Stopped while the page is still in front, since hiding the page would leave the session's
    // timers running.
    StopSessionOfMode();
    if (CKavloPageMainUIDlg* main = MainUIDlg()) main->OnAdapter();
    m_nTicks = 0;
}

void CKavloPageWpsLinkStatusDlg::OnExit()
{
    // Nothing has to be stopped: showing the page hides this button, and it comes back only with
    // the result, after ReceiveCredential has ended the session.
    if (CKavloPageMainUIDlg* main = MainUIDlg()) main->OnAdapter();
    m_nTicks = 0;
}

void CKavloPageWpsLinkStatusDlg::OnDestroy()
{
    // An unplug or a mode switch destroys the pages: a session must not outlive its window
    // nor leave the link thread and the button poll believing it runs.
    bool running = false;
    // A recorded timer is the sign of a session, including one that is still waiting for its start
    // tick; the library is stopped only if one was found.
    for (UINT_PTR& slot : m_runningTimers) {
        if (!slot) continue;
        KillTimer(slot);
        slot = 0;
        running = true;
    }
    if (running) ZX_WS2_stop();
    if (m_bRaisedDoingWps) SetDoingWps(0);
    if (m_bRaisedHwPbc) SetHwPbcActive(0);
    Default();
}

// ---- The adapter's WPS button --------------------------------------------------------------------

void CKavloPageWpsLinkStatusDlg::OnHardwarePushButton()
{
    // Ignored without a window or a press, and while a push-button session is active; presses
    // during that session are handled by its own button poll.
    if (!m_hWnd || !ZX_Get_HW_PBCStatus() || g_bHwPbcActive) return;
    const bool inFront = IsWindowVisible() != FALSE;
    // In front, showing the page again starts nothing: the running session (a PIN or registrar
    // one would keep its timers under mode 0) is stopped here and the push-button one started.
    if (inFront) StopSessionOfMode();
    // Raised only after the old session is stopped, because stopping lowers this flag.
    SetDoingWps(1);
    ZX_Set_HW_PBCStatus();
    SetHwPbcActive(1);
    CKavloPageMainUIDlg* main = MainUIDlg();
    // The page comes up here without a click on a tab, so the tab colours and the background are
    // switched to the adapter tab by hand.
    if (main) {
        main->m_tabLinkInfo.SetTextColor(CKavloPageMainUIDlg::kTabColor);
        main->m_tabSiteSurvey.SetTextColor(CKavloPageMainUIDlg::kTabColor);
        main->m_tabProfile.SetTextColor(CKavloPageMainUIDlg::kTabColor);
        main->m_tabAdapter.SetTextColor(CKavloPageMainUIDlg::kActiveTabColor);
        main->SetBackground(main->m_hbmAdapter);
    }
    // Set after the old session has been stopped by its own mode, and before the new start, which
    // reads it. If the page is not visible, showing it starts the session through OnShowWindow.
    m_nMode = kModePushButton;
    if (inFront) {
        ShowSessionControls();
        StartSession();
    } else if (g_pTabSerial) {
        g_pTabSerial->ShowPage(this);
    }
}

// ---- The received credential ---------------------------------------------------------------------

// One poll of the library for the session's credential, shared by the push-button, PIN and
// registrar timers. When it has come: `done` raised, the progress full, the session stopped, the
// profile added, the credential wiped, and true. Otherwise false, with the session state and the
// library's text for the status line.
bool CKavloPageWpsLinkStatusDlg::ReceiveCredential(BYTE& done, void (CKavloPageWpsLinkStatusDlg::*stopSession)(),
                                                   bool afterApConfig, int& state, char (&text)[33])
{
    WpsCredential credential;
    std::memset(&credential, 0, sizeof credential);
    if (ZX_WSC_Connect(&credential, &state, text) != 1) return false;
    // Raised before the stop. The PIN and registrar stops leave it up, while the push-button stop
    // lowers it again along with its timers.
    done = 1;
    // The stop functions do not touch the bar, so it stays full while the profile is added.
    SetProgressTicks(kTickLimit);
    (this->*stopSession)();
    if (afterApConfig)
        AddApConfigWpsProfile(credential);
    else
        AddWpsProfile(credential);
    SecureZeroMemory(&credential, sizeof credential);
    return true;
}

void CKavloPageWpsLinkStatusDlg::AddWpsProfile(WpsCredential credential)
{
    AddProfile(credential, false);
    // The parameter is a copy of its own, so it is wiped here in addition to the caller's
    // credential.
    SecureZeroMemory(&credential, sizeof credential);
}

void CKavloPageWpsLinkStatusDlg::AddApConfigWpsProfile(WpsCredential credential)
{
    AddProfile(credential, true);
    SecureZeroMemory(&credential, sizeof credential);
}

void CKavloPageWpsLinkStatusDlg::AddProfile(const WpsCredential& credential, bool afterApConfig)
{
    ProfileRecord record;
    const WpsCredentialVariant variant =
        afterApConfig ? WpsCredentialVariant::Registrar : WpsCredentialVariant::PushButtonOrPin;
    // Converted before a name is sought, so an unusable key ends the attempt with a message and no
    // profile is added.
    if (WpsCredentialToProfile(credential, variant, &record) == WpsCredentialVerdict::InvalidNetworkKey) {
        DbgLogText("WPS credential not stored: its network key is neither a passphrase nor 64 hexadecimal digits");
        ShowWpsMessageBox(m_hWnd, kWpsInvalidKeyText, kWpsCaption, MB_ICONERROR);
        return;
    }
    // A name is taken when the stored list or the page's working copy (which may hold a change
    // not written yet) carries it.
    CWLanProfilePage* profiles = g_pStationProfilePage;
    std::vector<ProfileRecord> stored(kMaxProfiles);
    const int storedCount = LoadProfileList(stored.data(), kMaxProfiles);
    char name[32] = {};
    const bool named = FirstFreeWpsProfileName(
        [&](const char* candidate) {
            return NameIn(stored.data(), storedCount, candidate) ||
                   (profiles && NameIn(profiles->ProfileList.records, profiles->ProfileList.count, candidate));
        },
        name);
    // The loaded list was needed only for its names. It is wiped as soon as the search ends,
    // before either way out.
    SecureZeroMemory(stored.data(), stored.size() * sizeof(ProfileRecord));
    if (!named) {
        ShowWarningMessage(kTooManyProfilesText);
        SecureZeroMemory(&record, sizeof record);
        return;
    }
    // The name is copied without its terminator; the zeroed field supplies it and also removes any
    // name left by the conversion.
    std::memset(record.szProfileName, 0, sizeof record.szProfileName);
    std::memcpy(record.szProfileName, name, std::strlen(name));
    // Shown before the profile page is asked, so the user sees the network even when there is no
    // such page. As the name was found free in both lists, the call below does not replace a
    // profile already there.
    ShowResult(record);
    if (profiles) profiles->AddOrOverwriteProfile(&record);
    SecureZeroMemory(&record, sizeof record);
}

void CKavloPageWpsLinkStatusDlg::ShowResult(const ProfileRecord& record)
{
    ::ShowWindow(m_btnCancel.m_hWnd, SW_HIDE);
    ::ShowWindow(m_btnExit.m_hWnd, SW_SHOW);
    if (m_nMode == kModeApPin || m_nMode == kModeDevicePin) ShowControls(kPinLineControls, 2, SW_SHOW);
    ShowControls(kResultLines, sizeof kResultLines / sizeof kResultLines[0], SW_SHOW);
    char ssid[kSsidBytes + 1] = {};
    // An SSID may use all 32 bytes and then has no terminator. The length is therefore capped at
    // 32, and the zeroed 33rd byte ends the text.
    std::memcpy(ssid, record.szSsid, strnlen(record.szSsid, kSsidBytes));
    m_stcSsid.SetText(ssid);
    m_stcSecurity.SetText(WpsResultSecurityText(record));
    // The last poll's line still tells the run as in progress; the run has succeeded.
    ShowSessionStatus(kWpsSucceededState, ssid);
}
