#pragma once
#include <windows.h>

#include <memory>

#include "base/Edition.h"
#include "classlib/CString.h"
#include "classlib/CWinApp.h"
#include "classlib/Sync.h"

// The main program's application object: start-up in a fixed order, one instance per
// session, the hidden frame of the single-document template, the About box.
class CZxWLanApp : public CWinApp {
public:
    CZxWLanApp() = default;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // Takes the single-instance mutex (named like the hidden frame's title; the XP edition's
    // has a name of its own). TRUE when another instance holds it, or when it cannot be made
    // and a running instance's window is found.
    BOOL IsSecondInstance();
    // The XP edition's own start-up steps, defined only in its build (xp/XpAppSwitches.cpp):
    // the 802.1X client's registry switches, and the /LogOff switch.
    static void ReadClientSwitches();
    static void ApplyLogOffSwitch(const char* commandLine);
    void OnAppAbout();

    ULONG_PTR m_gdiplusToken = 0;

protected:
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();

    DECLARE_MESSAGE_MAP()

private:
    // Steps of InitInstance.
    void ReadStartupSwitches(const CString& programFolder);
    BOOL StartServices();
    // FALSE: the command line asks to quit and no other instance runs.
    BOOL ApplyCommandLine();
    BOOL OpenFrame();

    // The single-instance mutex (named once g_szHideWindowName is known).
    std::unique_ptr<CMutex> m_instanceMutex;
};
