/*
 * Lets one check box enable or disable another, and tolerates dialogs lacking the latter.
 */
#include "station/QosEnableRule.h"

#include "station/AdvancedPageIds.h"

void OnQosEnable(HWND dialog)
{
    if (HWND apsd = ::GetDlgItem(dialog, IDC_ADV_APSD_ENABLE))
        ::EnableWindow(apsd, ::IsDlgButtonChecked(dialog, IDC_ADV_QOS_ENABLE) == BST_CHECKED);
}
