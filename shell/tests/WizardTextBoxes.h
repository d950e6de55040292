#pragma once
// Every text box of the skin's profile and security wizard and of the profile editor against what
// the profile record keeps of it: a box that takes more than its field keeps would have what was
// typed stored cut without a word. Used by the main and the XP edition's wizard tests.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Edition.h"
#include "sim/include/ProfileRecord.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/tests/TextFitCheck.h"
#include "station/NetworkProperty.h"
#include "station/NetworkPropertyIds.h"

namespace wizardboxes {

// The characters a text field of `size` bytes keeps (its last byte ends the text).
constexpr int Keeps(size_t size) { return static_cast<int>(size) - 1; }

struct Box {
    const char* window; // the page's class name, or "CNetworkProperty" for the editor
    int id;
    int keeps; // the characters its record keeps; -1: the box writes nothing anywhere
    const char* field;
};

inline std::vector<Box> MakeBoxes()
{
    const ProfileRecord r = {};
    // A WEP pass phrase is not stored: the editor derives the keys from the first 99 characters.
    const int passphrase = Keeps(static_cast<size_t>(CNetworkProperty::kKeyTextSize));
    // A network name has at most 32 characters, a WEP key 13 bytes (26 hexadecimal digits), a WPA
    // key 63 characters of pass phrase or 64 hexadecimal digits.
    const int ssid = 32, wepKey = 26, wpaKey = 64;
    std::vector<Box> boxes = {
        {"CKavloPageProfileCtrlDlg", 1018, Keeps(sizeof r.szProfileName), "profile name"},
        {"CKavloPageProfileCtrlDlg", 1009, ssid, "SSID"},
        {"CKavloPageSecurityWepDlg", 1002, passphrase, "the editor's WEP pass phrase"},
        {"CKavloPageSecurityWepDlg", 1004, wepKey, "WEP key"},
        {"CKavloPageSecurityPskDlg", 1001, wpaKey, "WPA key text"},
        {"CKavloPageSecurityTlsDlg", 1002, Keeps(sizeof r.szUserName), "802.1X user name"},
        {"CKavloPageSecurityPeapDlg", 1002, Keeps(sizeof r.szUserName), "802.1X user name"},
        {"CKavloPageSecurityPeapDlg", 1003, Keeps(sizeof r.szPassword), "802.1X password"},
        {"CKavloPageSecurityTtlsDlg", 1001, Keeps(sizeof r.szIdentity), "802.1X identity"},
        {"CKavloPageSecurityTtlsDlg", 1002, Keeps(sizeof r.szPassword), "802.1X password"},
        {"CKavloPageSecuritySercaDlg", 1008, -1, "nothing: the step is never shown"},
        {"CNetworkProperty", IDC_NETPROP_NAME, Keeps(sizeof r.szProfileName), "profile name"},
        {"CNetworkProperty", IDC_NETPROP_SSID, ssid, "SSID"},
        {"CNetworkProperty", IDC_NETPROP_KEY_TEXT, passphrase, "WEP pass phrase or ASCII key"},
        {"CNetworkProperty", IDC_NETPROP_HEX_KEY, wepKey, "WEP key"},
        {"CNetworkProperty", IDC_NETPROP_HEX_CONFIRM, wepKey, "WEP key"},
        {"CNetworkProperty", IDC_NETPROP_WPA_KEY, wpaKey, "WPA key text"},
        {"CNetworkProperty", IDC_NETPROP_WPA_CONFIRM, wpaKey, "WPA key text"},
        {"CNetworkProperty", IDC_NETPROP_USERNAME, Keeps(sizeof r.szUserName), "802.1X user name"},
        {"CNetworkProperty", IDC_NETPROP_IDENTITY, Keeps(sizeof r.szIdentity), "802.1X identity"},
        {"CNetworkProperty", IDC_NETPROP_PASSWORD, Keeps(sizeof r.szPassword), "802.1X password"},
    };
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
    boxes.push_back({"CNetworkProperty", IDC_NETPROP_MESH_ID, ssid, "mesh ID, a network name"});
    boxes.push_back({"CNetworkProperty", IDC_NETPROP_DOMAIN, Keeps(sizeof r.szDomain), "802.1X domain"});
#endif
    return boxes;
}
inline const std::vector<Box>& Boxes()
{
    static const std::vector<Box> boxes = MakeBoxes();
    return boxes;
}

inline std::string Text(HWND box) { return textfit::WindowText(box); }

// Types more characters than `box` may take ("a": a hexadecimal digit, which every key box
// takes), the box enabled for it as when its choice is made; the typed count that stays.
inline size_t TypedLength(HWND box, int count)
{
    const std::string before = Text(box);
    const BOOL wasDisabled = ::EnableWindow(box, TRUE);
    ::SetWindowTextA(box, "");
    for (int i = 0; i < count; ++i) ::SendMessageA(box, WM_CHAR, 'a', 1);
    const size_t length = Text(box).size();
    ::SetWindowTextA(box, before.c_str());
    ::EnableWindow(box, !wasDisabled);
    return length;
}

// Every edit control of `window` (named `name` in the table): a failure for one the table does
// not name and for one that takes more than its field keeps. `seen` gets each box checked.
inline void ExpectBoxesKeptWhole(HWND window, const std::string& name, std::vector<const Box*>& seen)
{
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::lstrcmpiA(textfit::WindowClass(child).c_str(), "Edit") != 0) continue;
        const int id = ::GetDlgCtrlID(child);
        const Box* row = nullptr;
        for (const Box& box : Boxes())
            if (name == box.window && id == box.id) row = &box;
        if (!row) {
            ADD_FAILURE() << name << " box " << id << " is not in the table: which field keeps it?";
            continue;
        }
        seen.push_back(row);
        if (row->keeps < 0) continue;
        const size_t typed = TypedLength(child, row->keeps + 40);
        EXPECT_LE(typed, static_cast<size_t>(row->keeps))
            << name << " box " << id << " takes " << typed << " characters, the record keeps " << row->keeps
            << " of its " << row->field;
        EXPECT_GT(typed, 0u) << name << " box " << id << " takes nothing";
    }
}

// The wizard's pages of `main` and the editor: every box named in the table is met, and none
// takes more than its field keeps.
inline void ExpectEveryBoxKeptWhole(CKavloPageMainUIDlg& main, CNetworkProperty& editor)
{
    std::vector<const Box*> seen;
    for (CWnd* page : main.m_pTabSerial->Pages()) {
        const std::string name = textfit::ClassNameOf(*page);
        bool wizardPage = false;
        for (const Box& box : Boxes()) wizardPage = wizardPage || name == box.window;
        if (wizardPage) ExpectBoxesKeptWhole(page->m_hWnd, name, seen);
    }
    ExpectBoxesKeptWhole(editor.m_hWnd, "CNetworkProperty", seen);
    EXPECT_EQ(Boxes().size(), seen.size()) << "boxes of the table met on the pages and the editor";
}

} // namespace wizardboxes
