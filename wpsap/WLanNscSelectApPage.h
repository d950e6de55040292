#pragma once
// "Wi-Fi Protected Setup - Select AP": the access points that offer WPS, found by a survey on a
// worker thread. In registrar mode the choice goes back to the opener (IDOK); in PIN mode the
// dialog runs the PIN dialog against the chosen access point and then ends with IDCANCEL.
#include <windows.h>

#include "classlib/CDialog.h"
#include "classlib/CommonControls.h"
#include "sim/include/ZxlLib.h"

// The last survey's access points (user-interface thread only).
extern WpsApRecord g_WpsApList[kMaxWpsApRecords];
extern int g_nWpsApCount;
// A survey thread runs (set by its starter, cleared by the thread as it ends).
extern volatile BYTE g_bWpsApSurveyRunning;

// The survey's result as the worker posts it to the dialog's window.
struct WpsApSurveyResult {
    WpsApRecord records[kMaxWpsApRecords];
    int count;
};
constexpr UINT WM_WPS_AP_SURVEY_DONE = WM_APP + 0x129;

// The worker: runs ZX_WPSAPSurvey and posts a WpsApSurveyResult (lParam, owned by the receiver)
// to the window whose handle is its parameter. It never touches the window otherwise: the
// dialog may be gone by then, and a post to a window that is gone fails and is freed here.
UINT WpsApSurveyThread(LPVOID windowHandle);

class CWLanNSC_SelectAPPage : public CDialog {
public:
    explicit CWLanNSC_SelectAPPage(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnRefresh();
    void OnDblclkApList(NMHDR* header, LRESULT* result);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    LRESULT OnSurveyDone(WPARAM wParam, LPARAM lParam);

    bool SurveyRunning() const { return m_bSurveyRunning; }

    // Set by the opener: the WPS page 1 and 0, the registrar choice 0 and 1.
    BYTE m_bPinMode = 0;
    BYTE m_bRegistrar = 0;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void StartSurvey();
    void SelectAndContinue();

    CListCtrl m_List;
    bool m_bSurveyRunning = false;
};

constexpr char kSelectApTitleDefault[] = "Wi-Fi Protected Setup - Select AP";
