#include "ZxWLanApp.h"

#include <gdiplus.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "AboutDlg.h"
#include "DpiOverride.h"
#include "MainFrame.h"
#include "ShellResources.h"
#include "StartupRules.h"
#include "ZxWLanDoc.h"
#include "ZxWLanView.h"
#include "base/AppConfig.h"
#include "base/BenchTiming.h"
#include "base/Edition.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/TraceLog.h"
#include "classlib/AfxInit.h"
#include "classlib/CDocTemplate.h"
#include "classlib/MessageBox.h"
#include "skinkit/DpiLayout.h"
#include "skinkit/LanguageTable.h"
#include "skinui/SkinBackgroundPrefetch.h"
#include "skinui/SkinLibrary.h"

BEGIN_MESSAGE_MAP(CZxWLanApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
END_MESSAGE_MAP()

BOOL CZxWLanApp::IsSecondInstance()
{
    // The first instance keeps the mutex for its whole run (it lives with the application);
    // the XP edition's is not owned, only held open, and closed in ExitInstance.
    if constexpr (kXpEdition)
        m_instanceMutex = std::make_unique<CMutex>(FALSE, kXpInstanceMutexName);
    else
        m_instanceMutex = std::make_unique<CMutex>(TRUE, g_szHideWindowName);
    if (m_instanceMutex->m_hObject == nullptr) {
        // Without the mutex only a running instance's window can tell: none found, this one runs.
        DbgLogNumber("Single-instance mutex not created, error", static_cast<long>(::GetLastError()));
        m_instanceMutex.reset();
        return ::FindWindowA(nullptr, kHideWindowName) != nullptr;
    }
    if (m_instanceMutex->GetCreationError() != ERROR_ALREADY_EXISTS) return FALSE;
    if constexpr (kXpEdition) m_instanceMutex.reset();
    return TRUE;
}

void CZxWLanApp::ReadStartupSwitches(const CString& programFolder)
{
    g_strUIConfigIni = programFolder + "X432.ini";
    char path[kIniPathSize];
    CopyIniPath(path, g_strUIConfigIni);
    if (ReadIniString(path, "WLan Utility", "Debug", "")[0]) DbgLogOpen();
    // The one load of the language table, in both editions: after the log has opened, so that what
    // it says of the file lands there, and before anything shows a text.
    g_LangTable.Load();
    const CString& languageFile = g_LangTable.m_strSourceFile;
    DbgLogValue("Language file", languageFile.IsEmpty() ? "none found, texts left at their defaults"
                                                        : static_cast<const char*>(languageFile));
    const CString companion(ReadIniString(path, "WLan Utility", "Ovda_Trelvo_Title", ""));
    if (!companion.IsEmpty()) g_strCompanionTitle = companion;
    const CString uiType(ReadIniString(path, "WLan Utility", "UIType", ""));
    if (!uiType.IsEmpty()) g_nUIType = std::atoi(uiType);
}

BOOL CZxWLanApp::StartServices()
{
    // No message filter of our own: OLE then shows no busy or not-responding boxes.
    AfxOleInit();
    AfxEnableControlContainer();

    Gdiplus::GdiplusStartupInput input; // version 1, no debug callback, background thread
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr);

    if (!AfxSocketInit()) {
        AfxMessageBox("Windows socket initialize failed.\n", MB_OK);
        return FALSE;
    }
    return TRUE;
}

BOOL CZxWLanApp::ApplyCommandLine()
{
    g_bFrameHidden = 1;
    switch (StartSwitchOf(m_lpCmdLine)) {
    case 'S':
        DbgLogText("ZxlWlan /S");
        g_bLinkDefaultRequest = 1;
        break;
    case 'H':
        DbgLogText("ZxlWlan /H");
        break;
    case 'E':
        DbgLogText("ZxlWlan /E");
        g_bEasySetupOnly = 1;
        break;
    case 'Q':
        // Nothing runs that could be asked to quit: end without a window.
        DbgLogText("ZxlWlan /Q");
        return FALSE;
    default:
        break;
    }
    if constexpr (kXpEdition) ApplyLogOffSwitch(m_lpCmdLine);
    return TRUE;
}

