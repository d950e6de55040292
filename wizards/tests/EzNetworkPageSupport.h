#pragma once
// The easy set-up wizard's network page in tests: selecting a network of its list by the SSID
// the list shows ("" for a hidden network), as a click on its row would, and naming the
// default scenario's hidden network in the profile editor the page opens for it.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "station/NetworkPropertyIds.h"
#include "wizards/EzsetupPageIds.h"

// False when no row shows `ssid`.
inline bool SelectEzNetworkRow(HWND page, const std::string& ssid)
{
    HWND list = ::GetDlgItem(page, IDC_EZ_NETWORK_LIST);
    const int rows = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row) {
        char text[64] = {};
        LVITEMA item = {};
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        if (ssid != text) continue;
        LVITEMA state = {};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
        return true;
    }
    return false;
}

// Whether the editor opened its name and SSID boxes, read before anything is typed.
struct HiddenNetworkBoxes {
    bool nameOpen = false;
    bool ssidOpen = false;
};

// Types a name, the SSID and the passphrase of the scenario's hidden network into the editor.
inline HiddenNetworkBoxes TypeHiddenNetwork(HWND editor)
{
    HiddenNetworkBoxes boxes;
    boxes.nameOpen = ::IsWindowEnabled(::GetDlgItem(editor, IDC_NETPROP_NAME)) != 0;
    boxes.ssidOpen = ::IsWindowEnabled(::GetDlgItem(editor, IDC_NETPROP_SSID)) != 0;
    ::SetDlgItemTextA(editor, IDC_NETPROP_NAME, "Quiet room");
    ::SetDlgItemTextA(editor, IDC_NETPROP_SSID, "KvaHidden");
    ::SetDlgItemTextA(editor, IDC_NETPROP_WPA_KEY, "nobody sees me");
    ::SetDlgItemTextA(editor, IDC_NETPROP_WPA_CONFIRM, "nobody sees me");
    return boxes;
}
