#pragma once
#include <windows.h>

#include "classlib/Controls.h"

// The WEP key edit of the profile editor: hexadecimal digits only, at most m_nMaxLength of
// them, while control keys keep working. Typed characters and pasted text are filtered;
// text the program sets (SetWindowText) is not. The right button does nothing, so the
// context menu's Paste cannot slip unfiltered text in.
class CHexEdit : public CEdit {
public:
    CHexEdit();

    // A 104-bit WEP key in hexadecimal.
    enum { kDefaultMaxLength = 26 };
    int m_nMaxLength;

    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnRButtonDown(UINT flags, CPoint point);
    // Inserts the hexadecimal digits of the clipboard text in place of the selection.
    LRESULT OnPaste(WPARAM, LPARAM);

protected:
    DECLARE_MESSAGE_MAP()
};
