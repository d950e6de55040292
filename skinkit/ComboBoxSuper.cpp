/*
 * Paints the rows of an owner-drawn combo box from the list text and an optional heap record held
 * as item data, and frees that record when its row is deleted. Painting borrows the device context
 * it is given, so colours, font and pen are put back before it returns. The derived box picks a
 * font for the UI language and measures its entries again whenever the list opens, so that the
 * list fits the longest one.
 */
#include "ComboBoxSuper.h"

#include "base/Edition.h"
#include "classlib/CDC.h"
#include "skinkit/LanguageFont.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/UiLanguage.h"

IMPLEMENT_DYNAMIC(CComboBoxSuper, CComboBox)

BEGIN_MESSAGE_MAP(CComboBoxSuper, CComboBox)
    ON_WM_DELETEITEM_REFLECT()
END_MESSAGE_MAP()

CComboBoxSuper::CComboBoxSuper() : m_columnWidths(kColumnCount, kColumnWidth) {}

// Reached by reflection: Windows sends WM_DELETEITEM to the parent, and the message map handles it
// in the control itself.
void CComboBoxSuper::DeleteItem(LPDELETEITEMSTRUCT item)
{
    // 0 means an item without a record, and CB_ERR is the error value of the item-data query;
    // neither is a pointer to free.
    if (!item || item->itemData == 0 || item->itemData == static_cast<ULONG_PTR>(CB_ERR)) return;
    // Any other item data must be a ComboItemData made with new, since it is deleted as one.
    delete reinterpret_cast<ComboItemData*>(item->itemData);
    // The item is going away; nothing may read the freed record through it any more.
    if (item->itemID != static_cast<UINT>(-1)) SetItemData(static_cast<int>(item->itemID), 0);
}

