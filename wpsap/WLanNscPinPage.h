#pragma once
// "Wi-Fi Protected Setup - PIN method": one PIN run with g_szWpsPin, aimed at the chosen
// access point when its creator set the chosen-AP flag.
#include "classlib/Gdi.h"
#include "wpsap/WpsRunDialog.h"

class CWLanNSC_PINPage : public CWpsRunDialog {
public:
    explicit CWLanNSC_PINPage(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);

    // Set by the creator: 1 when the user chose an access point (g_szWpsApSsid, g_WpsApBssid).
    BYTE m_bChosenAp = 0;

protected:
    bool StartLibraryRun() override;
    void ShowStatus(int status, const char* apName) override;
    DECLARE_MESSAGE_MAP()

private:
    CFont m_TitleFont;
    CFont m_PinFont;
};

// The status line of a PIN run: the access point's name in brackets from status 2 on.
CString PinStatusLine(int status, const char* apName);
