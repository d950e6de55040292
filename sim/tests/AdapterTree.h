#pragma once
// A tree control with a root item in a hidden top-level window, as the program's adapter view
// has: the device library lists the adapters under the root, and the tests read them back.

#include "SimLibraries.h"

#include <commctrl.h>

#include <string>
#include <vector>

// The simulated adapter's name, and two further adapters of the computer: a removed one listed
// before it and a working (but not simulated) one after it.
inline const char kSimGuid[] = "{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}";
inline const char kRemovedGuid[] = "{11111111-2222-3333-4444-555555555555}";
inline const char kSpareGuid[] = "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}";
inline const char kThreeAdapters[] = "[OtherAdapter:Old]\n"
                                     "Description = Old USB Adapter\n"
                                     "Guid = {11111111-2222-3333-4444-555555555555}\n"
                                     "DriverFile = zxx431u.sys\n"
                                     "Removed = 1\n"
                                     "\n"
                                     "[Adapter]\n"
                                     "\n"
                                     "[OtherAdapter:Spare]\n"
                                     "Guid = {AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}\n";

struct TreeItem {
    std::string text;
    LPARAM key = 0;
    UINT overlay = 0;
};

class AdapterTree {
public:
    AdapterTree()
    {
        INITCOMMONCONTROLSEX init = {sizeof init, ICC_TREEVIEW_CLASSES};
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
    ~AdapterTree() { DestroyWindow(m_tree); }
    AdapterTree(const AdapterTree&) = delete;
    AdapterTree& operator=(const AdapterTree&) = delete;

    HWND Handle() const { return m_tree; }
    HTREEITEM Root() const { return m_root; }
    int Show() { return DEVLIST(ShowDeviceX410)(m_tree, m_root); }

    // The root's children in order.
    std::vector<TreeItem> Children() const
    {
        std::vector<TreeItem> items;
        HTREEITEM child = reinterpret_cast<HTREEITEM>(
            SendMessageA(m_tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(m_root)));
        while (child) {
            char text[260] = {};
            TVITEMA item = {};
            item.hItem = child;
            item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
            item.stateMask = TVIS_OVERLAYMASK;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessageA(m_tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
            items.push_back({text, item.lParam, item.state & TVIS_OVERLAYMASK});
            child = reinterpret_cast<HTREEITEM>(
                SendMessageA(m_tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(child)));
        }
        return items;
    }

private:
    HWND m_tree = nullptr;
    HTREEITEM m_root = nullptr;
};
