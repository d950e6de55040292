#include "skinui/KavloPageProfileDlg.h"

IMPLEMENT_DYNCREATE(CKavloPageProfileDlg, CSkinPage)

void CKavloPageProfileDlg::RefreshList() { m_nItemCount = static_cast<int>(m_rows.size()); }
BYTE g_bDefaultProfileMatched = 0;
