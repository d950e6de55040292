#pragma once
#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "sim/include/ProfileRecord.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/FloatButton.h"
#include "skinkit/ProcessStatic.h"
#include "skinkit/SkinPage.h"
#include "skinkit/TransparentStatic.h"

// The skin's WPS status page (template 1016 of the skin library), shown in place of the adapter
// page while a session runs. Whoever shows it sets the mode, the flags and the PIN first (the WPS
// popups, the WPS list and registrar pages, the adapter's WPS button through
// OnHardwarePushButton); showing it starts the session, window timers drive it to one of its
// ends, and a received credential becomes a numbered profile that the station profile page
// stores, makes the default and links.
class CKavloPageWpsLinkStatusDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageWpsLinkStatusDlg)

public:
    enum { IDD = 1016 };
    enum SessionMode { kModePushButton = 0, kModeApPin = 1, kModeDevicePin = 2, kModeApConfig = 3 };
    // The start timers only this page uses; the others are the WPS windows' shared ids.
    enum : UINT_PTR { IDT_WPS_PBC_START = 1000, IDT_WPS_REG_START = 100000 };
    // A session times out on the first tick above this count.
    static constexpr int kTickLimit = 123;
    enum Control {
        kProgressBullet = 1000,
        kStatusBullet = 1001,
        kProgress = 1002,
        kStatusLine = 1003,
        kCancelButton = 1004,
        kSsidLabel = 1005,
        kSecurityLabel = 1006,
        kExitButton = 1007,
        kSsidBullet = 1008,
        kSecurityBullet = 1009,
        kSsidValue = 1010,
        kSecurityValue = 1011,
        kPinBullet = 1012,
        kPinLine = 1013,
    };

    CKavloPageWpsLinkStatusDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The shell's view timer asks at every tick: a pending press of the adapter's WPS button,
    // while no button session runs, brings this page in front with a push-button session (a
    // session already running on the page is stopped first).
    void OnHardwarePushButton();

    void OnShowWindow(BOOL show, UINT status);
    void OnTimer(UINT_PTR id);
    void OnCancelSession();
    void OnExit();

    void SetProgressTicks(int ticks);
    // The status line for a session state and the library's text (null: none).
    void ShowSessionStatus(int state, const char* text);
    // A received credential as a numbered profile: after a push-button or PIN session, and after
    // an access-point configuration.
    void AddWpsProfile(WpsCredential credential);
    void AddApConfigWpsProfile(WpsCredential credential);
    void ShowResult(const ProfileRecord& record);

    // A window timer of the page is running (tests look at them).
    bool IsTimerRunning(UINT_PTR id) const;

    // The session (set by whoever shows the page).
    int m_nMode = kModePushButton;
    int m_nTicks = 0;
    BYTE m_bPbcDone = 0;
    BYTE m_bCredentialReceived = 0;
    BYTE m_bSelectAp = 0;
    BYTE m_bApPin = 0;
    char m_szApSsid[32] = {};
    BYTE m_abApBssid[6] = {};
    char m_szPin[8] = {}; // no terminator

    CStatic m_stcProgressBullet;
    CStatic m_stcStatusBullet;
    CProcessStatic m_progress;
    CTransparentStatic m_stcStatus;
    CFloatButton m_btnCancel;
    CTransparentStatic m_stcSsidLabel;
    CTransparentStatic m_stcSecurityLabel;
    CFloatButton m_btnExit;
    CStatic m_stcSsidBullet;
    CStatic m_stcSecurityBullet;
    CTransparentStatic m_stcSsid;
    CTransparentStatic m_stcSecurity;
    CStatic m_stcPinBullet;
    CTransparentStatic m_stcPin;
    // The page shows over the adapter page's background, whose title band it has no title for:
    // it paints its own picture, that background's page panel without the band, at its own
    // size over the top left of the page (the rest of the page shows the background).
    enum { kPagePicture = 1004 };

protected:
    void SetupSkin() override;
    void OnDestroy();
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    void ShowSessionControls();
    void StartSession();
    void StartPinSession();
    void StartApConfigSession();
    void ShowCurrentPin();
    void StopSessionOfMode();

    void OnPbcTimer(UINT_PTR id);
    void OnPinTimer(UINT_PTR id);
    void OnApConfigTimer(UINT_PTR id);
    // Asks the library for a push-button run: its timers when it started, else the end below.
    void StartPbcRun();
    void StartPbcTimers();
    void RestartPbcSession();
    void StopPbcSession();
    void StartPinTimers();
    void StopPinSession();
    void StartRegistrarTimers();
    void StopRegistrarSession();
    // The time-out line; pinSession: the end of a PIN session (the XP edition keeps its bar).
    void ShowTimeout(const CString& prefix, bool pinSession);
    // A run that cannot start or go on ends at once and says why: the radio is off, or the
    // library refused it. The page then waits for nothing.
    void EndRunThatCannotGoOn(const CString& prefix);
    // The same end while the radio is off; false, and nothing done, while it is on.
    bool EndedWhileRadioOff(const CString& prefix);
    void AddProfile(const WpsCredential& credential, bool afterApConfig);
    bool ReceiveCredential(BYTE& done, void (CKavloPageWpsLinkStatusDlg::*stopSession)(), bool afterApConfig,
                           int& state, char (&text)[33]);

    void StartTimer(UINT_PTR id, UINT ms);
    void StopTimer(UINT_PTR id);
    void SetDoingWps(BYTE value);
    void SetHwPbcActive(BYTE value);
    void SetTabsEnabled(BOOL enabled);
    void ShowControls(const int* ids, int count, int show);

    enum { kTimerSlots = 10 };
    UINT_PTR m_runningTimers[kTimerSlots] = {};
    // The shared run flags this page raised and has not cleared yet.
    bool m_bRaisedDoingWps = false;
    bool m_bRaisedHwPbc = false;
};
