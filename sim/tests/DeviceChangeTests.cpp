// Adapter list in the tree control, device records and plug/unplug.

#include "SimLibraries.h"

#include <commctrl.h>
#include <dbt.h>

#include <cstring>

namespace
{
const char kGuid[] = "{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}";

// A tree control in a hidden top-level window, as the program's adapter view has.
class TreeWindow
{
public:
    TreeWindow()
    {
        INITCOMMONCONTROLSEX init = {};
        init.dwSize = sizeof init;
        init.dwICC = ICC_TREEVIEW_CLASSES;
        InitCommonControlsEx(&init);
        m_tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        TVINSERTSTRUCTA root = {};
        root.hParent = TVI_ROOT;
        root.hInsertAfter = TVI_LAST;
        root.item.mask = TVIF_TEXT | TVIF_PARAM;
        root.item.pszText = const_cast<char*>("MyComputer");
        root.item.lParam = -1;
        m_root = reinterpret_cast<HTREEITEM>(SendMessageA(m_tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&root)));
    }
    ~TreeWindow() { DestroyWindow(m_tree); }
    HWND Handle() const { return m_tree; }
    HTREEITEM Root() const { return m_root; }

    bool FirstChild(TVITEMA& item, char* text, int size)
    {
        HTREEITEM child = reinterpret_cast<HTREEITEM>(
            SendMessageA(m_tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(m_root)));
        if (!child)
            return false;
        std::memset(&item, 0, sizeof item);
        item.hItem = child;
        item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
        item.stateMask = TVIS_OVERLAYMASK;
        item.pszText = text;
        item.cchTextMax = size;
        return SendMessageA(m_tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) != 0;
    }

private:
    HWND m_tree = nullptr;
    HTREEITEM m_root = nullptr;
};

