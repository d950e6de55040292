#pragma once
// The simple-config (WPS) page of the station view: Start, Get PIN or PBC start a run of the
// library, a 300 ms poll stores the credential that arrives, and a list shows the networks of
// the library's WPS survey with the current link marked. No time-out, no overlap test.
#include <windows.h>

#include "base/PropertyViewPage.h"
#include "classlib/CommonControls.h"
#include "sim/include/ZxlLib.h"
#include "station/SurveyRecords.h"

class CWLanSimpleConfigPage : public CPropertyViewPage {
public:
    enum { IDD = 182 };

    CWLanSimpleConfigPage();
    ~CWLanSimpleConfigPage() override = default;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnStart();
    void OnStop();
    void OnGetPin();
    void OnPbc();
    void OnRefresh();
    void OnTimer(UINT_PTR id);

    int PollCount() const { return m_nPollCount; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    void ShowPinOrStartPoll(const char* failText, bool showPin);
    void StartPoll();
    int FindLinkedNetwork(int count) const;

    CImageList m_Images;
    CListCtrl m_List;
    SiteSurveyRecord m_Records[kSurveyCapacity];
    SurveyTexts m_Texts;
    bool m_bCredentialLatch = false;
    int m_nPollCount = 0; // unsuccessful polls since the program started, never reset
};
