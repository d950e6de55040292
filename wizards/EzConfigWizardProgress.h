#pragma once
// The VureDerodu wizard's last page: joins the chosen access point's set-up network, runs the
// exchange once the link is up, polls its result every second, shows the outcome, and stores
// and links the received network as "VureDerodu" or puts the adapter back on its normal one.
#include <windows.h>

#include "classlib/CPropertyPage.h"
#include "classlib/CString.h"
#include "classlib/Controls.h"
#include "wizards/EzConfigOutcome.h"
#include "wizards/EzConfigWorker.h"

class CAutoconf;
class CEzConfigWizard;

// Posted by the link worker when the set-up network is joined.
constexpr UINT WM_EZCONFIG_LINKED = 0x1616;
// Posted by the link worker for each status line and bar step: wParam the line (EzLinkLine),
// lParam the bar (EzBarMove).
constexpr UINT WM_EZCONFIG_STATUS = WM_APP + 0x162;

enum class EzLinkLine { None, InvalidBssid, TryToLink, PleaseWait, LinkCreated, LinkFailed };
enum class EzBarMove { Step, Fill };

class CEzConfigWizardProgress : public CPropertyPage {
public:
    CEzConfigWizardProgress();
    ~CEzConfigWizardProgress() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    void ShowStatus(const char* text, BOOL done);
    void InitProgress();
    void StartLinkWorker();
    void StopWorkers();
    void ShowResult(int status);
    LRESULT OnLinkUp(WPARAM, LPARAM);
    LRESULT OnLinkStatus(WPARAM, LPARAM);
    void OnTimer(UINT_PTR id);
    void OnDestroy();

    CProgressCtrl m_Progress;
    CString m_strSsid;
    BYTE m_Bssid[6] = {};
    BYTE m_byChannel = 0;
    int m_nMode = 0;
    BYTE m_Digest[16] = {};
    BYTE m_OwnMac[6] = {};
    CAutoconf* m_pAutoconf = nullptr;
    EzTickCounters m_Counters;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

private:
    // The link worker's own copies of what it needs; the secret is wiped when it ends.
    struct LinkJob {
        HWND page = nullptr;
        CEzWorker* worker = nullptr;
        char ssid[33] = {};
        BYTE bssid[6] = {};
        BYTE channel = 0;
        BYTE ownMac[6] = {};
        char secret[128] = {};
    };
    static UINT LinkThreadProc(LPVOID job);
    static int LinkThread(LinkJob& job);
    void EndExchange(int status);
    void StoreReceivedProfile();
    void WipeResult();

    CEzWorker m_linkWorker;
    LinkJob m_linkJob;
    // The engine hands its result out once; the page keeps it until the outcome shows.
    bool m_bHaveResult = false;
    BYTE m_byResultStatus = 0;
    char m_szResultSsid[34] = {};
    BYTE m_ResultKey[32] = {};
    bool m_bTimerOn = false;
    bool m_bEnded = false; // the outcome is shown; late ticks change nothing
};
