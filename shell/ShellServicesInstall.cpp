#include "ShellServicesInstall.h"

#include "MainFrame.h"
#include "ProgressDlg.h"
#include "base/PropertyView.h"
#include "base/ShellServices.h"
#include "skinui/NetworkForProfileSecurity.h"
#include "wizards/EzsetupWNetwork.h"

void InstallShellServices()
{
    g_shellServices.adapterRemoved = [] {
        if (CMainFrame* frame = GetMainFrame()) frame->OnAdapterRemoved();
    };
    g_shellServices.loadUIConfig = [] {
        if (CMainFrame* frame = GetMainFrame()) frame->LoadUIConfig();
    };
    g_shellServices.showProgress = [](const char* caption, const char* text, int count) {
        ShowProgress(caption, text, count);
    };
    g_shellServices.hideProgress = [] { HideProgress(); };
    g_shellServices.selectSetViewTab = [](int view, int tab) {
        CMainFrame* frame = GetMainFrame();
        if (auto* setView = frame ? dynamic_cast<CPropertyView*>(frame->GetView(view)) : nullptr)
            setView->SetActivePage(tab);
    };
    InstallSkinShellServices();
    InstallWizardShellServices();
}
