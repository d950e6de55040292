#pragma once
#include <windows.h>

#include <memory>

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

    // Takes the single-instance mutex (named like the hidden frame's title). TRUE when
    // another instance holds it, or when it cannot be made.
    BOOL IsSecondInstance();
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
