#include "skinui/KavloPageProfileDlg.h"

void CKavloPageProfileDlg::RefreshList() { m_nItemCount = static_cast<int>(m_rows.size()); }
