/*
 * Fills the adapter tree and keeps the selection, the item pictures and the global adapter flags
 * in step with it. The constructor reads the page names and tray texts; OnInitialUpdate then makes
 * the icons, builds the tree, tries a first start and arms the polling timer, in that order.
 * UpdateTree deletes all items, so item handles do not outlive it: the adapter in use is found
 * again by its text, and the item data and the disabled overlay tell which items can be started.
 * On WM_DESTROY the session notices and the timer are ended and the adapter is marked as not
 * started.
 */
#include "ZxWLanView.h"

#include <cstring>
#include <vector>

#include <wtsapi32.h>

#include "AdapterItemMatch.h"
#include "MainFrame.h"
#include "ShellResources.h"
#include "TrayLook.h"
#include "TrayNotify.h"
#include "base/AppConfig.h"
#include "base/BenchTiming.h"
#include "base/Globals.h"
#include "base/PellumBinding.h"
#include "base/PollBeat.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "classlib/CWinApp.h"
#include "sim/include/DevListLib.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/SkinBackgroundPrefetch.h"

IMPLEMENT_DYNCREATE(CZxWLanView, CTreeView)

BEGIN_MESSAGE_MAP(CZxWLanView, CTreeView)
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblclk)
    ON_COMMAND(ID_VIEW_REFRESH, OnRefresh)
    ON_MESSAGE(WM_TRAY_NOTIFY, OnTrayNotify)
    ON_REGISTERED_MESSAGE(g_uTaskbarCreatedMessage, OnTaskbarCreated)
    ON_COMMAND(ID_VIEW_QUIT, OnQuit)
    ON_COMMAND(ID_VIEW_HIDE_UI, OnHideUI)
    ON_COMMAND(ID_VIEW_ABOUT, OnAbout)
    ON_COMMAND(ID_VIEW_CONFIG, OnConfig)
    ON_COMMAND(ID_VIEW_ZXSET, OnZxSet)
    ON_COMMAND(ID_VIEW_SET_SSID, OnSetSsid)
    ON_COMMAND(ID_VIEW_SET_ICS, OnSetIcs)
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
    ON_COMMAND(ID_VIEW_TRAY_ZERO_CONFIG, OnTrayZeroConfig)
#endif
END_MESSAGE_MAP()

BYTE g_bAdapterPresent = 0;

namespace {

// Texts the constructor reads from String.ini.
struct PageNameText {
    // Each entry carries its own index, so the order of the table does not matter; the index
    // decides the slot of g_strPageNames that is filled.
    PageNameIndex index;
    const char* key;
    const char* defaultText;
};

const PageNameText kPageNames[] = {
    {kPageGeneral, "GeneralPage", "General"},
    {kPageProfile, "ProfilePage", "Profile"},
    {kPageAvailableNetwork, "AvailableNetworkPage", "Available Network"},
    {kPageAdvanced, "AdvancePage", "Advanced"},
    {kPageStatus, "StatusPage", "Status"},
    {kPageStatistics, "StatisticsPage", "Statistics"},
    {kPageEzConfig, "EzConfigPage", "Easy Config"},
    {kPageSoftAp, "SoftApPage", "Soft AP"},
    {kPageIcs, "ICSPage", "ICS"},
    {kPageWds, "WDSPage", "WDS"},
    {kPageFilter, "FilterPage", "MAC Filter"},
    {kPageCcx, "CCXSetPage", "CCX"}, // the XP edition's CCX page
    {kPageSimpleConfig, "SimpleConfigPage", "Simple Config"},
    {kPageNormalSC, "NormalSCPage", "Wi-Fi Protect Setup"},
    {kPageDbgWnd, "DbgWndPage", "X429 Debug Window"},
    {kPageVWiFi, "VWiFiPage", "Virtual WiFi"}, // the main edition's hosted network
};

// The XP edition has a CCX page and no hosted network.
bool ReadsPageName(PageNameIndex index)
{
    // Of the two pages tied to an edition just one is read: kPageCcx in the XP edition, kPageVWiFi
    // in the main one. The other keeps whatever its g_strPageNames slot held before.
    if (index == kPageCcx) return kXpEdition;
    if (index == kPageVWiFi) return !kXpEdition;
    return true;
}

struct TrayText {
    TrayTextIndex index;
    const char* key;
    const char* defaultText;
};

const TrayText kTrayTexts[] = {
    {kTrayTextConnected, "Is_connected_to", "[Product] is connected to [SSID]"},
    {kTrayTextDisconnected, "Is_Disconnected", "[Product] is Disconnected [SSID]"},
    {kTrayTextApMode, "Is_AP_Mode", "[Product] is AP Mode"},
    {kTrayTextMeshMode, "Is_Mesh_Mode", "[Product] is Mesh Mode"},
};

// Minus one cannot be mistaken for an adapter's value as long as the adapters' item data starts at
// zero or above; IsUsableAdapterItem and NextStartTakesUsableAdapter compare with it.
const LPARAM kNoAdapterData = -1; // item data of the root and of items that are not adapters

} // namespace

