#include "MACAddrEdit.h"

#include <cstring>
#include <string>

#include "MacAddressMask.h"
#include "classlib/Clipboard.h"

BEGIN_MESSAGE_MAP(CMACAddrEdit, CEdit)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
END_MESSAGE_MAP()

namespace {

MacEditState ReadState(const CMACAddrEdit& edit)
{
    MacEditState state;
    const int length = edit.GetWindowTextLength();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    edit.GetWindowText(&text[0], length + 1);
    text.resize(std::strlen(text.c_str()));
    state.text = text;
    edit.GetSel(state.start, state.end);
    return state;
}

void WriteState(CMACAddrEdit& edit, const MacEditState& state)
{
    edit.SetWindowText(state.text.c_str());
    edit.SetSel(state.start, state.end);
}

} // namespace

BOOL CMACAddrEdit::IsAcceptedChar(UINT ch) { return IsMacAcceptedChar(ch) ? TRUE : FALSE; }

void CMACAddrEdit::OnChar(UINT ch, UINT, UINT)
{
    const MacEditState state = ReadState(*this);
    constexpr UINT kBackspace = 8;
    if (ch == kBackspace) {
        WriteState(*this, MacBackspace(state));
        return;
    }
    const MacEditState typed = MacTypeChar(state, ch);
    if (typed.text != state.text || typed.start != state.start) WriteState(*this, typed);
}

void CMACAddrEdit::OnKeyDown(UINT key, UINT, UINT)
{
    switch (key) {
    case VK_INSERT:
        return;
    case VK_CONTROL:
        m_bCtrlDown = TRUE;
        break;
    case VK_DELETE:
        SendMessage(WM_CUT);
        return;
    case 'X':
    case 'C':
    case 'V':
        if (m_bCtrlDown) {
            SendMessage(key == 'X' ? WM_CUT : key == 'C' ? WM_COPY : WM_PASTE);
            return;
        }
        break;
    default:
        break;
    }
    Default();
}

void CMACAddrEdit::OnKeyUp(UINT key, UINT, UINT)
{
    if (key == VK_CONTROL) m_bCtrlDown = FALSE;
    Default();
}

void CMACAddrEdit::ClearSelectedText() { WriteState(*this, MacClearSelection(ReadState(*this))); }

BOOL CMACAddrEdit::PasteFromClipboard()
{
    std::string pasted;
    if (!ReadClipboardText(m_hWnd, pasted)) return FALSE;
    WriteState(*this, MacPaste(ReadState(*this), pasted));
    return TRUE;
}

LRESULT CMACAddrEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CUT:
    case WM_CLEAR:
        ClearSelectedText();
        return 0;
    case WM_PASTE:
        PasteFromClipboard();
        return 0;
    default:
        return CEdit::WindowProc(message, wParam, lParam);
    }
}
