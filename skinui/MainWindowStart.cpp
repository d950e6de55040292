// The main edition's start of the skin main window: the administrator test decides about the
// mode switch and the window is centred by the screen's size. The XP edition starts the window
// its own way (xp/XpMainWindowStart.cpp).
#include "base/BenchTiming.h"
#include "skinui/KavloPageMainUIDlg.h"

#include "classlib/CWinApp.h"
#include "skinui/AdministratorCheck.h"
#include "skinui/MainWindowRules.h"
#include "skinui/SkinLibrary.h"
#include "wpsap/BridgeTool.h"

BOOL CKavloPageMainUIDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    g_bIsAdministrator = 0;
    SetBridgeOwnerValue(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(this)));
    CheckAdministrator();
    ReadApType();
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(g_hAppIcon));
    BenchMark("start: skin window dialog made");
    if (!LoadSkinImages()) return FALSE;
    BenchMark("start: skin images loaded");
    SetupSkin();
    RegisterInstance();
    StartModePages();
    BenchMark("start: skin pages made");
    m_btnMore.ShowWindow(SW_HIDE);
    ApplyHideSoftApSwitch(false);
    PlaceOnScreen();
    return TRUE;
}

void CKavloPageMainUIDlg::CheckAdministrator() { g_bIsAdministrator = IsProcessAdministrator() ? 1 : 0; }

// The main edition never manages the adapter through Windows, so it has nothing to switch.
void CKavloPageMainUIDlg::EnableConfigControls(BOOL /*enable*/) {}

void CKavloPageMainUIDlg::PlaceOnScreen()
{
    HDC screen = ::GetDC(nullptr);
    const int width = ::GetDeviceCaps(screen, HORZRES);
    const int height = ::GetDeviceCaps(screen, VERTRES);
    ::ReleaseDC(nullptr, screen);
    RECT r = {};
    ::GetWindowRect(m_hWnd, &r);
    const POINT at = MainWindowPosition(width, height, r.right - r.left, r.bottom - r.top);
    ::SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
