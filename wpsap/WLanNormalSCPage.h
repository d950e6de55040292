#pragma once
// The Wi-Fi Protected Setup page of the station view: PIN, push button and external
// registrar, and the adapter's current PIN. Its buttons open the WPS dialogs modally.
#include <windows.h>

#include "base/PropertyViewPage.h"
#include "classlib/Gdi.h"

class CWLanNormalSCPage : public CPropertyViewPage {
public:
    enum { IDD = 192 };

    CWLanNormalSCPage();
    ~CWLanNormalSCPage() override = default;

    BOOL OnInitDialog() override;
    void OnPin();
    void OnPbc();
    void OnRegistrar();
    void OnInputPinFromAp();
    void OnTimer(UINT_PTR id);
    void OnShowWindow(BOOL show, UINT status);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);

    int PbcHoldCount() const { return m_nPbcHold; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    void EnableRunButtons(BOOL enable);
    HWND MessageOwner() const;

    CFont m_TitleFont;
    CFont m_HelpFont;
    int m_nPbcHold = 0; // ticks of 10001 the PBC button has been held off
};