// WM_DEVICECHANGE messages that reached the window, and what the device library made of
// each, as the program's frame asks it.
struct DeviceMessages
{
    int arrivals = 0;
    int removals = 0;
    std::string lastName;
    int answer = -1;
    unsigned char changed = 0xCC;
    unsigned char unplug = 0xCC;
};
DeviceMessages g_messages;

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DEVICECHANGE)
    {
        if (wParam == DBT_DEVICEARRIVAL)
            ++g_messages.arrivals;
        if (wParam == DBT_DEVICEREMOVECOMPLETE)
            ++g_messages.removals;
        const DEV_BROADCAST_HDR* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
        if (header && header->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE)
            g_messages.lastName = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_A*>(header)->dbcc_name;
        g_messages.answer = DEVLIST(EnumDevicesChange)(kGuid, wParam, lParam, &g_messages.changed, &g_messages.unplug);
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Handles sent and posted messages until the count reaches want (the library sends device
// changes from a thread of its own), giving up after a generous while.
void PumpUntil(const int& count, int want)
{
    for (int i = 0; i < 1000 && count < want; ++i)
    {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
}
}  // namespace

TEST_F(SimTest, ShowDeviceListsTheAdapterUnderTheRoot)
{
    TreeWindow tree;
    ASSERT_NE(tree.Handle(), nullptr);
    EXPECT_EQ(DEVLIST(ShowDeviceX410)(tree.Handle(), tree.Root()), 1);
    TVITEMA item;
    char text[260] = {};
    ASSERT_TRUE(tree.FirstChild(item, text, sizeof text));
    EXPECT_STREQ(text, "KVA-4410 Wireless LAN USB Adapter");
    EXPECT_EQ(item.state & TVIS_OVERLAYMASK, 0u);

    const DeviceInfoRecord* record = DEVLIST(GetDeviceInfo)(item.lParam);
    ASSERT_NE(record, nullptr);
    const char* bytes = reinterpret_cast<const char*>(record);
    EXPECT_STREQ(bytes + 2184, kGuid) << "the adapter name at byte 2184";
    EXPECT_EQ(DEVLIST(GetDeviceInfo)(-1), nullptr) << "the root is no adapter";
}

TEST_F(SimTest, DisabledAdapterCarriesOverlayTwo)
{
    StartAdapter();
    ASSERT_TRUE(ZXL(ZX_NicChangeState)(kGuid, 0));
    TreeWindow tree;
    EXPECT_EQ(DEVLIST(ShowDeviceX410)(tree.Handle(), tree.Root()), 1);
    TVITEMA item;
    char text[260] = {};
    ASSERT_TRUE(tree.FirstChild(item, text, sizeof text));
    EXPECT_EQ(item.state & TVIS_OVERLAYMASK, 0x200u);
    AdapterListRecord list;
    ZXL(ZX_GetAdapterList)(&list, 0);
    EXPECT_NE(list.unusable[0], 0);
    EXPECT_FALSE(ZXL(ZX_Initialize)(0)) << "a disabled adapter does not start";
    ASSERT_TRUE(ZXL(ZX_NicChangeState)(kGuid, 1));
    EXPECT_TRUE(ZXL(ZX_Initialize)(0));
}

TEST_F(SimTest, UnplugGivesLinkStateMinusOneAndIsReported)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "SimTestFrame";
    RegisterClassA(&wc);
    HWND frame = CreateWindowExA(0, "SimTestFrame", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                 wc.hInstance, nullptr);
    ASSERT_NE(frame, nullptr);
    g_messages = DeviceMessages();

    StartAdapter();
    ASSERT_TRUE(SIMAIR(SimAir_FireEvent)("Unplug"));

    int state = 0;
    ZXL(ZX_GetStatusLinkInfo)(&state, nullptr, nullptr, nullptr);
    EXPECT_EQ(state, ZxLinkState::Gone);
    EXPECT_FALSE(ZXL(ZX_GetStatusMediaStatus)());
    EXPECT_TRUE(ZXL(ZX_IsUnplug)());

    PumpUntil(g_messages.removals, 1);
    EXPECT_EQ(g_messages.removals, 1) << "the frame hears of the removal";
    EXPECT_NE(g_messages.lastName.find(kGuid), std::string::npos) << g_messages.lastName;

    EXPECT_EQ(g_messages.answer, 1);
    EXPECT_EQ(g_messages.changed, 1) << "the selected adapter changed";
    EXPECT_EQ(g_messages.unplug, 1) << "and it is gone";

    TreeWindow tree;
    EXPECT_EQ(DEVLIST(ShowDeviceX410)(tree.Handle(), tree.Root()), 0) << "an unplugged adapter is not listed";
    EXPECT_FALSE(ZXL(ZX_Initialize)(0));

    ASSERT_TRUE(SIMAIR(SimAir_FireEvent)("Replug"));
    PumpUntil(g_messages.arrivals, 1);
    EXPECT_EQ(g_messages.arrivals, 1);
    EXPECT_EQ(g_messages.changed, 1);
    EXPECT_EQ(g_messages.unplug, 0);
    unsigned char changed = 0xCC, unplug = 0xCC;
    ASSERT_TRUE(DEVLIST(EnumDevicesChange)(kGuid, DBT_DEVICEARRIVAL, 0, &changed, &unplug));
    EXPECT_EQ(changed, 0) << "without a broadcast record only a presence change not yet reported counts";
    EXPECT_EQ(unplug, 0);
    ZXL(ZX_SetDefaultAdapterIndex)(0);
    EXPECT_TRUE(ZXL(ZX_Initialize)(0)) << "the replugged adapter starts again without ZX_Stop";
    ZXL(ZX_GetStatusLinkInfo)(&state, nullptr, nullptr, nullptr);
    EXPECT_EQ(state, ZxLinkState::NotAssociated);
    DestroyWindow(frame);
}

TEST_F(SimTest, EnumDevicesChangeIgnoresOtherMessagesAndAdapters)
{
    StartAdapter();
    unsigned char changed = 0xCC, unplug = 0xCC;
    EXPECT_FALSE(DEVLIST(EnumDevicesChange)(kGuid, DBT_DEVNODES_CHANGED, 0, &changed, &unplug));
    EXPECT_EQ(changed, 0xCC) << "outputs untouched";
    EXPECT_TRUE(DEVLIST(EnumDevicesChange)("{00000000-0000-0000-0000-000000000000}", DBT_DEVICEARRIVAL, 0, &changed,
                                           &unplug));
    EXPECT_EQ(changed, 0);
}

TEST_F(SimTest, HardwareRadioSwitchTakesTheLinkDown)
{
    StartAdapter();
    ProfileRecord open;
    std::memset(&open, 0, sizeof open);
    std::strcpy(open.szProfileName, "KvaCafe");
    std::strcpy(open.szSsid, "KvaCafe");
    open.dwFlags = ProfileFlags::Infrastructure;
    ASSERT_TRUE(ZXL(ZX_ACM_LinkZxlProfileNew)(&open, "KvaCafe", "KvaCafe", 1, 0));
    SIMAIR(SimAir_Settle)();
    ASSERT_TRUE(ZXL(ZX_GetStatusMediaStatus)());
    ASSERT_TRUE(SIMAIR(SimAir_FireEvent)("RadioSwitchOff"));
    EXPECT_TRUE(ZXL(ZX_GetStatusHardwareRadioOff)());
    EXPECT_FALSE(ZXL(ZX_GetStatusMediaStatus)());
    int state = 0;
    ZXL(ZX_GetStatusLinkInfo)(&state, nullptr, nullptr, nullptr);
    EXPECT_EQ(state, ZxLinkState::RadioOff);
    ASSERT_TRUE(SIMAIR(SimAir_FireEvent)("radio-on"));
    EXPECT_FALSE(ZXL(ZX_GetStatusHardwareRadioOff)());
}

TEST_F(SimTest, LinkLossKeepsTheNetworkAwayForAWhile)
{
    StartAdapter();
    ProfileRecord open;
    std::memset(&open, 0, sizeof open);
    std::strcpy(open.szProfileName, "KvaCafe");
    std::strcpy(open.szSsid, "KvaCafe");
    open.dwFlags = ProfileFlags::Infrastructure;
    ZXL(ZX_ACM_LinkZxlProfileNew)(&open, "KvaCafe", "KvaCafe", 1, 0);
    SIMAIR(SimAir_Settle)();
    ASSERT_TRUE(SIMAIR(SimAir_FireEvent)("LinkLoss"));
    EXPECT_FALSE(ZXL(ZX_GetStatusMediaStatus)());
    ZXL(ZX_ACM_LinkZxlProfileNew)(&open, "KvaCafe", "KvaCafe", 1, 0);
    SIMAIR(SimAir_Settle)();
    EXPECT_FALSE(ZXL(ZX_GetStatusMediaStatus)()) << "still out of range";
    SIMAIR(SimAir_AdvanceClock)(3000);
    ZXL(ZX_ACM_LinkZxlProfileNew)(&open, "KvaCafe", "KvaCafe", 1, 0);
    SIMAIR(SimAir_Settle)();
    EXPECT_TRUE(ZXL(ZX_GetStatusMediaStatus)());
}
