/*
 * Gives a default profile the SSID of a visible network with the same security, and connects this
 * search and several skin pages to the shell services table. The search reads networks through a
 * replaceable reader, lets FirstNetworkWithSecurity choose one and writes its SSID into the
 * record. The table's callbacks look up the main dialog on each call instead of keeping a pointer,
 * and do nothing or answer null while it or the page they need is missing.
 */
#include "NetworkForProfileSecurity.h"

#include "base/Globals.h"
#include "base/ShellServices.h"
#include "base/TraceLog.h"
#include "sim/include/ProfileRecord.h"
#include "skinui/KavloPageApConfigDlg.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/NativeWifiNetworks.h"

namespace {

VisibleNetworkReader g_readVisibleNetworks = ReadVisibleNetworks;

} // namespace

BYTE g_bDefaultProfileMatched = 0;

VisibleNetworkReader SetVisibleNetworkReader(VisibleNetworkReader reader)
{
    const VisibleNetworkReader previous = g_readVisibleNetworks;
    g_readVisibleNetworks = reader ? reader : ReadVisibleNetworks;
    return previous;
}

int FindNetworkForProfileSecurity(ProfileRecord* record)
{
    // Reset before any early return, so a failed search cannot leave an earlier success standing.
    g_bDefaultProfileMatched = 0;
    if (!record) return 0;
    // A copy: the adapter text belongs to the user-interface thread.
    const CString adapterText = g_strSelectedAdapterText;
    std::vector<VisibleNetwork> networks;
    if (!g_readVisibleNetworks(adapterText, networks) || networks.empty()) return 0;
    const int found = FirstNetworkWithSecurity(*record, networks.data(), static_cast<int>(networks.size()));
    if (found < 0) {
        DbgLogText("No visible network with the default profile's security");
        return 0;
    }
    // The index is at least 0 here. The flag is raised only once the SSID is in the record.
    TakeNetworkSsid(*record, networks[static_cast<size_t>(found)]);
    g_bDefaultProfileMatched = 1;
    DbgLogValue("Default profile takes network", record->szSsid);
    return 1;
}

void InstallSkinShellServices()
{
    g_shellServices.findSsidForProfileSecurity = FindNetworkForProfileSecurity;
    // The answer points into the page itself, so it is good only while that page lives.
    g_shellServices.apConfigPageProfile = []() -> ProfileRecord* {
        CKavloPageMainUIDlg* main = MainUIDlg();
        return main && main->m_pApConfigPage ? &main->m_pApConfigPage->m_Profile : nullptr;
    };
    g_shellServices.profileEditorWindowMade = [] {
        // Posted: the editor is still making its window, and the page's look waits for it.
        CKavloPageMainUIDlg* main = MainUIDlg();
        CKavloPageApConfigDlg* page = main ? main->m_pApConfigPage : nullptr;
        if (page && page->m_hWnd) ::PostMessageA(page->m_hWnd, CKavloPageApConfigDlg::kEditorWindowMadeMessage, 0, 0);
    };
    g_shellServices.surveyDone = [] {
        // Sent, not posted: the skin reads the network rows while the survey waits.
        CKavloPageMainUIDlg* main = MainUIDlg();
        if (main && main->m_hWnd) ::SendMessageA(main->m_hWnd, WM_SITESURVEY_DONE, 0, 0);
    };
    // Hands out the page's own rows, not a copy: a change made through the pointer changes the
    // page.
    g_shellServices.skinProfileRows = []() -> std::vector<ProfileListEntry>* {
        CKavloPageMainUIDlg* main = MainUIDlg();
        return main && main->m_pProfilePage ? &main->m_pProfilePage->m_rows : nullptr;
    };
    g_shellServices.refreshSkinProfileList = [] {
        CKavloPageMainUIDlg* main = MainUIDlg();
        if (main && main->m_pProfilePage) main->m_pProfilePage->RefreshList();
    };
}