void CComboBoxSuper::DrawItem(LPDRAWITEMSTRUCT item)
{
    const int count = GetCount();
    // Windows passes -1 when there is no item to draw, as in an empty box, and GetLBText needs an
    // existing index. Such a call leaves even the background unpainted.
    if (count <= 0 || item->itemID == static_cast<UINT>(-1) || static_cast<int>(item->itemID) >= count) return;
    const int index = static_cast<int>(item->itemID);
    const ComboItemData* data = item->itemData ? reinterpret_cast<const ComboItemData*>(item->itemData) : nullptr;
    CString text;
    GetLBText(index, text);

    HDC dc = item->hDC;
    const COLORREF savedText = ::GetTextColor(dc);
    const COLORREF savedBack = ::GetBkColor(dc);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    if (selected) {
        ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
        ::SetBkColor(dc, ::GetSysColor(COLOR_HIGHLIGHT));
        HBRUSH highlight = ::CreateSolidBrush(::GetSysColor(COLOR_HIGHLIGHT));
        ::FillRect(dc, &item->rcItem, highlight);
        ::DeleteObject(highlight);
    } else {
        HBRUSH back = ::CreateSolidBrush(savedBack);
        ::FillRect(dc, &item->rcItem, back);
        ::DeleteObject(back);
    }

    RECT content = item->rcItem;
    content.left += 1;
    content.right -= 1;
    const bool images = m_showImages && m_imageList && m_imageList->m_hImageList;
    if (images && data && data->image != -1)
        ImageList_Draw(m_imageList->m_hImageList, data->image, dc, content.left, content.top, ILD_NORMAL);
    if (images) {
        // Texts line up whether or not this item has an icon.
        int width = 0, height = 0;
        ImageList_GetIconSize(m_imageList->m_hImageList, &width, &height);
        content.left += width;
    }

    HFONT bold = nullptr;
    HGDIOBJ previousFont = nullptr;
    if (data && data->bold) {
        // The bold font is derived from the one already selected, so face and height match the
        // other rows.
        LOGFONTA font = {};
        ::GetObjectA(::GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
        font.lfWeight = FW_BOLD;
        bold = ::CreateFontIndirectA(&font);
        previousFont = ::SelectObject(dc, bold);
    }
    // A selected row takes the record's colour only if it is not 0. Black, the record's default,
    // therefore leaves the system's highlight text colour in place.
    if (data && (!selected || data->textColor != 0)) ::SetTextColor(dc, data->textColor);

    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
    if (m_columnWidths.size() > 1) {
        HPEN separator = ::CreatePen(PS_SOLID, 0, kSeparatorColor);
        HGDIOBJ previousPen = ::SelectObject(dc, separator);
        int x = 0;
        const size_t last = m_columnWidths.size() - 1;
        for (size_t i = 0; i < m_columnWidths.size(); ++i) {
            const int width = m_columnWidths[i];
            if (i != last) {
                ::MoveToEx(dc, content.left + x + width, content.top, nullptr);
                ::LineTo(dc, content.left + x + width, content.bottom);
            }
            // A cell starts one pixel right of the separator before it. With content.left at 1 and
            // widths of 50, column 0 spans 2 to 51 and column 1 spans 52 to 101; the last column
            // runs to the right edge whatever its width.
            RECT cell = {content.left + x + 1, content.top, i == last ? content.right : content.left + x + width,
                         content.bottom};
            x += width;
            if (i == 0) {
                ::DrawTextA(dc, text, text.GetLength(), &cell, format);
            } else if (data) {
                // Looked up with find because the record is const and a column without text simply
                // stays blank.
                auto found = data->columnTexts.find(static_cast<int>(i));
                if (found != data->columnTexts.end())
                    ::DrawTextA(dc, found->second, found->second.GetLength(), &cell, format);
            }
        }
        ::SelectObject(dc, previousPen);
        ::DeleteObject(separator);
    } else {
        ::DrawTextA(dc, text, text.GetLength(), &content, format);
    }

    // A GDI object must not be deleted while it is selected, so the previous font goes back first.
    if (bold) {
        ::SelectObject(dc, previousFont);
        ::DeleteObject(bold);
    }
    ::SetTextColor(dc, savedText);
    ::SetBkColor(dc, savedBack);
}

IMPLEMENT_DYNAMIC(CRussianFontComboBox, CComboBoxSuper)

BEGIN_MESSAGE_MAP(CRussianFontComboBox, CComboBoxSuper)
    ON_CONTROL_REFLECT(CBN_DROPDOWN, OnDropDown)
END_MESSAGE_MAP()

void CRussianFontComboBox::PreSubclassWindow()
{
    // The XP edition takes the language file's own character set for its Russian lists.
    ApplyRussianFont(*this, m_languageFont, kXpEdition ? g_LangTable.m_byCharSet : BYTE(kUiLanguageRussianCharSet));
}

// The notification comes just before the list appears, so entries added since the last opening are
// measured too.
void CRussianFontComboBox::OnDropDown() { AdjustDropWidth(); }

void CRussianFontComboBox::AdjustDropWidth()
{
    const int count = GetCount();
    int widest = 0;
    CClientDC dc(this);
    // A new device context does not carry the control's font, and measuring with another font
    // would give wrong widths. The saved state takes that font out again before the context is
    // released.
    const int saved = dc.SaveDC();
    ::SelectObject(dc.m_hDC, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    const int scrollBar = ::GetSystemMetrics(SM_CXVSCROLL);
    for (int i = 0; i < count; ++i) {
        CString text;
        GetLBText(i, text);
        SIZE size = {};
        ::GetTextExtentPoint32A(dc.m_hDC, text, text.GetLength(), &size);
        // Room for the scroll bar is added even if the list needs none. A longest text of 120, a
        // scroll bar of 17 and a "0" of 6 pixels make 143.
        if (size.cx + scrollBar > widest) widest = size.cx + scrollBar;
    }
    SIZE zero = {};
    ::GetTextExtentPoint32A(dc.m_hDC, "0", 1, &zero);
    widest += zero.cx;
    dc.RestoreDC(saved);
    // This is a minimum width: Windows keeps the list at least as wide as the box, so an empty
    // list does not shrink to one digit.
    SendMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest));
}
