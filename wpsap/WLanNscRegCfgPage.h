#pragma once
// "External Registrar": the registrar run. Configure mode (g_bWpsRegistrarConfig 1) sets up the
// access point of g_szWpsApSsid with its PIN and stores the settings it hands back; add mode
// lets the device with the typed PIN join the network the adapter is linked to and stores
// nothing. Only configure mode times out.
#include "classlib/CDialog.h"
#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "wpsap/WpsDefinitions.h"

class CWLanNSC_RegCfgPage : public CDialog {
public:
    explicit CWLanNSC_RegCfgPage(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);

    int TickCount() const { return m_nTicks; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    void StartTick();
    void PollTick();
    void ProgressTick();
    void TimeoutTick();
    void KillRunTimers();
    void ShowStatus(int status, const char* apName);
    void EndInError(int status);
    void EndInAdapterLoss();

    CProgressCtrl m_Progress;
    CFont m_TitleFont;
    CFont m_PinFont;
    int m_nTicks = 0;
    int m_nProgress = 0;
};

// The status line of a registrar run (configure or add mode).
CString RegistrarStatusLine(bool configure, int status, const char* apName);
