/*
 * Builds the page chain for the chosen method and holds the data the pages pass to each other. The
 * constructor calls AddPages, which creates the pages; OnInitDialog sets the first buttons, and
 * OnWizBack and OnWizNext set them again on each move. DestroyWindow stops the pages' threads
 * before it reads the adapter's network and, if that is a set-up network, restores the normal
 * link. The destructor deletes the pages.
 */
#include "EzConfigWizard.h"

#include <cstring>

#include "base/TraceLog.h"
#include "classlib/CWinApp.h"
#include "classlib/MessageBox.h"
#include "sim/include/ZxlLib.h"
#include "wizards/EzConfigIds.h"
#include "wizards/EzConfigLinkBack.h"
#include "wizards/EzConfigWizardProgress.h"
#include "wizards/EzConfigWizardQA.h"
#include "wizards/EzConfigWizardSelectAP.h"

CString LoadEzSetupSsid(UINT id)
{
    // Stays an empty string if the resource cannot be loaded.
    char text[64] = {};
    ::LoadStringA(AfxGetResourceHandle(), id, text, sizeof text);
    return text;
}

BEGIN_MESSAGE_MAP(CEzConfigWizard, CPropertySheet)
    ON_COMMAND(ID_WIZBACK, OnWizBack)
    ON_COMMAND(ID_WIZNEXT, OnWizNext)
END_MESSAGE_MAP()

CEzConfigWizard::CEzConfigWizard(int type, LPCSTR caption, CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, parent, firstPage), m_nType(type)
{
    AddPages(type);
}

CEzConfigWizard::~CEzConfigWizard()
{
    // The window must go before the page objects it uses. The qualified call runs the base
    // version, so the link check of this class's DestroyWindow does not run here.
    if (m_hWnd) CPropertySheet::DestroyWindow();
    for (CPropertyPage* page : m_Pages) delete page;
    SecureZeroMemory(m_Digest, sizeof m_Digest);
}

void CEzConfigWizard::AddPages(int type)
{
    std::memset(m_Bssid, 0, sizeof m_Bssid);
    m_byChannel = 0;
    m_nMode = type;
    if (type == kEzWizardPushButton) {
        m_strSsid = LoadEzSetupSsid(IDS_EZCONFIG_PUSH_BUTTON_SSID);
        m_strSsid.MakeUpper();
        m_Pages.push_back(new CEzConfigWizardSelectAP);
        m_Pages.push_back(new CEzConfigWizardProgress);
    } else if (type == kEzWizardQuestionAnswer) {
        m_Pages.push_back(new CEzConfigWizardQA);
        m_Pages.push_back(new CEzConfigWizardSelectAP);
        m_Pages.push_back(new CEzConfigWizardProgress);
    } else {
        AfxMessageBox("Not yet implement!\n");
    }
    // The order in m_Pages is the order in which Next walks through them; m_Pages keeps ownership.
    for (CPropertyPage* page : m_Pages) AddPage(page);
    SetWizardMode();
}

BOOL CEzConfigWizard::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    SetWizardButtons(GetPageCount() <= 1 ? PSWIZB_FINISH : PSWIZB_NEXT);
    // The push-button wizard starts with the scan: nothing to press until it has found one.
    if (m_nType == kEzWizardPushButton) SetWizardButtons(0);
    return TRUE;
}

void CEzConfigWizard::OnWizBack()
{
    // Read before Default moves the sheet, so this is the index of the page being left: Back from
    // page 2 shows Back and Next, Back from page 1 only Next.
    SetWizardButtons(GetActiveIndex() > 1 ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_NEXT);
    Default();
}

void CEzConfigWizard::OnWizNext()
{
    SetWizardButtons(GetActiveIndex() >= 1 ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_NEXT);
    Default();
}

BOOL CEzConfigWizard::DestroyWindow()
{
    // No worker may program the adapter after the normal link is back.
    for (CPropertyPage* page : m_Pages) {
        if (auto* progress = dynamic_cast<CEzConfigWizardProgress*>(page)) progress->StopWorkers();
        if (auto* selection = dynamic_cast<CEzConfigWizardSelectAP*>(page)) selection->StopScan();
    }
    char current[40] = {};
    ZX_GetSSID(current);
    current[sizeof current - 1] = '\0';
    // With an empty name the strncmp below would compare zero characters and match any network,
    // hence the IsEmpty test.
    const CString setupName = LoadEzSetupSsid(IDS_EZCONFIG_PUSH_BUTTON_SSID);
    // The two question-answer names begin with the push-button name.
    if (!setupName.IsEmpty() && std::strncmp(current, setupName, static_cast<size_t>(setupName.GetLength())) == 0) {
        DbgLogValue("VureDerodu wizard ends on the set-up network", current);
        EzDisassociateIfLinked();
        EzLinkDefaultOrAny();
    }
    return CPropertySheet::DestroyWindow();
}
