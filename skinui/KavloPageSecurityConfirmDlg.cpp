/*
 * Shows what the profile editor holds as a four-line summary and stores it on Save. The values are
 * read from the editor's controls each time the page is shown, so the earlier steps must write
 * their input there before they show this one. Save empties the page history to find the page the
 * wizard was entered from. That page decides whether the done step follows or the profile is
 * stored and linked at once.
 */
#include "skinui/KavloPageSecurityConfirmDlg.h"

#include <vector>

#include "classlib/CDataExchange.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/TabSerialDialog.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/ProfileWizardFlow.h"
#include "skinui/SkinLibrary.h"
#include "station/NetworkProperty.h"

IMPLEMENT_DYNCREATE(CKavloPageSecurityConfirmDlg, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageSecurityConfirmDlg, CSkinPage)
    ON_BN_CLICKED(1013, OnBack)
    ON_BN_CLICKED(1014, OnSave)
    ON_BN_CLICKED(1015, OnExit)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

void CKavloPageSecurityConfirmDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPage::DoDataExchange(dx);
    DDX_Control(dx, 1000, m_stcSsidLabel);
    DDX_Control(dx, 1003, m_stcTypeLabel);
    DDX_Control(dx, 1006, m_stcChannelLabel);
    DDX_Control(dx, 1009, m_stcSecurityLabel);
    DDX_Control(dx, 1002, m_stcSsid);
    DDX_Control(dx, 1005, m_stcType);
    DDX_Control(dx, 1008, m_stcChannel);
    DDX_Control(dx, 1011, m_stcSecurity);
    DDX_Control(dx, 1012, m_stcTitle);
    DDX_Control(dx, 1013, m_btnBack);
    DDX_Control(dx, 1014, m_btnSave);
    DDX_Control(dx, 1015, m_btnExit);
}

void CKavloPageSecurityConfirmDlg::SetupSkin()
{
    const LOGFONTA label = WizardFont("Tahoma", -11, 800);
    for (CTransparentStatic* s : {&m_stcSsidLabel, &m_stcTypeLabel, &m_stcChannelLabel, &m_stcSecurityLabel})
        s->SetFont(0x4F4F4F, &label);
    const LOGFONTA value = WizardFont("Tahoma", -11, 300);
    for (CTransparentStatic* s : {&m_stcSsid, &m_stcType, &m_stcChannel, &m_stcSecurity}) {
        s->SetFont(0x4F4F4F, &value);
        // The values start empty and get their text from FillSummary when the page is shown.
        s->SetText("");
    }
    const LOGFONTA title = WizardFont("Arial", -12, 800);
    m_stcTitle.SetFont(0xFFFFFF, &title);
    m_btnBack.SetBitmaps(1034, 1033, g_hKavloIMG, 0);
    m_btnSave.SetBitmaps(1024, 1023, g_hKavloIMG, 0);
    m_btnExit.SetBitmaps(1036, 1035, g_hKavloIMG, 0);
    m_stcSsidLabel.SetText(g_LangTable.IDS_LAB_NETWORK_NAME);
    m_stcTypeLabel.SetText(g_LangTable.IDS_LAB_NETWORK_TYPE);
    m_stcChannelLabel.SetText(g_LangTable.IDS_LAB_CHANNEL);
    m_stcSecurityLabel.SetText(g_LangTable.IDS_LAB_SECURITY);
    m_stcTitle.SetText(g_LangTable.IDS_LAB_SUMMARY_PAGE);
}

void CKavloPageSecurityConfirmDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    if (show) FillSummary();
}

void CKavloPageSecurityConfirmDlg::FillSummary()
{
    CNetworkProperty* editor = WizardEditor();
    CKavloPageMainUIDlg* main = MainUIDlg();
    // Without an editor or a main dialog the lines keep the text they had.
    if (!editor || !main) return;
    m_stcSsid.SetText(WindowText(editor->m_SsidEdit));
    // The security name is taken from the type page's list, not from the editor. Without that page
    // the line is left as it is.
    if (main->m_pSecurityTypePage) m_stcSecurity.SetText(SelectedComboText(main->m_pSecurityTypePage->m_cmbType));
    const bool adHoc = editor->m_AdHocCheck.GetCheck() == BST_CHECKED;
    m_stcType.SetText(adHoc ? g_LangTable.IDS_VAL_ADHOC : g_LangTable.IDS_VAL_INFRA);
    // The selected channel counts only for an ad hoc profile. Otherwise the automatic text is
    // shown, whatever the editor's list has selected.
    m_stcChannel.SetText(adHoc ? SelectedComboText(editor->m_ChannelCombo) : g_LangTable.IDS_VAL_AUTO);
}

void CKavloPageSecurityConfirmDlg::OnBack() { WizardBack(); }

void CKavloPageSecurityConfirmDlg::OnSave()
{
    CKavloPageMainUIDlg* main = MainUIDlg();
    if (!main || !g_pTabSerial) return;
    // The history goes only once the profile is stored, so that a failed check leaves the
    // wizard where it was. Either way in, the profile is stored here: the done step says it was.
    std::vector<CWnd*> kept;
    while (CWnd* page = g_pTabSerial->PopHistory()) kept.insert(kept.begin(), page);
    // Each popped page goes in at the front, so kept runs from oldest to newest: pages pushed as
    // A, B, C are popped as C, B, A and kept as A, B, C. Its front is the page the wizard started
    // from.
    CWnd* bottom = kept.empty() ? nullptr : kept.front();
    bool stored = true;
    if (bottom && bottom == main->m_pProfilePage) {
        CKavloPageSecuritySetOKDlg* done = main->m_pSecuritySetOKPage;
        // The done page receives the place of the stored profile before it is shown, because its
        // Activate Now links exactly that. A missing done page counts as a failed store.
        stored = done && StoreEditorProfile(done->m_stored);
        if (stored) g_pTabSerial->ShowPage(done);
    } else if (bottom && bottom == main->m_pSiteSurveyPage) {
        stored = SaveAndLinkEditorProfile();
    }
    // Pushing from oldest to newest rebuilds the history in its former order.
    if (!stored)
        for (CWnd* page : kept) g_pTabSerial->PushHistory(page);
}

void CKavloPageSecurityConfirmDlg::OnExit() { WizardExit(); }