// Runs before there is a window, so it only reads texts and sets up memory. The text after each
// key is the one used when String.ini has no entry.
CZxWLanView::CZxWLanView()
{
    bProtocolDriverInitialized = 0;
    for (const PageNameText& page : kPageNames)
        if (ReadsPageName(page.index))
            g_strPageNames[page.index] = ReadStringIni("PageName", page.key, page.defaultText);
    g_strMyComputer = ReadStringIni("MAIN", "MyComputer", "MyComputer");
    for (const TrayText& text : kTrayTexts)
        g_strTrayTexts[text.index] =
            CompleteTrayText(ReadStringIni("TrayIconShow", text.key, text.defaultText), text.index);
    // The empty parentheses zero the buffer, so it reads as empty until something is written to
    // it.
    m_pInterfaceList = new char[kPelInterfaceListSize]();
}

// The view owns the skinned window and the interface buffer. Deleting a null m_pMainUIDlg does
// nothing, so a run in which that window was never made needs no check.
CZxWLanView::~CZxWLanView()
{
    RemoveTrayIcon();
    BenchMark("quit: tray icon removed");
    delete m_pMainUIDlg;
    m_pMainUIDlg = nullptr;
    delete[] m_pInterfaceList;
}

// Falls back to the global frame when the view's parent frame is missing or of another class;
// callers still check for null.
CMainFrame* CZxWLanView::MainFrame() const
{
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame())) return frame;
    return GetMainFrame();
}

// The icons are loaded with LR_SHARED, so the system owns them and they must not be destroyed
// here.
void CZxWLanView::LoadIcons()
{
    HINSTANCE resources = AfxGetInstanceHandle();
    auto icon = [resources](int id) {
        return static_cast<HICON>(::LoadImageA(resources, MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, LR_SHARED));
    };
    m_hAdapterIcon = icon(IDI_ADAPTER);
    const HICON signal = icon(IDI_TRAY_SIGNAL); // one picture for every step
    for (HICON& step : m_hSignalIcons) step = signal;
    m_hDisconnectedIcon = icon(IDI_TRAY_DISCONNECTED);
    m_hRadioIcon = icon(IDI_RADIO_OFF);
    m_hMeshIcon = icon(IDI_TRAY_MESH);
}

BOOL CZxWLanView::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                         LPVOID context)
{
    return CTreeView::Create(className, windowName, style | TVS_NOTOOLTIPS, rect, parent, id, context);
}

// Does its work on the first call only. The flag is set before anything else, so a call that comes
// in while the work is still running also returns at once.
void CZxWLanView::OnInitialUpdate()
{
    if (g_bStartedOnce) return;
    g_bStartedOnce = 1;
    BenchMark("start: adapter view first update");
    CTreeView::OnInitialUpdate();

    // The window icon: Kavlo.ico of the program folder, else the program's own icon.
    HICON windowIcon =
        static_cast<HICON>(::LoadImageA(nullptr, GetAppDirectory() + "Kavlo.ico", IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
    if (!windowIcon)
        windowIcon = static_cast<HICON>(
            ::LoadImageA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, 16, 16, LR_SHARED));
    // The application's main window may not be set yet this early in start-up; the view's own
    // frame then takes the icon.
    CWnd* mainWindow = AfxGetMainWnd() ? AfxGetMainWnd() : MainFrame();
    g_hAppIcon = windowIcon;
    if (windowIcon && mainWindow) mainWindow->SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(windowIcon));

    LoadIcons();
    if (!m_ImageList.GetSafeHandle()) {
        // Room for four pictures is reserved at once with a growth step of 4; the mask keeps the
        // icons' transparent parts.
        m_ImageList.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 4);
        HINSTANCE resources = AfxGetInstanceHandle();
        // Images are numbered 0 to 3 in the order they are added here, and the kTreeImage
        // constants must follow that order.
        for (int id : {IDI_COMPUTER, IDI_ADAPTER, IDI_ADAPTER_DISABLED, IDI_ADAPTER_SELECTED})
            m_ImageList.Add(
                static_cast<HICON>(::LoadImageA(resources, MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, LR_SHARED)));
        // Must come after the additions, since an overlay can only name a picture already in the
        // list.
        ImageList_SetOverlayImage(m_ImageList, kTreeImageAdapterDisabled, kTreeOverlayDisabled);
    }

    g_bTrayIconShown = 0;
    SetCardSelected(FALSE);
    ModifyStyle(0, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_TRACKSELECT);

    ::WTSRegisterSessionNotification(m_hWnd, NOTIFY_FOR_ALL_SESSIONS);
    // Session notices arrive for all sessions, so the program's own session id is noted here.
    g_nStartSessionId = GetProcessSessionId();

    g_bSoftApEnabled = 0;
    g_bSoftApRunning = 0;

    BenchMark("start: icons and image list made");
    // SelectAdapterItem has to run before CheckDeviceChange, so that the selection is in place
    // when the device check looks for an adapter to start.
    if (UpdateTree() > 0) {
        SelectAdapterItem();
        CheckDeviceChange();
    }
    // The skin window took the backgrounds loaded ahead as the adapter started; without an
    // adapter no window comes soon, and they are not kept for it.
    DropSkinBackgroundPrefetch();
    ArmPollTimer(kPollPeriodMs);
    BenchMark("start: polling timer armed");
}

