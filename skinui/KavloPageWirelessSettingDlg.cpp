#include "skinui/KavloPageWirelessSettingDlg.h"

IMPLEMENT_DYNCREATE(CKavloPageWirelessSettingDlg, CSkinPage)
