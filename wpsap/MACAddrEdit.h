#pragma once
#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/MessageMap.h"

// An edit for one MAC address typed as six hexadecimal pairs separated by colons. It
// over-types on a fixed mask (wpsap/MacAddressMask.h): typed, deleted and pasted characters
// land on mask positions, the separators are filled in, only hexadecimal digits reach the
// digit positions. Cut and Delete clear instead of taking the text to the clipboard; Copy is
// the edit's own.
class CMACAddrEdit : public CEdit {
public:
    CMACAddrEdit() = default;
    ~CMACAddrEdit() override = default;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);

    static BOOL IsAcceptedChar(UINT ch);
    void ClearSelectedText();
    BOOL PasteFromClipboard();

protected:
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bCtrlDown = FALSE;
};
