// The adapter view's adapter selection and start, the plug check, the pane choice, the
// restored operating mode and the skinned main window.
#include "ZxWLanView.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "AdapterList.h"
#include "ChipType.h"
#include "MainFrame.h"
#include "ModeSwitchThreads.h"
#include "ShellResources.h"
#include "base/AppConfig.h"
#include "base/BenchTiming.h"
#include "base/CcxCallbackSlot.h"
#include "base/Edition.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/PellumBinding.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "base/ZxAnswer.h"
#include "classlib/CWinThread.h"
#include "classlib/Clock.h"
#include "classlib/ScopedFlag.h"
#include "sim/include/DevListLib.h"
#include "sim/include/ZxlLib.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "station/ProfileEditorClose.h"
#include "station/SiteSurveyThread.h"
#include "station/crypto/HexKey.h"

namespace {

// Item data of a tree item that stands for no adapter, such as the root.
const LPARAM kNoAdapterData = -1;

// The Windows Zero Configuration set-up after a start (Windows 2000 to XP/2003 only).
void SetUpZeroConfig()
{
    // On other systems bWZCSVCRunning keeps its value.
    if (!(g_nOSVersion >= kOsWin2000 && g_nOSVersion <= kOsWinX64)) return;
    if (!g_bXPOrLater || !IsZxTrue(ZX_ZeroConfigService())) {
        bWZCSVCRunning = 0;
        return;
    }
    const CString wzc = ReadAppRegText("WZC");
    if (!wzc.IsEmpty()) {
        bWZCSVCRunning = IsZxTrue(ZX_IsXPConfig()) ? 1 : 0;
        // Only a stored 1, in the program's own windows and outside access point mode, turns the
        // service on. Any other value, or none, falls through to the lines below that turn it off.
        if (std::atoi(wzc) == 1 && g_nUIType == kUiTypeOwnWindows && !IsAccessPointMode(g_nOpMode)) {
            ZX_EnableZeroConfig(1);
            bWZCSVCRunning = 1;
            DbgLogText("ZX_EnableZeroConfig(true)");
            return;
        }
    }
    ZX_EnableZeroConfig(0);
    bWZCSVCRunning = 0;
    DbgLogText("ZX_EnableZeroConfig(false)");
}

// A survey still scanning on the old adapter gets 100 ms more, then it is abandoned: its
// late result is dropped.
void EndSiteSurvey()
{
    if (!WaitForSiteSurveyIdle(100)) AbandonSiteSurvey();
}

} // namespace

// Starts the adapter of the selected tree item. CheckDeviceChange calls this directly with null
// arguments, so `result` is tested before each write.
void CZxWLanView::OnDblclk(NMHDR*, LRESULT* result)
{
    DbgLogText(">>**CZxWLanView::OnDblclk**");
    CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM caret = tree.GetSelectedItem();
    g_strAdapterText = caret ? tree.GetItemText(caret) : CString();
    g_strSelectedAdapterText = g_strAdapterText;

    // Waits for another selection to end, at most 10 times 500 ms, which is 5 seconds; after that
    // this one goes ahead.
    for (int waits = 0; g_bSelectingAdapter && waits < 10; ++waits) kva::ClockSleep(500);
    CScopedFlag selecting(g_bSelectingAdapter);

    caret = ChooseAdapterItem(caret);
    if (!caret) {
        if (result) *result = 0;
        return;
    }

    const LPARAM data = static_cast<LPARAM>(tree.GetItemData(caret));
    // Nothing is started for a disabled item, but its name is still stored as the chosen adapter.
    if (HasDisabledOverlay(caret)) {
        CopyAdapterNameOf(caret);
        WriteAppRegString(kAppRegKey, "NicGuid", g_szAdapterName);
        g_bAdapterDisabled = 1;
        DbgLogText("**OnDblclk removed or disabled");
    } else if (data != kNoAdapterData) {
        g_bAdapterDisabled = 0;
        auto list = std::make_unique<AdapterListRecord>();
        // The list is read afresh here, so the index passed to StartAdapter comes from the current
        // list and not from the tree.
        ZX_GetAdapterList(list.get(), 0);
        // Must come before the search below: it puts the item's name into g_szAdapterName, which
        // FindAdapterIndex looks for.
        MarkStartedAdapterItem(caret);

        const int index = FindAdapterIndex(*list, g_szAdapterName);
        // The index is tested first, so `unusable` is not read at -1.
        if (index < 0 || list->unusable[index]) {
            g_bAdapterDisabled = 1;
            DbgLogText(kXpEdition ? "**OnDblclk removed or disabled 002" : "**OnDblclk removed or disabled");
        } else {
            // Both waits come before StartAdapter because that may stop the driver library. The
            // wait for AdapterSelectEvent has no time limit.
            EndSiteSurvey();
            while (!IsIdle(AdapterSelectEvent)) kva::ClockSleep(50);
            StartAdapter(index, *list);
        }
    }

    if (CMainFrame* frame = MainFrame()) frame->UpdateCommandBar(TRUE);
    if (result) *result = 0;
    DbgLogText("<<**CZxWLanView::OnDblclk**");
}

