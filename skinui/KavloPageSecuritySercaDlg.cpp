/*
 * Binds the controls of a server-certificate page, sets its fonts and hands its buttons to shared
 * wizard helpers. It neither reads nor writes the profile editor, and CheckInput accepts
 * everything, so Next goes straight on to UnreachedStepNext.
 */
#include "skinui/KavloPageSecuritySercaDlg.h"

#include "classlib/CDataExchange.h"
#include "skinui/KavloPageSecurityTtlsDlg.h"
#include "skinui/ProfileWizardFlow.h"

IMPLEMENT_DYNCREATE(CKavloPageSecuritySercaDlg, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageSecuritySercaDlg, CSkinPage)
    ON_BN_CLICKED(1002, OnBack)
    ON_BN_CLICKED(1003, OnNext)
    ON_BN_CLICKED(1004, OnExit)
END_MESSAGE_MAP()

void CKavloPageSecuritySercaDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPage::DoDataExchange(dx);
    DDX_Control(dx, 1000, m_cmbIssuer);
    DDX_Control(dx, 1002, m_btnBack);
    DDX_Control(dx, 1003, m_btnNext);
    DDX_Control(dx, 1004, m_btnExit);
    DDX_Control(dx, 1005, m_stcTitle);
    DDX_Control(dx, 1006, m_stcIssuer);
    DDX_Control(dx, 1007, m_stcServerName);
    DDX_Control(dx, 1008, m_editServerName);
}

void CKavloPageSecuritySercaDlg::SetupSkin()
{
    // Only fonts are set. The captions come from the dialog template, and the buttons are plain
    // CButton controls that take no skin bitmaps.
    const LOGFONTA title = WizardFont("Arial", -12, 800);
    m_stcTitle.SetFont(0xFFFFFF, &title);
    const LOGFONTA label = WizardFont("Tahoma", -11, 800);
    m_stcIssuer.SetFont(0x4F4F4F, &label);
    m_stcServerName.SetFont(0x4F4F4F, &label);
}

void CKavloPageSecuritySercaDlg::OnBack() { WizardBack(); }

void CKavloPageSecuritySercaDlg::OnNext()
{
    if (CheckInput()) UnreachedStepNext(this);
}

void CKavloPageSecuritySercaDlg::OnExit() { UnreachedStepExit(); }
