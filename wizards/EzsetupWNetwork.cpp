#include "wizards/EzsetupWNetwork.h"

#include <cstring>

#include "base/ShellServices.h"
#include "classlib/CWinThread.h"
#include "station/SiteSurveyThread.h"

namespace {

// The network page that exists now; the slot answers only for it.
EzsetupWNetwork* g_pNetworkPage = nullptr;

bool ScanTargetOf(void* page, EzNetworkScanTarget* target)
{
    if (!page || page != g_pNetworkPage || !target) return false;
    EzsetupWNetwork* network = g_pNetworkPage;
    target->records = network->m_SurveyRecords;
    target->list = network->m_pNetworkList ? network->m_pNetworkList->m_hWnd : nullptr;
    target->kindFilter = network->m_nNetworkKind;
    target->dialog = network->m_hWnd;
    return true;
}

} // namespace

EzsetupWNetwork::EzsetupWNetwork()
{
    std::memset(m_SurveyRecords, 0, sizeof m_SurveyRecords);
    g_pNetworkPage = this;
}

EzsetupWNetwork::~EzsetupWNetwork()
{
    if (g_pNetworkPage == this) g_pNetworkPage = nullptr;
}

bool EzsetupWNetwork::OnRefresh()
{
    for (int id : {kEzButtonRescan, kEzButtonBack, kEzButtonNext, kEzButtonRefresh, kEzButtonCancel})
        if (HWND button = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(button, FALSE);
    return AfxBeginThread(EzSurveyThread, this) != nullptr;
}

void InstallWizardShellServices() { g_shellServices.ezNetworkScanTarget = ScanTargetOf; }
