#include "WindowPlacement.h"

#include "classlib/Controls.h"

void SelectComboItemByText(CComboBox* combo, const CString& text)
{
    if (!combo) return;
    const int count = combo->GetCount();
    CString item;
    for (int i = 0; i < count; ++i) {
        combo->GetLBText(i, item);
        if (item == text) {
            combo->SetCurSel(i);
            return;
        }
    }
}

void SelectComboItemBySz(CComboBox* combo, const char* text) { SelectComboItemByText(combo, CString(text)); }

void CenterWindowOver(HWND window, HWND reference)
{
    RECT moved = {}, over = {};
    ::GetWindowRect(window, &moved);
    ::GetWindowRect(reference, &over);
    // Integer division truncates toward zero, also for a window wider than the reference.
    const int x = over.left + ((over.right - over.left) - (moved.right - moved.left)) / 2;
    const int y = over.top + ((over.bottom - over.top) - (moved.bottom - moved.top)) / 2;
    ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

BOOL CenterWindowWithFactor(HWND window, HWND reference, double factor)
{
    RECT moved = {}, over = {};
    ::GetWindowRect(window, &moved);
    ::GetWindowRect(reference, &over);
    const int x = over.left + ((over.right - over.left) - (moved.right - moved.left)) / 2;
    const int freeHalf = ((over.bottom - over.top) - (moved.bottom - moved.top)) / 2;
    const int y = static_cast<int>(over.top + freeHalf * factor);
    return ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
