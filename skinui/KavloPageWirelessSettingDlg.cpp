/*
 * Keeps one wizard step in step with the profile editor, whose channel combo box holds the real
 * choice. Showing the page copies the editor's items into the page's own list, and Next writes the
 * selected position back before the security type page opens. Back and Exit write nothing, so a
 * channel picked here but not confirmed is replaced by the editor's items at the next showing.
 */
#include "skinui/KavloPageWirelessSettingDlg.h"

#include "classlib/CDataExchange.h"
#include "classlib/Controls.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/TabSerialDialog.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/ProfileWizardFlow.h"
#include "skinui/SkinLibrary.h"
#include "station/NetworkProperty.h"

IMPLEMENT_DYNCREATE(CKavloPageWirelessSettingDlg, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageWirelessSettingDlg, CSkinPage)
    ON_BN_CLICKED(1007, OnBack)
    ON_BN_CLICKED(1008, OnNext)
    ON_BN_CLICKED(1009, OnExit)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

void CKavloPageWirelessSettingDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPage::DoDataExchange(dx);
    DDX_Control(dx, 1009, m_btnExit);
    DDX_Control(dx, 1007, m_btnBack);
    DDX_Control(dx, 1008, m_btnNext);
    DDX_Control(dx, 1004, m_stcTitle);
    DDX_Control(dx, 1002, m_stcChannelLabel);
    DDX_Control(dx, 1006, m_stcModeLabel);
    DDX_Control(dx, 1000, m_cmbChannel);
    DDX_Control(dx, 1001, m_cmbMode);
}

void CKavloPageWirelessSettingDlg::SetupSkin()
{
    const LOGFONTA label = WizardFont("Tahoma", -11, 800);
    m_stcChannelLabel.SetFont(0x4F4F4F, &label);
    m_stcModeLabel.SetFont(0x4F4F4F, &label);
    const LOGFONTA title = WizardFont("Arial", -12, 800);
    m_stcTitle.SetFont(0xFFFFFF, &title);
    m_btnBack.SetBitmaps(1034, 1033, g_hKavloIMG, 0);
    m_btnNext.SetBitmaps(1031, 1030, g_hKavloIMG, 0);
    m_btnExit.SetBitmaps(1036, 1035, g_hKavloIMG, 0);
    m_stcTitle.SetText(g_LangTable.IDS_LAB_SECURITY_WIRELESS_SETTING);
    m_stcChannelLabel.SetText(g_LangTable.IDS_LAB_CHANNEL);
}

void CKavloPageWirelessSettingDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    if (show) LoadFromEditor();
}

void CKavloPageWirelessSettingDlg::LoadFromEditor()
{
    CNetworkProperty* editor = WizardEditor();
    if (!editor) {
        // Without an editor the list is emptied, so that channels copied at an earlier showing are
        // not offered.
        m_cmbChannel.ResetContent();
        return;
    }
    CopyComboBoxItems(editor->m_ChannelCombo, m_cmbChannel);
}

void CKavloPageWirelessSettingDlg::ApplyToEditor()
{
    // The position is handed over, not the channel text. This holds only while both lists have the
    // same items in the same order, which is what the copy in LoadFromEditor provides.
    if (CNetworkProperty* editor = WizardEditor()) editor->m_ChannelCombo.SetCurSel(m_cmbChannel.GetCurSel());
}

void CKavloPageWirelessSettingDlg::OnBack() { WizardBack(); }

void CKavloPageWirelessSettingDlg::OnNext()
{
    // Stored before the checks below, so the choice reaches the editor even when there is no page
    // to go on to.
    ApplyToEditor();
    CKavloPageMainUIDlg* main = MainUIDlg();
    if (!main || !g_pTabSerial) return;
    g_pTabSerial->PushHistory(this);
    g_pTabSerial->ShowPage(main->m_pSecurityTypePage);
}

void CKavloPageWirelessSettingDlg::OnExit() { WizardExit(); }
