/*
 * Holds the process-wide application pointer and resource module, and drives start and exit around
 * them. The application's constructor registers the object, so it must exist before AfxWinMain or
 * AfxDllProcessAttach fills in its instance data and calls InitInstance. The lookup functions read
 * this shared state and fall back to the running executable where nothing was set.
 */
#include "CWinApp.h"

#include <commctrl.h>

#include "CWnd.h"

void KvaSetCurrentThread(CWinThread* thread);

namespace {

// Both start as constants, so they are ready before the constructor of a global application object
// runs.
CWinApp* g_app = nullptr;
HINSTANCE g_resources = nullptr;

} // namespace

CWinApp::CWinApp(LPCSTR appName)
{
    // The one application object; it is the main thread's CWinThread.
    g_app = this;
    m_pszAppName = appName;
    m_nThreadID = ::GetCurrentThreadId();
    KvaSetCurrentThread(this);
}

CWinApp::~CWinApp()
{
    if (g_app == this) g_app = nullptr;
}

int CWinApp::ExitInstance() { return CWinThread::ExitInstance(); }

int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand)
{
    CWinApp* app = AfxGetApp();
    if (!app) return -1;
    // The current-thread slot is thread-local, so it is set for the thread that runs this
    // function.
    KvaSetCurrentThread(app);
    app->m_hInstance = instance;
    app->m_hPrevInstance = previous;
    app->m_lpCmdLine = commandLine ? commandLine : const_cast<LPSTR>("");
    app->m_nCmdShow = showCommand;
    // A resource module chosen before startup is kept.
    if (!g_resources) g_resources = instance;

    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_INTERNET_CLASSES | ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&controls);

    if (!app->InitInstance()) {
        // The usual library contract: a failed start still gets ExitInstance.
        return app->ExitInstance();
    }
    // The base Run calls ExitInstance itself, so it is not called again here.
    return app->Run();
}

BOOL AfxDllProcessAttach(HINSTANCE module)
{
    CWinApp* app = AfxGetApp();
    // Without an application object there is nothing to start, and the load is accepted.
    if (!app) return TRUE;
    app->m_hInstance = module;
    app->m_lpCmdLine = const_cast<LPSTR>("");
    if (!g_resources) g_resources = module;
    return app->InitInstance();
}

void AfxDllProcessDetach()
{
    CWinApp* app = AfxGetApp();
    if (app) app->ExitInstance();
}

CWinApp* AfxGetApp() { return g_app; }

LPCSTR AfxGetAppName()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pszAppName) return app->m_pszAppName;
    // The program's file name without folder and extension.
    thread_local char name[MAX_PATH];
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/') base = p + 1;
    lstrcpynA(name, base, MAX_PATH);
    // Cuts at the last dot only: "C:\Tools\My.App.exe" leaves "My.App.exe" after the folder scan
    // and "My.App" here.
    for (char* p = name + lstrlenA(name); p > name; --p)
        if (p[-1] == '.') {
            p[-1] = '\0';
            break;
        }
    return name;
}

CWnd* AfxGetMainWnd()
{
    // Goes by the calling thread, so a worker gets its own main window or null, not the
    // application's.
    CWinThread* thread = AfxGetThread();
    return thread ? thread->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_hInstance) return app->m_hInstance;
    return ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle() { return g_resources ? g_resources : AfxGetInstanceHandle(); }

void AfxSetResourceHandle(HINSTANCE resources) { g_resources = resources; }

HINSTANCE KvaThisModule()
{
    // Looks the module up by an address inside it; the reference count stays unchanged, so callers
    // must not free the handle.
    HMODULE module = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(&KvaThisModule), &module);
    return module;
}