// Gives back the caret item when it has an adapter. Otherwise it moves the selection to one that
// does, and returns null only when the tree ends up with no selection.
HTREEITEM CZxWLanView::ChooseAdapterItem(HTREEITEM caret)
{
    CTreeCtrl& tree = GetTreeCtrl();
    if (caret && static_cast<LPARAM>(tree.GetItemData(caret)) != kNoAdapterData) return caret;

    // Started from the root: the first usable adapter, else the first adapter at all.
    HTREEITEM root = tree.GetRootItem();
    if (HTREEITEM found = FirstUsableAdapterItem()) {
        tree.SelectItem(found);
        g_bAdapterDisabled = 0;
    } else {
        // No adapter is usable, so the first listed one is selected to give the user an item to
        // see, and its name is copied.
        g_bAdapterDisabled = 1;
        for (HTREEITEM child = tree.GetChildItem(root); child; child = tree.GetNextSiblingItem(child)) {
            if (static_cast<LPARAM>(tree.GetItemData(child)) == kNoAdapterData) continue;
            tree.SelectItem(child);
            CopyAdapterNameOf(child);
            break;
        }
    }
    // Read again because either branch may have moved the selection. If neither did, the root can
    // come back here; its item data then keeps OnDblclk from starting anything.
    caret = tree.GetSelectedItem();
    g_strAdapterText = caret ? tree.GetItemText(caret) : CString();
    g_strSelectedAdapterText = g_strAdapterText;
    if (!caret) {
        tree.SelectItem(tree.GetChildItem(root));
        g_bAdapterDisabled = 1;
    }
    return caret;
}

void CZxWLanView::MarkStartedAdapterItem(HTREEITEM item)
{
    CTreeCtrl& tree = GetTreeCtrl();
    // The old item is reset before the new one is marked, so an item started a second time still
    // ends with the selected image.
    if (g_hSelectedAdapterItem) tree.SetItemImage(g_hSelectedAdapterItem, kTreeImageAdapter, kTreeImageAdapter);
    g_hSelectedAdapterItem = item;
    tree.SetItemImage(item, kTreeImageAdapterSelected, kTreeImageAdapterSelected);
    g_strAdapterText = tree.GetItemText(item);
    g_strSelectedAdapterText = g_strAdapterText;
    CopyAdapterNameOf(item);
    WriteAppRegString(kAppRegKey, "NicGuid", g_szAdapterName);
}

