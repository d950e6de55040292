/*
 * Filters what reaches the edit control. Typed characters are tested one at a time, while Ctrl+V
 * and WM_PASTE both end in OnPaste, which keeps only the digits that fit.
 */
#include "HexEdit.h"

#include <string>

#include "classlib/Clipboard.h"
#include "station/HexKeyInput.h"

BEGIN_MESSAGE_MAP(CHexEdit, CEdit)
    ON_WM_CHAR()
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(WM_PASTE, OnPaste)
END_MESSAGE_MAP()

namespace {

constexpr UINT kCtrlV = 0x16;

} // namespace

CHexEdit::CHexEdit() : m_nMaxLength(kDefaultMaxLength) {}

void CHexEdit::OnChar(UINT ch, UINT repeat, UINT flags)
{
    // Ctrl+V pastes through the same filter as WM_PASTE, whichever way the control would
    // have taken the clipboard.
    if (ch == kCtrlV) {
        OnPaste(0, 0);
        return;
    }
    int start = 0;
    int end = 0;
    GetSel(start, end);
    if (!HexEditAcceptsChar(ch, GetWindowTextLength(), start, end, m_nMaxLength)) return;
    CEdit::OnChar(ch, repeat, flags);
}

void CHexEdit::OnRButtonDown(UINT, CPoint) {}

LRESULT CHexEdit::OnPaste(WPARAM, LPARAM)
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    std::string clip;
    ReadClipboardText(m_hWnd, clip);
    // The selected range counts as free room because ReplaceSel overwrites it: a full field of 26
    // with 4 selected takes up to 4 digits.
    const std::string digits = HexDigitsToPaste(clip.c_str(), GetWindowTextLength(), end - start, m_nMaxLength);
    if (!digits.empty()) ReplaceSel(digits.c_str(), TRUE);
    return 0;
}
