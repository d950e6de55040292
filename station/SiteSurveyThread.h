#pragma once
#include <windows.h>

// One site survey at a time across all pages: ScanIdleEvent is signalled while none runs,
// bDOSiteSurveyThread is set while one scans (the link thread waits for it), and a survey that
// is still scanning 5 s after it started is overdue.
//
// A survey is never killed. Each one carries a generation; abandoning it (overdue, page gone,
// another adapter) moves the generation on and makes the scan state idle at once. When its
// library call returns late, the abandoned thread finds itself superseded and touches neither
// the page, its list, the network rows nor ScanIdleEvent.

// Messages the survey thread sends to its page's window. wParam: the survey's generation;
// a page answers 0 when that survey has been superseded.
constexpr UINT WM_SURVEY_BEGIN = WM_APP + 0x140; // show "Wait for searching..."
constexpr UINT WM_SURVEY_RESULTS = WM_APP + 0x141; // lParam: SurveyResults*
struct SiteSurveyRecord;
struct SurveyResults {
    const SiteSurveyRecord* records; // at most kSurveyCapacity, SSIDs terminated
    int count;
    unsigned char newResults; // 0: the library had nothing new (its cache is meant)
};

enum { kSurveyDeadlineMs = 5 * 1000 };

// Starts a survey for the page window: resets ScanIdleEvent and starts the thread. The caller
// has checked that none runs. False when the thread could not start (the state is idle again).
bool StartSiteSurvey(HWND pageWindow);
// True while the running survey is past its deadline.
bool IsSiteSurveyOverdue();
// Abandons the running survey, if any (see above).
void AbandonSiteSurvey();
// Waits up to ms (program time) for ScanIdleEvent, handling messages meanwhile: the survey
// thread sends to windows of the waiting thread. True when idle.
bool WaitForSiteSurveyIdle(DWORD ms);
// True while `generation` is the survey that currently owns the scan state.
bool IsCurrentSurvey(LONG generation);

// Thread procedures: the page's survey (parameter made by StartSiteSurvey) and the easy-setup
// wizard's scan (parameter: the wizard's network page, reached through the base-layer slot).
UINT SiteSurveyThread(LPVOID job);
UINT EzSurveyThread(LPVOID wizardPage);

// Test seam: the number of surveys abandoned so far.
int AbandonedSurveyCount();