BOOL CZxWLanApp::OpenFrame()
{
    g_bHideFramePending = 1;
    DbgLogText("-----Open ZxWLanView------");
    CDocManager::Instance().AddDocTemplate(new CSingleDocTemplate(
        IDR_MAINFRAME, RUNTIME_CLASS(CZxWLanDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CZxWLanView)));
    CCommandLineInfo commandLine;
    commandLine.ParseCommandLine();
    if (!CDocManager::Instance().ProcessShellCommand(commandLine)) return FALSE;
    BenchMark("start: frame, views and adapter start done");

    CWnd* frame = m_pMainWnd;
    if (!frame) return FALSE;
    if (g_bEasySetupOnly) {
        DbgLogText("-----Ro-Der------");
        frame->ShowWindow(SW_HIDE);
        frame->PostMessage(WM_COMMAND, ID_VIZED, 0);
        frame->UpdateWindow();
    } else {
        frame->ShowWindow(SW_SHOW);
        frame->UpdateWindow();
        g_bHideFramePending = 0;
        if (g_bFrameHidden) {
            frame->ShowWindow(SW_HIDE);
            g_bHideFramePending = 1;
        }
    }
    if (g_nUIType == kUiTypeHiddenCompanion) frame->ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL CZxWLanApp::InitInstance()
{
    BenchMark("start: InitInstance");
    g_bEasySetupOnly = 0;
    const CString folder = GetAppDirectory();
    g_strInstallFolder = InstallFolderNameOf(folder);

    // Set-up files that the registry wants kept elsewhere (never overwritten).
    CopySetupFile(folder, "SETUP", "SETUP.EXE");
    CopySetupFile(folder, "ISSetup", "ISSetup.dll");

    ReadStartupSwitches(folder);

    std::memset(g_szHideWindowName, 0, sizeof g_szHideWindowName);
    std::strcpy(g_szHideWindowName, kHideWindowName);
    // The XP edition leaves the registry copy of the title to the frame's LoadUIConfig.
    if constexpr (!kXpEdition) WriteAppRegString(kAppRegKey, "ZxWLanTitle", g_szHideWindowName);

    if (IsSecondInstance()) {
        // Wake the running instance (or, with /Q, ask it to quit) and end without a window.
        if (HWND first = ::FindWindowA(nullptr, kHideWindowName)) {
            const UINT request = StartSwitchOf(m_lpCmdLine) == 'Q' ? WM_MY_CLOSE : WM_SHOW_MAIN_WINDOW;
            if (request == WM_SHOW_MAIN_WINDOW) {
                // The user started this one, so it may hand the foreground on: without this the
                // running instance could not bring its window to the front.
                DWORD firstProcess = 0;
                ::GetWindowThreadProcessId(first, &firstProcess);
                ::AllowSetForegroundWindow(firstProcess);
            }
            ::PostMessageA(first, request, 0, 0);
            BenchMark("second instance: request posted");
        }
        return FALSE;
    }

    if (!StartServices()) return FALSE;
    BenchMark("start: OLE, GDI+ and sockets started");

    CString osName, servicePack;
    GetOSVersionCode(osName, &g_nOSVersion, servicePack);
    OSVERSIONINFOEXA version = {};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (::GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&version)))
#pragma GCC diagnostic pop
        g_bXPOrLater = (version.dwMajorVersion == 5 && version.dwMinorVersion > 0) || version.dwMajorVersion >= 6;
    if (g_nOSVersion < kOsWin2000) g_strUIConfigSection = "98UI Config";
    if constexpr (kXpEdition) ReadClientSwitches();

    if (!ApplyCommandLine()) return FALSE;
    // The skin window's backgrounds are loaded on a worker while the frame, its views and the
    // adapter's start are made. Every run that starts an adapter shows that window, the
    // easy-setup run (/E) too, beside its wizard.
    StartSkinBackgroundPrefetch(SkinLibraryFolder());

    // The XP edition scales its dialogs with its own layout files instead, and lays them out as on
    // the reference screen while it records those files.
    if constexpr (!kXpEdition)
        InstallDpiOverride();
    else
        PinReferenceScreenWhileRecording();

    char module[512] = {};
    ::GetModuleFileNameA(nullptr, module, sizeof module - 1);
    WriteAppRegString(kAppRegKey, "ZxlWCfg", module);

    return OpenFrame();
}

int CZxWLanApp::ExitInstance()
{
    BenchMark("quit: ExitInstance");
    CDocManager::Instance().RemoveAll();
    DropSkinBackgroundPrefetch();
    if (m_gdiplusToken) {
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
        m_gdiplusToken = 0;
    }
    if constexpr (kXpEdition) m_instanceMutex.reset();
    return CWinApp::ExitInstance();
}

void CZxWLanApp::OnAppAbout() { ShowAboutBox(); }

void CZxWLanApp::OnFileNew() { CDocManager::Instance().OnFileNew(); }

// The program's document holds no file, and there is nothing to print.
void CZxWLanApp::OnFileOpen() {}

void CZxWLanApp::OnFilePrintSetup() {}
