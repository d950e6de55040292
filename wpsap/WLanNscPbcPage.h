#pragma once
// "Wi-Fi Protected Setup - PBC method": one push-button run at a time, restarted by its PBC
// button or the adapter's WPS button; a time-out leaves it open for another try.
#include "classlib/Gdi.h"
#include "wpsap/WpsRunDialog.h"

class CWLanNSC_PBCPage : public CWpsRunDialog {
public:
    explicit CWLanNSC_PBCPage(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnPbc();
    void StartPbcSession() { RestartRun(); }

protected:
    bool StartLibraryRun() override;
    void ShowStatus(int status, const char* apName) override;
    DECLARE_MESSAGE_MAP()

private:
    CFont m_TitleFont;
};

// The help text's default: the overlap it warns about is named in quotes.
constexpr char kPbcHelpDefault[] = "If there is more then one AP on the PBC mode,there will be \"Session Overlap\""
                                   ".Please using PIN method or wait for a while push the button again.";
