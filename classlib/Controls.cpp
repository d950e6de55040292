/*
 * Reads item texts and address fields out of controls into the caller's variables. Text is fetched
 * in two steps, length and then copy, and the combo box helpers build on that.
 */
#include "Controls.h"

void CComboBox::GetLBText(int index, CString& text) const
{
    int length = GetLBTextLen(index);
    if (length == CB_ERR) {
        text.Empty();
        return;
    }
    // The message takes no buffer size, so the buffer must be sized from the length asked for
    // above.
    SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.GetBufferSetLength(length)));
    text.ReleaseBuffer();
}

std::vector<CString> ComboBoxItems(const CComboBox& combo)
{
    std::vector<CString> items;
    const int count = combo.GetCount();
    for (int i = 0; i < count; ++i) {
        items.emplace_back();
        combo.GetLBText(i, items.back());
    }
    return items;
}

void CopyComboBoxItems(const CComboBox& from, CComboBox& to)
{
    to.ResetContent();
    for (const CString& item : ComboBoxItems(from)) to.AddString(item);
    // Without a selection this passes on CB_ERR (-1), which clears the selection in `to`.
    to.SetCurSel(from.GetCurSel());
}

void CListBox::GetText(int index, CString& text) const
{
    int length = GetTextLen(index);
    if (length == LB_ERR) {
        text.Empty();
        return;
    }
    SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.GetBufferSetLength(length)));
    text.ReleaseBuffer();
}

int CIPAddressCtrl::GetAddress(BYTE& f0, BYTE& f1, BYTE& f2, BYTE& f3) const
{
    DWORD address = 0;
    int fields = GetAddress(address);
    f0 = static_cast<BYTE>(FIRST_IPADDRESS(address));
    f1 = static_cast<BYTE>(SECOND_IPADDRESS(address));
    f2 = static_cast<BYTE>(THIRD_IPADDRESS(address));
    f3 = static_cast<BYTE>(FOURTH_IPADDRESS(address));
    return fields;
}
