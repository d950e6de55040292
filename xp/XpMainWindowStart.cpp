// The XP edition's start of the skin main window. Windows zero configuration may manage the
// adapter here: then the user may not change the adapter's settings, the mode switch stays
// hidden and the pages' configuration controls start disabled. The window is laid out from
// the stored layout of its page set and placed over the desktop.
#include "base/BenchTiming.h"
#include "base/ZxAnswer.h"
#include "shell/ZeroConfigKey.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/WindowPlacement.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/SkinLibrary.h"
#include "wpsap/BridgeTool.h"

namespace {

void EnableItems(CWnd* page, std::initializer_list<int> ids, BOOL enable)
{
    if (!page || !page->m_hWnd) return;
    for (int id : ids)
        if (HWND item = ::GetDlgItem(page->m_hWnd, id)) ::EnableWindow(item, enable);
}

} // namespace

BOOL CKavloPageMainUIDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Windows zero configuration managing the adapter leaves the user no say in its settings.
    g_bIsAdministrator = IsWzcKeyMissing() ? 0 : 1;
    SetBridgeOwnerValue(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(this)));
    ReadApType();
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(g_hAppIcon));
    BenchMark("start: skin window dialog made");
    if (!LoadSkinImages()) return FALSE;
    BenchMark("start: skin images loaded");
    SetupSkin();
    RegisterInstance();
    ApplyHideSoftApSwitch(g_bIsAdministrator == 0);
    StartModePages();
    BenchMark("start: skin pages made");
    // After the layout: the window's size is the stored one by now.
    CenterWindowWithFactor(m_hWnd, ::GetDesktopWindow(), 0.2);
    m_stcFrame.ShowWindow(SW_HIDE);
    m_btnMore.ShowWindow(SW_HIDE);
    if ((m_nMode == 0 && IsZxTrue(ZX_IsXPConfig())) || g_bIsAdministrator == 0) EnableConfigControls(FALSE);
    return TRUE;
}

void CKavloPageMainUIDlg::EnableConfigControls(BOOL enable)
{
    if (m_nMode == 0) {
        EnableItems(m_pSiteSurveyPage, {1002}, enable); // Connect
        EnableItems(m_pProfilePage, {1014, 1009, 1015, 1016}, enable); // Add, Delete, Apply, Edit
        EnableItems(m_pAdapterPage, {1002, 1009}, enable); // save, WPS check box
    } else {
        EnableItems(m_pApConfigPage, {1013, 1014}, enable); // SAVE, Cancel
        EnableItems(m_pApMacFilterPage, {1018, 1017}, enable); // Cancel, SAVE
    }
}
