#pragma once
#include <windows.h>

#include "CWinThread.h"

// The application: one global object of a CWinApp subclass (like `theApp`). The
// program's WinMain calls AfxWinMain, which fills in the instance data, runs
// InitInstance and then the message loop (Run) until the main window is destroyed or
// WM_QUIT arrives, and returns ExitInstance's code.
//
//     CMyApp theApp;
//     int WINAPI WinMain(HINSTANCE h, HINSTANCE p, LPSTR cmd, int show)
//     { return AfxWinMain(h, p, cmd, show); }
class CWinApp : public CWinThread {
public:
    explicit CWinApp(LPCSTR appName = nullptr);
    ~CWinApp() override;

    HINSTANCE m_hInstance = nullptr;
    HINSTANCE m_hPrevInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr; // the command line without the program name
    int m_nCmdShow = SW_SHOWNORMAL;
    LPCSTR m_pszAppName = nullptr; // caption of AfxMessageBox; the exe name by default

    BOOL InitInstance() override { return TRUE; }
    int ExitInstance() override;

private:
    char m_defaultAppName[MAX_PATH] = {};
};

int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

// The application object of a DLL: its DllMain calls these. Attach runs InitInstance on the
// loading thread (a DLL has no message loop of its own); FALSE refuses the load. Detach runs
// ExitInstance.
BOOL AfxDllProcessAttach(HINSTANCE module);
void AfxDllProcessDetach();

CWinApp* AfxGetApp();
LPCSTR AfxGetAppName();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
// Where dialog templates, bitmaps and strings are loaded from. The program switches it to
// the skin resource library while it creates the skin's windows.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resources);
// The module that holds this library's code (the exe, or a DLL linked with it).
HINSTANCE KvaThisModule();