void CZxWLanView::ArmPollTimer(UINT periodMs)
{
    kva::SetPollBeat(m_hWnd, kPollTimerId, periodMs);
    m_nPollPeriodMs = periodMs;
}

void CZxWLanView::DisarmPollTimer() { kva::KillBeatTimer(m_hWnd, kPollTimerId); }

// Rebuilds the list from nothing: the root first, since the adapters are inserted below it, then
// the pictures, which need the finished items. The selection is not restored here; callers follow
// with SelectAdapterItem when the count is above zero.
int CZxWLanView::UpdateTree()
{
    DbgLogText(">>**CZxWLanView::UpdateTree**");
    CTreeCtrl& tree = GetTreeCtrl();
    tree.DeleteAllItems();
    g_hSelectedAdapterItem = nullptr; // its item is gone; found again by its text below

    char rootText[201] = {};
    // At most 200 characters go into the 201 zeroed bytes, so a longer name is cut and the text
    // still ends in a zero.
    std::strncpy(rootText, g_strMyComputer, 200);
    TVINSERTSTRUCTA insert = {};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = rootText;
    insert.item.lParam = kNoAdapterData;
    HTREEITEM root = tree.InsertItem(&insert);

    nAdapterCount = ShowDeviceX410(m_hWnd, root);
    DbgLogNumber("nAdapterCount", nAdapterCount);
    // With nothing listed, the pane is switched and the state is set to disabled and waiting for a
    // plug. UpdateTreeImages leaves g_bAdapterDisabled alone when no item is selected.
    if (nAdapterCount == 0) {
        SetCardSelected(FALSE);
        g_bAdapterDisabled = 1;
        g_bAwaitingPlug = 1;
    }
    tree.Expand(root, TVE_EXPAND);
    UpdateTreeImages();
    DbgLogText("<<**CZxWLanView::UpdateTree**");
    return nAdapterCount;
}

// The control keeps an item's overlay number in bits 8 to 11 of its state, so number 1 reads as
// 0x100. The mask leaves out the other state bits, such as selected or expanded.
bool CZxWLanView::HasDisabledOverlay(HTREEITEM item)
{
    return item && (GetTreeCtrl().SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_OVERLAYMASK) &
                    INDEXTOOVERLAYMASK(kTreeOverlayDisabled)) != 0;
}

void CZxWLanView::UpdateTreeImages()
{
    CTreeCtrl& tree = GetTreeCtrl();
    tree.SetImageList(&m_ImageList, TVSIL_NORMAL);
    HTREEITEM root = tree.GetRootItem();
    if (root) tree.SetItemImage(root, kTreeImageComputer, kTreeImageComputer);
    int count = 0;
    HTREEITEM only = nullptr;
    for (HTREEITEM child = root ? tree.GetChildItem(root) : nullptr; child; child = tree.GetNextSiblingItem(child)) {
        // Finds the started adapter's item again by its text after a rebuild has dropped the old
        // handle.
        if (tree.GetItemText(child) == g_strSelectedAdapterText) g_hSelectedAdapterItem = child;
        tree.SetItemImage(child, kTreeImageAdapter,
                          child == g_hSelectedAdapterItem ? kTreeImageAdapterSelected : kTreeImageAdapter);
        only = child;
        ++count;
    }
    // A lone adapter gets the selected picture even when its text does not match the remembered
    // one.
    if (count == 1) tree.SetItemImage(only, kTreeImageAdapter, kTreeImageAdapterSelected);

    const BYTE wasPresent = g_bAdapterPresent;
    g_bAdapterPresent = count > 0 ? 1 : 0;
    if (HTREEITEM caret = tree.GetSelectedItem()) g_bAdapterDisabled = HasDisabledOverlay(caret) ? 1 : 0;
    // The frame reloads its configuration only when the list turns from empty to filled or back;
    // going from one adapter to two does not trigger it.
    if (g_bAdapterPresent != wasPresent) {
        if (CMainFrame* frame = MainFrame()) frame->LoadUIConfig();
    }
}

