#include "ShellServicesInstall.h"

#include "MainFrame.h"
#include "ProgressDlg.h"
#include "SharingWorker.h"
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
    g_shellServices.showFrame = [](bool show) {
        if (CMainFrame* frame = GetMainFrame()) frame->ShowFrame(show);
    };
    g_shellServices.onStation = [] {
        if (CMainFrame* frame = GetMainFrame()) frame->OnStation();
    };
    g_shellServices.onAccessPoint = [] {
        if (CMainFrame* frame = GetMainFrame()) frame->OnAccessPoint();
    };
    g_shellServices.startStationSwitch = [] {
        CMainFrame* frame = GetMainFrame();
        return frame ? frame->StartStationSwitch() : FALSE;
    };
    g_shellServices.startAccessPointSwitch = [] {
        CMainFrame* frame = GetMainFrame();
        return frame ? frame->StartApSwitch() : FALSE;
    };
    g_shellServices.startMeshSwitch = [] {
        CMainFrame* frame = GetMainFrame();
        return frame ? frame->StartMeshSwitch() : FALSE;
    };
    g_shellServices.startSetPublicNicThread = [](const char* publicName) { StartSetPublicNicThread(publicName); };
    InstallSkinShellServices();
    InstallWizardShellServices();
}
