// The library's application object: set up at process attach, no message loop of its own
// (notifications arrive on the service's thread).

#include <windows.h>

#include "classlib/CWinApp.h"

class CPellumApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        return TRUE;
    }
};

CPellumApp theApp;

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        ::DisableThreadLibraryCalls(module);
        return AfxDllProcessAttach(module);
    }
    if (reason == DLL_PROCESS_DETACH) AfxDllProcessDetach();
    // The session is not closed at unload: it lives until the next enumeration or the end of
    // the process.
    return TRUE;
}