// Makes entry `index` the library's default adapter and starts the library on it. A running
// library is stopped first; then come the restored operating mode and the skin window. `list` must
// be the one `index` was found in.
void CZxWLanView::StartAdapter(int index, const AdapterListRecord& list)
{
    DbgLogNumber("**OnDblclk::ZX_SetDefaultAdapterIndex(n)", index);
    ZX_SetDefaultAdapterIndex(index);
    g_nChipType = ChipTypeFromDriverName(AdapterDriverFileName(list, index));
    if (CMainFrame* frame = MainFrame()) frame->LoadUIConfig();

    if (bProtocolDriverInitialized) {
        // The flag falls before the 3 second wait, so code that tests it already sees the driver
        // as down while the library is still up.
        bProtocolDriverInitialized = 0;
        kva::ClockSleep(3000);
        ZX_Stop();
    }
    g_bForceRelink = 1;

    ::OutputDebugStringA("[Start Initialize NIC]\n");
    DbgLogText("**OnDblclk::ZX_Initialize Start");
    BenchMark("start: driver library start");
    // On failure bProtocolDriverInitialized stays 0, as it was either 0 already or cleared above,
    // and neither mode nor window is touched.
    if (!IsZxTrue(ZX_Initialize(0))) {
        ::OutputDebugStringA("[Initialize failed]\n");
        DbgLogText("**OnDblclk Initialize failed");
        g_bAdapterDisabled = 1;
        OnRefresh();
        return;
    }
    ::OutputDebugStringA("[Initialize success]\n");
    bIsUnplug = 0;
    // The XP edition's 802.1X supplicant asks the user through these callbacks: they are
    // handed to the library after every successful start, before anything can link.
    if constexpr (kXpEdition) ZX_CCX_InitCallback(CcxCallbackTableSlot());
    DbgLogText("**OnDblclk::ZX_Initialize success");
    std::memset(g_szDriverPath, 0, sizeof g_szDriverPath);
    ZX_GetDriverPath(g_szDriverPath);
    // The last byte is forced to 0, so a path that fills the buffer still ends.
    g_szDriverPath[sizeof g_szDriverPath - 1] = 0;
    g_bAdapterDisabled = 0;
    g_bReloadUIConfig = 1;
    SetUpZeroConfig();
    // Set before the wrapper library is told the interface below, which is chosen by this text.
    m_strAdapterDesc = g_strAdapterText;
    // Set only after a successful start; CheckDeviceChange and SetCardSelected choose their course
    // by it.
    bProtocolDriverInitialized = 1;
    g_bAdvancedSettingsLoaded = 0;
    // The wrapper library is bound and told the interface once per run; the XP edition has
    // no Native Wi-Fi service to wrap and loads none.
    if (!kXpEdition && !m_bPellumTried) {
        LoadPellumLibrary();
        if (g_pfnPelEnumInterface) g_pfnPelEnumInterface(m_pInterfaceList);
        if (g_pfnPelSelectInterface) g_pfnPelSelectInterface(m_strAdapterDesc, m_hWnd);
    }
    if constexpr (kXpEdition) {
        // The tray shows the started adapter at once; a mode switch may let it go again.
        ShowLinkStateInTray();
        if (!bProtocolDriverInitialized) return;
    }
    BenchMark("start: driver library started");
    RestoreOperatingMode();
    BenchMark("start: operating mode restored");
    ShowMainUIDlg();
    BenchMark("start: skin window created and shown");
}

BOOL CZxWLanView::LoadPellumLibrary()
{
    // Set before the binding, so a failed attempt is not repeated at the next start. The result is
    // TRUE either way; callers test the function pointers instead.
    m_bPellumTried = true;
    m_hPellum = BindPellumLibrary(GetAppDirectory());
    return TRUE;
}

// Compares the tree with the adapters now present, then starts an adapter or lets an unplugged one
// go. The poll timer is off meanwhile, since a start can take seconds; a return added after
// DisarmPollTimer must arm it again.
void CZxWLanView::CheckDeviceChange()
{
    if (g_bCheckingDevice) return;
    CScopedFlag checking(g_bCheckingDevice);
    DbgLogText(">> CheckDeviceChange ");
    DisarmPollTimer();

    if (UpdateTree()) {
        g_bDeviceChanged = 1;
        SelectAdapterItem();
    } else {
        g_bDeviceChanged = 0;
    }
    if (g_bDeviceChanged) {
        DbgLogText("OnTimer::DeviceChangeOccurred");
        g_bDisablePending = 0;
        CMainFrame* frame = MainFrame();
        // With no driver running, an adapter is started unless one is awaited and still unplugged.
        // With a driver running, only an unplugged adapter calls for action.
        if (!bProtocolDriverInitialized) {
            g_bDeviceChanged = 0;
            DbgLogText("OnTimer::DeviceChangeOccurred");
            if (g_bAwaitingPlug && !bIsUnplug) {
                DbgLogText("Init Device 1\n");
                --g_nStartAttempts;
                g_bAwaitingPlug = 0;
                OnDblclk(nullptr, nullptr);
            } else if (g_bAwaitingPlug) {
                DbgLogText("Wait plugin\n");
            } else {
                DbgLogText("Init Device 2\n");
                --g_nStartAttempts;
                OnDblclk(nullptr, nullptr);
            }
            // OnDblclk may have changed the flag, so the command bar follows the outcome of the
            // start.
            if (frame) frame->UpdateCommandBar(bProtocolDriverInitialized);
        } else if (bIsUnplug) {
            ReleaseUnpluggedAdapter(frame);
        }
        // Reached after a start that failed or was put off, and after a release: the tree gets
        // half a second to settle and is read once more.
        if (!bProtocolDriverInitialized) {
            kva::ClockSleep(500);
            if (UpdateTree()) {
                SelectAdapterItem();
                g_bDeviceChanged = 1;
            }
        }
        g_bReloadUIConfig = 1;
        g_bDeviceChanged = 0;
    }

    if constexpr (kXpEdition) ShowLinkStateInTray();
    ArmPollTimer(kPollPeriodMs);
    DbgLogText("<< CheckDeviceChange ");
}

