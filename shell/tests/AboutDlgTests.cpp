/*
 * Tests the About box without a user: a modal dialog hook reads the running dialog's texts into
 * g_seen and closes it with IDOK. Each test writes its ini texts first, installs the hook, opens
 * the box and puts the former hook back before it checks what was seen. The last test goes through
 * ShowAboutBox and also looks at which windows are left.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "base/tests/BaseTestSupport.h"
#include "classlib/CDialog.h"
#include "classlib/tests/TestSupport.h"
#include "shell/AboutDlg.h"
#include "shell/ShellResources.h"

namespace {

// The common controls the program's templates use (the program gets them from its start-up).
struct CommonControls {
    // Runs while the globals are set up, before any test, so the window classes are registered
    // when a dialog template needs them.
    CommonControls()
    {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&controls);
    }
} g_commonControls;

struct AboutSeen {
    std::string caption, version, text;
};
AboutSeen g_seen;

// Stages other than Running return KVA_MODAL_RUN, which lets the dialog carry on; the texts are
// read once it is up. The returned IDOK becomes the result of DoModal.
INT_PTR ReadAboutBox(CDialog& dialog, KvaModalStage stage)
{
    if (stage != KvaModalStage::Running) return KVA_MODAL_RUN;
    char text[256] = {};
    GetWindowTextA(dialog.m_hWnd, text, sizeof text);
    g_seen.caption = text;
    dialog.GetDlgItemText(IDC_ABOUT_VERSION, text, sizeof text);
    g_seen.version = text;
    dialog.GetDlgItemText(IDC_ABOUT_TEXT, text, sizeof text);
    g_seen.text = text;
    return IDOK;
}

TEST(AboutBox, ShowsTheProgramsVersionAndTheConfiguredTexts)
{
    TestIniFiles ini;
    ini.WriteUiConfig("[WLan Utility]\nNO_Adapter_TEXT3=Made for testing\n");
    ini.WriteStrings("[PopupMEMU]\nAbout=About KVA\n");
    KvaModalDialogHook previous = KvaSetModalDialogHook(&ReadAboutBox);
    CAboutDlg about;
    EXPECT_EQ(IDOK, about.DoModal());
    // The hook is global, so the former one is restored to keep it from reaching into later tests.
    KvaSetModalDialogHook(previous);

    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    // The expected name is the running program's file name without folder and extension: a path
    // ending in \Sample.exe gives "Sample Version 402.0.5.1001" and a line break.
    std::string name = strrchr(self, '\\') + 1;
    name = name.substr(0, name.rfind('.'));
    EXPECT_EQ("About KVA", g_seen.caption);
    EXPECT_EQ(name + " Version 402.0.5.1001\n", g_seen.version);
    EXPECT_EQ("Made for testing", g_seen.text);
}

// With no texts written to the ini files, the caption and the text must be those of the dialog
// template.
TEST(AboutBox, KeepsTheTemplateTextsWhenNothingIsConfigured)
{
    TestIniFiles ini;
    KvaModalDialogHook previous = KvaSetModalDialogHook(&ReadAboutBox);
    CAboutDlg about;
    about.DoModal();
    KvaSetModalDialogHook(previous);
    EXPECT_EQ("About", g_seen.caption);
    EXPECT_EQ("Copyright (C) Zintrax Semiconductor Corp.", g_seen.text);
}

int g_aboutRuns = 0;

INT_PTR CountAboutBox(CDialog& dialog, KvaModalStage stage)
{
    if (stage != KvaModalStage::Running) return KVA_MODAL_RUN;
    // Counted only in the Running stage, so one box adds one however many stages the hook is
    // called for.
    ++g_aboutRuns;
    return ReadAboutBox(dialog, stage);
}

TEST(AboutBox, TheCommandClosesAnOpenBoxBeforeItRunsItsOwn)
{
    TestIniFiles ini;
    ini.WriteStrings("[PopupMEMU]\nAbout=About KVA\n");
    // Stands in for a box still open from an earlier command: a top-level window of that title.
    HWND earlier = CreateWindowExA(0, "STATIC", "About KVA", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, earlier);
    // A window with another title must survive, which shows that the box to close is picked by its
    // title.
    HWND bystander = CreateWindowExA(0, "STATIC", "Not About", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, bystander);

    // Clears what earlier tests left, so the checks below can only pass on this run's values.
    g_aboutRuns = 0;
    g_seen = AboutSeen{};
    KvaModalDialogHook previous = KvaSetModalDialogHook(&CountAboutBox);
    ShowAboutBox();
    KvaSetModalDialogHook(previous);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);

    // The command must open exactly one box of its own, besides closing the earlier window.
    EXPECT_EQ(1, g_aboutRuns);
    EXPECT_EQ("About KVA", g_seen.caption);
    EXPECT_FALSE(IsWindow(earlier));
    EXPECT_TRUE(IsWindow(bystander));
    DestroyWindow(bystander);
    // Cleans up if the earlier window was not closed, so a failed check leaves no window behind.
    if (IsWindow(earlier)) DestroyWindow(earlier);
}

} // namespace
