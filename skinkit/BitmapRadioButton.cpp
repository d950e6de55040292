/*
 * Draws a button as one of two shared bitmaps and keeps its caption in a separate label window in
 * the parent. Owner-draw is switched on as the window is attached, but nothing is painted until
 * SetBitmaps has found both pictures. That call also makes the label, so SetText and SetFont reach
 * the label only when they come after it.
 */
#include "BitmapRadioButton.h"

#include <cstring>

#include "classlib/CWinApp.h"
#include "skinkit/SharedBitmaps.h"
#include "skinkit/SkinDrawing.h"

void CBitmapRadioButton::PreSubclassWindow()
{
    SetFont(RGB(0, 0, 0), nullptr);
    // Kept before the style changes, so that SetBitmaps can give it back when a picture is
    // missing.
    m_templateType = GetStyle() & BS_TYPEMASK;
    // The button type is a number, not a flag: owner-draw replaces it.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

void CBitmapRadioButton::SetBitmaps(WORD checkedId, WORD uncheckedId, UINT captionId, HMODULE module)
{
    if (!module) module = AfxGetResourceHandle();
    HBITMAP checked = SharedModuleBitmap(module, checkedId);
    HBITMAP unchecked = SharedModuleBitmap(module, uncheckedId);
    if (!checked || !unchecked) {
        // Nothing to draw it with: the template's own look comes back, with no label.
        if (!m_checkedBitmap) ModifyStyle(BS_TYPEMASK, m_templateType);
        return;
    }
    // The pair changes together or not at all: a later call that fails leaves the earlier pictures
    // in use.
    m_checkedBitmap = checked;
    m_uncheckedBitmap = unchecked;

    m_bitmapRect = BitmapRect(m_checkedBitmap);
    // Read before the button shrinks to its picture, because the caption takes the rest of this
    // area. A picture 13 wide in a 100 by 16 button gives a caption from (15, 3) to (100, 16).
    GetClientRect(&m_templateRect);
    m_captionRect = {m_bitmapRect.right + kCaptionGap, kCaptionDrop, m_templateRect.right, m_templateRect.bottom};
    SetWindowPos(nullptr, 0, 0, m_bitmapRect.right, m_bitmapRect.bottom, SWP_NOMOVE | SWP_NOZORDER);
    // The caption is measured from the button's corner, but a child window is placed in its
    // parent's client coordinates.
    RECT inParent = m_captionRect;
    ::MapWindowPoints(m_hWnd, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&inParent), 2);
    if (!m_caption.m_hWnd) m_caption.Create("", WS_CHILD | WS_VISIBLE, inParent, GetParent(), captionId);
}

void CBitmapRadioButton::SetText(const char* text)
{
    m_text = text;
    Invalidate(TRUE);
    if (m_caption.m_hWnd) m_caption.SetText(text);
}

void CBitmapRadioButton::SetFont(COLORREF color, const LOGFONTA* font)
{
    m_captionColor = color;
    LOGFONTA made = {};
    if (font) {
        made = *font;
    } else {
        made.lfHeight = -11;
        made.lfWeight = FW_EXTRABOLD;
        made.lfCharSet = ANSI_CHARSET;
        std::strcpy(made.lfFaceName, "Tahoma");
    }
    HFONT replaced = static_cast<HFONT>(m_captionFont.Detach());
    m_captionFont.CreateFontIndirect(&made);
    if (m_caption.m_hWnd) m_caption.SetFont(color, font);
    // Nothing shows the held font itself; it goes only once its successor exists.
    if (replaced) ::DeleteObject(replaced);
}

void CBitmapRadioButton::SetCheck(int state)
{
    m_checked = state;
    Invalidate(TRUE);
}

void CBitmapRadioButton::SetDrawEnabled(BOOL enabled)
{
    m_drawEnabled = enabled;
    // Enabling only sets the flag; a button hidden earlier is not shown again here.
    if (enabled) return;
    RECT rect;
    GetWindowRect(&rect);
    ShowWindow(SW_HIDE);
    rect.right += kHiddenRepaintWiden;
    HWND parent = ::GetParent(m_hWnd);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    ::InvalidateRect(parent, &rect, TRUE);
}

void CBitmapRadioButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!m_drawEnabled || !m_checkedBitmap || !m_uncheckedBitmap) return;
    // Only 1 counts as checked; any other state, such as 2, shows the unchecked picture.
    HBITMAP picture = m_checked == 1 ? m_checkedBitmap : m_uncheckedBitmap;
    StretchBitmap(item->hDC, 0, 0, m_bitmapRect.right, m_bitmapRect.bottom, picture, 0, 0, m_bitmapRect.right,
                  m_bitmapRect.bottom);
}
