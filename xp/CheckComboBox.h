#pragma once
#include "classlib/Controls.h"

// The profile editor's credential-source combo box: a plain combo box with three operations
// of its own (virtual, after those of CComboBox).
class CCheckComboBox : public CComboBox {
public:
    virtual int GetSelectedIndex() { return GetCurSel(); }
    virtual void SelectIndex(int index) { SetCurSel(index); }
    // Adds the text and, when it was added, gives it the data. Returns its position.
    virtual int AddItem(const char* text, int data)
    {
        const int position = AddString(text);
        if (position >= 0) SetItemData(position, static_cast<DWORD_PTR>(data));
        return position;
    }
};