void CZxWLanView::ReleaseUnpluggedAdapter(CMainFrame* frame)
{
    // (XP: the connection sharing through it ends with it.)
    if constexpr (kXpEdition) WriteAppRegString(kAppRegKey, "DoICS", "0");
    bProtocolDriverInitialized = 0;
    if (HasCompanionWindow(g_nUIType)) {
        g_bCompanionNotify = 0;
        // The companion is found by its title and told by a posted message, so a busy one does not
        // hold up the release.
        if (HWND companion = ::FindWindowA(nullptr, g_strCompanionTitle))
            ::PostMessageA(companion, WM_COMPANION_UNPLUG, 0, 0);
    }
    CloseOpenProfileEditor();
    DbgLogValue("OnTimer::ZX_IsUnplug", "DevicePresent = false");
    g_bDisableAdapterRunning = 0;
    g_bReloadUIConfig = 1;
    if (frame) frame->UpdateCommandBar(TRUE);
    SetCardSelected(FALSE);
}

// Shows the pane that fits the adapter: access point or station when selected and running, else
// none. Without a running adapter the next link is also forced to be made anew.
void CZxWLanView::SetCardSelected(BOOL selected, int)
{
    DbgLogText(">>**CZxWLanView::SetCardSelected**");
    DbgLogNumber("bSelected", selected);
    CMainFrame* frame = MainFrame();
    if (frame) frame->UpdateCommandBar(selected);
    int pane = CMainFrame::kNoAdapterView;
    if (selected && bProtocolDriverInitialized)
        pane = IsZxTrue(ZX_AP_GetIsAPMode()) ? CMainFrame::kApView : CMainFrame::kStationView;
    else
        g_bForceRelink = 1;
    if (frame) frame->ShowView(pane);
}

// Sets g_nAPType and the operating mode from the MAC address or the registry. The result is true
// only for an odd address in the MAC case; the registry case returns false even for access point
// mode.
bool CZxWLanView::RestoreOperatingState()
{
    bool macOdd = false;
    if (g_nUIType == kUiTypeModeByMacAddress) {
        // The last byte of "00:1D:7A:44:10:01" decides: odd starts as an access point.
        char mac[32] = {};
        ZX_GetMacAddressString(mac);
        mac[sizeof mac - 1] = 0;
        BYTE last = 0;
        // The text has 17 characters, so the last two digits start at 15: "01" gives 1, odd, an
        // access point. A shorter text leaves 0, a station.
        if (std::strlen(mac) >= 17) HexKeyToBytes(mac + 15, 2, &last, 1, false);
        macOdd = (last & 1) != 0;
        g_nAPType = kApTypePlain;
        SetOpMode(macOdd ? kOpModeAccessPoint : kOpModeStation);
    } else {
        // "2" and "1" choose the two access point types; anything else, a missing value included,
        // means station.
        const CString apType = ReadAppRegText("nAPtype");
        if (apType == "2") {
            g_nAPType = kApTypeWds;
            SetOpMode(kOpModeAccessPointWds);
        } else if (apType == "1") {
            g_nAPType = kApTypePlain;
            SetOpMode(kOpModeAccessPoint);
            g_bAdapterApMode = 1;
        } else {
            g_nAPType = kApTypePlain;
            SetOpMode(kOpModeStation);
            g_bAdapterApMode = 0;
        }
    }
    return macOdd;
}

BOOL CZxWLanView::ShowMainUIDlg()
{
    // The object can outlive its window. One whose window is gone is deleted here and built again
    // below, while a living one is simply shown.
    if (m_pMainUIDlg && !m_pMainUIDlg->IsWindow()) {
        delete m_pMainUIDlg;
        m_pMainUIDlg = nullptr;
    }
    if (!m_pMainUIDlg) {
        m_pMainUIDlg = new (std::nothrow) CKavloPageMainUIDlg(this);
        if (!m_pMainUIDlg) return FALSE;
        if (!m_pMainUIDlg->Create(CKavloPageMainUIDlg::IDD, this)) {
            // The pointer is cleared with the object, so the next call starts from nothing.
            delete m_pMainUIDlg;
            m_pMainUIDlg = nullptr;
            return FALSE;
        }
    }
    m_pMainUIDlg->ShowWindow(SW_SHOW);
    // Painted now, not when the start-up has finished the classic frame behind it and the
    // message loop runs: the user sees the window as soon as it is there.
    m_pMainUIDlg->UpdateWindow();
    return TRUE;
}
