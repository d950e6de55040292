#pragma once
// Whether the classic frame and the easy set-up wizard show whole, in either edition: every
// control of the frame's dialog bar and of every page of its views lies within its bar or page,
// and its text, a check box's square and a list's items fit it (skinui/tests/TextFitCheck.h); a
// wizard page's step texts lie within the page's width too.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/PropertyView.h"
#include "classlib/CDialog.h"
#include "classlib/tests/TestSupport.h"
#include "classlib/tests/WindowPicture.h"
#include "shell/MainFrame.h"
#include "shell/ShellResources.h"
#include "skinui/tests/TextFitCheck.h"
#include "wizards/EzsetupPage.h"

namespace classicfit {

// The faults of the frame's dialog bar and of every page of the view it shows (the station's, the
// access point's or the mesh's), each page shown once (and its picture kept, KVA_PAGE_SHOTS);
// `pages` gets how many pages were looked at.
inline std::vector<std::string> FrameFaults(CMainFrame& frame, int& pages)
{
    std::vector<std::string> faults;
    HWND bar = nullptr;
    for (HWND child = ::GetWindow(frame.m_hWnd, GW_CHILD); child && !bar; child = ::GetWindow(child, GW_HWNDNEXT))
        if (::GetDlgItem(child, IDC_RADIO_OFF)) bar = child;
    if (!bar)
        faults.push_back("no dialog bar");
    else
        textfit::CollectPageFaults(bar, "the dialog bar", faults);
    pages = 0;
    for (int index : {CMainFrame::kStationView, CMainFrame::kApView, CMainFrame::kMeshView}) {
        auto* view = dynamic_cast<CPropertyView*>(frame.GetView(index));
        if (!view || !(view->GetStyle() & WS_VISIBLE)) continue;
        for (int i = 0; i < view->GetPageCount(); ++i, ++pages) {
            // A page that does not let the shown one go (the XP edition's access-point general page
            // outside access-point mode) is measured where it stands.
            view->SetActivePage(i);
            PumpMessages();
            CPropertyViewPage* page = view->GetPage(i);
            if (!page || !page->m_hWnd) {
                faults.push_back("view " + std::to_string(index) + " page " + std::to_string(i) + " has no window");
                continue;
            }
            KeepWindowPicture(page->m_hWnd, ("classic_" + textfit::ClassNameOf(*page)).c_str());
            textfit::CollectPageFaults(page->m_hWnd, textfit::ClassNameOf(*page), faults);
        }
    }
    return faults;
}

// A failure for every fault of the frame, shown for the look, with each view's tabs as the frame
// builds them for its mode: the station's as opened, then the access point's, the WDS access
// point's and the mesh's.
inline void ExpectFrameWholeInEveryMode(CMainFrame& frame)
{
    const int apType = g_nAPType;
    const struct {
        UINT rebuild;
        int apType;
        const char* mode;
        int pages; // at least
    } modes[] = {{0, apType, "station", 5},
                 {WM_UPDATE_AP_VIEW, kApTypePlain, "access point", 5},
                 {WM_UPDATE_AP_VIEW, kApTypeWds, "WDS", 5},
                 {WM_UPDATE_MESH_VIEW, apType, "mesh", 3}};
    for (const auto& mode : modes) {
        g_nAPType = mode.apType;
        if (mode.rebuild) frame.SendMessage(mode.rebuild);
        frame.ShowFrame(true);
        PumpMessages();
        int pages = 0;
        for (const std::string& fault : FrameFaults(frame, pages)) ADD_FAILURE() << mode.mode << ": " << fault;
        EXPECT_GE(pages, mode.pages) << mode.mode << ": the tabs are built";
        frame.ShowFrame(false);
    }
    g_nAPType = apType;
}

// The faults of a page of the wizard that is up, by its template, into `faults`.
inline void WizardPageFaults(CDialog& dialog, std::vector<std::string>& faults)
{
    const std::string name = "page " + std::to_string(dialog.GetTemplateId());
    textfit::CollectPageFaults(dialog.m_hWnd, name, faults);
    const auto* page = dynamic_cast<const EzsetupPage*>(&dialog);
    if (!page) return;
    RECT client = {};
    ::GetClientRect(dialog.m_hWnd, &client);
    for (int which : {1, 2}) {
        const RECT text = page->StepTextRect(which);
        if (text.right > client.right)
            faults.push_back(name + " step text " + std::to_string(which) + " \"" +
                             static_cast<const char*>(which == 1 ? page->m_strStepName : page->m_strDescription) +
                             "\" ends at " + std::to_string(text.right) + ", the page at " +
                             std::to_string(client.right));
    }
}

// Every template of the wizard's pages.
inline std::vector<UINT> WizardTemplates()
{
    return {IDD_EZSETUP_OPMODE,  IDD_EZSETUP_NETWORK,     IDD_EZSETUP_TCPIP,  IDD_EZSETUP_AP_USERMODE,
            IDD_EZSETUP_AP_NSET, IDD_EZSETUP_AP_INETLIST, IDD_EZSETUP_AP_FIN, IDD_EZSETUP_AP_ASET,
            IDD_EZSETUP_AP_KEY,  IDD_EZSETUP_AP_SHOWINFO};
}

} // namespace classicfit
