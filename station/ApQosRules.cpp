/*
 * Turns hexadecimal character pairs into bytes and ties a dialog's APSD box to its QoS box.
 */
#include "ApQosRules.h"

#include "classlib/CWnd.h"

namespace {
int HexCharValue(char c)
{
    // Without the cast, a character above 0x7F could be negative and count as a digit.
    const int code = static_cast<unsigned char>(c);
    return code >= 'A' ? code - 55 : code - 48;
}
} // namespace

BYTE HexPairToByte(char high, char low)
{
    return static_cast<BYTE>((HexCharValue(high) * 16 + HexCharValue(low)) & 0xFF);
}

void OnQosEnable(CWnd* dialog)
{
    if (dialog == nullptr || dialog->m_hWnd == nullptr) return;
    const HWND apsd = ::GetDlgItem(dialog->m_hWnd, IDC_WMM_APSD_ENABLE);
    if (apsd == nullptr) return;
    ::EnableWindow(apsd, dialog->IsDlgButtonChecked(IDC_WMM_QOS_ENABLE) == BST_CHECKED);
}
