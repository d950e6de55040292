#include "skinui/KavloPageProfileDlg.h"

#include "base/ShellServices.h"
#include "skinui/ProfileWizardFlow.h"
#include "station/WLanProfilePage.h"

IMPLEMENT_DYNCREATE(CKavloPageProfileDlg, CSkinPage)

void CKavloPageProfileDlg::RefreshList() { m_nItemCount = static_cast<int>(m_rows.size()); }

BYTE g_bDefaultProfileMatched = 0;

BEGIN_MESSAGE_MAP(CKavloPageProfileDlg, CSkinPage)
    ON_BN_CLICKED(1014, OnAdd)
END_MESSAGE_MAP()

void CKavloPageProfileDlg::OnAdd()
{
    auto* profiles = dynamic_cast<CWLanProfilePage*>(ClassicPage(kClassicProfilePage));
    if (!profiles) return;
    profiles->OnSetActive();
    profiles->OnAdd();
    EnterProfileWizard(true);
}