// Walks the visible items and expands each one before stepping on, because TVGN_NEXTVISIBLE skips
// the children of a collapsed item. The two vectors grow together, so the position
// MatchAdapterItem returns also picks the handle; a negative result means no match.
HTREEITEM CZxWLanView::FindAdapterItem()
{
    if (m_strAdapterDesc.IsEmpty()) return nullptr;
    CTreeCtrl& tree = GetTreeCtrl();
    std::vector<HTREEITEM> items;
    std::vector<AdapterItemFacts> facts;
    for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextItem(item, TVGN_NEXTVISIBLE)) {
        tree.Expand(item, TVE_EXPAND);
        items.push_back(item);
        facts.push_back({static_cast<const char*>(tree.GetItemText(item)), IsUsableAdapterItem(item)});
    }
    const int match = MatchAdapterItem(facts, static_cast<const char*>(m_strAdapterDesc));
    return match < 0 ? nullptr : items[static_cast<size_t>(match)];
}

bool CZxWLanView::IsUsableAdapterItem(HTREEITEM item)
{
    return item && static_cast<LPARAM>(GetTreeCtrl().GetItemData(item)) != kNoAdapterData && !HasDisabledOverlay(item);
}

// Leaves the selection and g_bAdapterDisabled as they are when the adapter is not found.
void CZxWLanView::SelectAdapterItem()
{
    HTREEITEM item = FindAdapterItem();
    if (!item) return;
    GetTreeCtrl().SelectItem(item);
    g_bAdapterDisabled = HasDisabledOverlay(item) ? 1 : 0;
}

HTREEITEM CZxWLanView::FirstUsableAdapterItem()
{
    CTreeCtrl& tree = GetTreeCtrl();
    for (HTREEITEM child = tree.GetChildItem(tree.GetRootItem()); child; child = tree.GetNextSiblingItem(child))
        if (IsUsableAdapterItem(child)) return child;
    return nullptr;
}

bool CZxWLanView::NextStartTakesUsableAdapter()
{
    CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM caret = tree.GetSelectedItem();
    // A selected adapter decides alone: if it is disabled, the answer is false even when another
    // adapter in the list is usable.
    if (caret && static_cast<LPARAM>(tree.GetItemData(caret)) != kNoAdapterData) return IsUsableAdapterItem(caret);
    // With no adapter selected (none was ever started, so none is found again) a start takes the
    // first usable adapter listed.
    return FirstUsableAdapterItem() != nullptr;
}

void CZxWLanView::CopyAdapterNameOf(HTREEITEM item)
{
    const DeviceInfoRecord* record = GetDeviceInfo(static_cast<intptr_t>(GetTreeCtrl().GetItemData(item)));
    if (!record) return;
    // The last byte stays zero because one byte less than the buffer is copied, so the name is
    // always terminated. An unknown item returns earlier and keeps the old name.
    std::memset(g_szAdapterName, 0, sizeof g_szAdapterName);
    std::memcpy(g_szAdapterName, record->adapterName, sizeof g_szAdapterName - 1);
}

void CZxWLanView::OnRefresh()
{
    if (UpdateTree() > 0) SelectAdapterItem();
    if (!bProtocolDriverInitialized) g_nStartAttempts = 1; // the timer tries one more start
}

void CZxWLanView::OnDestroy()
{
    // Has to happen while the window handle still exists, as the registration belongs to that
    // handle.
    if (g_bXPOrLater) ::WTSUnRegisterSessionNotification(m_hWnd);
    CTreeView::OnDestroy();
    DisarmPollTimer();
    CloseAdapterSelected();
}

void CZxWLanView::CloseAdapterSelected()
{
    DbgLogText(">>**CZxWLanView::CloseAdapterSelected**");
    // A relink is asked for only if an adapter was started, so a second call changes nothing.
    if (bProtocolDriverInitialized) {
        bProtocolDriverInitialized = 0;
        g_bForceRelink = 1;
    }
    DbgLogText("<<**CZxWLanView::CloseAdapterSelected**");
}

DWORD CZxWLanView::GetProcessSessionId()
{
    DWORD session = 0;
    // Failure gives 0xFFFFFFFF rather than 0, because 0 is a valid session number.
    if (!::ProcessIdToSessionId(::GetCurrentProcessId(), &session)) return static_cast<DWORD>(-1);
    return session;
}
