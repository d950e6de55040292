#include "skinui/KavloPageWpsLinkStatusDlg.h"

#include "sim/include/ZxlLib.h"

IMPLEMENT_DYNCREATE(CKavloPageWpsLinkStatusDlg, CSkinPage)

void CKavloPageWpsLinkStatusDlg::OnHardwarePushButton()
{
    if (!ZX_Get_HW_PBCStatus() || m_bPushButtonArmed) return;
    ZX_Set_HW_PBCStatus();
    m_bPushButtonArmed = 1;
}
