/*
 * Gives the skin lists a header of push buttons with a bitmap, columns the user cannot resize and
 * a font that follows the UI language. SetHeaderBitmap hands the bitmap to m_header, subclasses
 * the list's header and marks its items owner-drawn; from then on DrawItem paints the items and
 * WindowProc adds the strip beside them. PreSubclassWindow sets the font as the list is attached.
 * KeepColumnShares stores the shares from which FitColumnsToShares works out the widths at every
 * WM_SIZE.
 */
#include "ImageQuickList.h"

#include "base/Edition.h"
#include "classlib/CWinApp.h"
#include "classlib/ListRowRoom.h"
#include "classlib/ResourceBitmap.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/SkinDrawing.h"
#include "skinkit/SkinListSetup.h"
#include "skinkit/UiLanguage.h"

IMPLEMENT_DYNAMIC(CImageQuickList, CQuickList)

BEGIN_MESSAGE_MAP(CImageQuickList, CQuickList)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CHeaderCtrlEx::~CHeaderCtrlEx() { SetBitmap(nullptr); }

void CHeaderCtrlEx::SetBitmap(HBITMAP bitmap)
{
    // Setting the same handle again must not delete the bitmap that stays in use.
    if (m_hBitmap && m_hBitmap != bitmap) ::DeleteObject(m_hBitmap);
    m_hBitmap = bitmap;
}

// For an item 100 wide and 20 high, a 12 x 12 bitmap has 8 pixels of spare height: it goes to x =
// 100 - 12 - 2 = 86 and y = 4.
CPoint CHeaderCtrlEx::BitmapPlace(const RECT& item, int width, int height)
{
    const int itemHeight = item.bottom - item.top;
    if (height < itemHeight)
        return CPoint(item.right - width - (itemHeight - height) / 4, item.top + (itemHeight - height) / 2);
    return CPoint(item.right - width - 2, item.top + 1);
}

void CHeaderCtrlEx::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!m_hBitmap) return; // the owner-drawn items stay blank
    char caption[256] = {};
    HDITEMA info = {};
    info.mask = HDI_TEXT;
    info.pszText = caption;
    info.cchTextMax = sizeof caption;
    GetItem(static_cast<int>(item->itemID), &info);

    RECT rect = item->rcItem;
    ::DrawFrameControl(item->hDC, &rect, DFC_BUTTON, DFCS_BUTTONPUSH);
    rect = item->rcItem;
    ::DrawTextA(item->hDC, caption, -1, &rect, DT_CENTER);

    // itemID is the column's index, not its place on screen, so the first column stays without a
    // bitmap wherever it is shown.
    if (item->itemID == 0) return;
    BITMAP bitmap = {};
    if (!::GetObjectA(m_hBitmap, sizeof bitmap, &bitmap)) return;
    const CPoint place = BitmapPlace(item->rcItem, bitmap.bmWidth, bitmap.bmHeight);
    ::DrawStateA(item->hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(m_hBitmap), 0, place.x, place.y, bitmap.bmWidth,
                 bitmap.bmHeight, DST_BITMAP);
}

LRESULT CHeaderCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The header paints first; the strip drawn before it would be painted over.
    const LRESULT result = CHeaderCtrl::WindowProc(message, wParam, lParam);
    if (!m_hBitmap) return result; // the header keeps its own look
    if (message == WM_PRINTCLIENT) {
        PaintRest(reinterpret_cast<HDC>(wParam));
    } else if (message == WM_PAINT) {
        // The base class has already finished its own painting of WM_PAINT, so the strip needs a
        // DC of its own.
        HDC dc = ::GetDC(m_hWnd);
        PaintRest(dc);
        ::ReleaseDC(m_hWnd, dc);
    }
    return result;
}

void CHeaderCtrlEx::PaintRest(HDC dc)
{
    const int count = GetItemCount();
    if (count <= 0 || !dc) return;
    // The columns may stand in another order than their indices, so the rightmost one is asked for
    // by its position.
    const int last = static_cast<int>(SendMessage(HDM_ORDERTOINDEX, static_cast<WPARAM>(count - 1)));
    RECT item = {}, rest = {};
    if (!GetItemRect(last, &item)) return;
    GetClientRect(&rest);
    rest.left = item.right;
    if (rest.left >= rest.right) return;
    ::DrawFrameControl(dc, &rest, DFC_BUTTON, DFCS_BUTTONPUSH);
}

void CImageQuickList::PreSubclassWindow()
{
    int charSet = UiLanguageCharSet(g_LangTable.IDS_UI_LANGUAGE);
    // The XP edition's lists know no Traditional Chinese font.
    if (kXpEdition && charSet == kUiLanguageTChineseCharSet) charSet = kUiLanguageNoCharSet;
    if (charSet != kUiLanguageNoCharSet) {
        LOGFONTA font = {};
        HFONT current = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        // WM_GETFONT answers null when no font was set, and a description is still needed to start
        // from.
        if (!current) current = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
        ::GetObjectA(current, sizeof font, &font);
        // Height, weight and face name stay those of the present font; only the character set
        // asked for changes.
        font.lfCharSet = static_cast<BYTE>(charSet);
        ReplaceControlFont(*this, m_font, font);
    }
    CQuickList::PreSubclassWindow();
}

// Add the columns before the first call, since only those present then are marked owner-drawn.
// Without a header the bitmap is kept and the answer is still TRUE.
BOOL CImageQuickList::SetHeaderBitmap(WORD bitmapId)
{
    HINSTANCE resources = AfxGetResourceHandle();
    if (!resources) return FALSE;
    m_header.SetBitmap(KvaLoadResourceBitmap(resources, MAKEINTRESOURCEA(bitmapId)));
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (!header) return TRUE;
    if (m_header.m_hWnd) return TRUE; // already taken over: only the bitmap changes
    m_header.SubclassWindow(header);
    const int columns = m_header.GetItemCount();
    for (int column = 0; column < columns; ++column) {
        HDITEMA item = {};
        item.mask = HDI_FORMAT;
        // The format is read before it is written, so that the column keeps its alignment and
        // other flags.
        m_header.GetItem(column, &item);
        item.fmt |= HDF_OWNERDRAW;
        m_header.SetItem(column, &item);
    }
    return TRUE;
}

// The header sends its notifications to the list, its parent. Both the ANSI and the wide codes are
// caught, as either may arrive, and returning TRUE keeps them from the base class.
BOOL CImageQuickList::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (notice && header && notice->hwndFrom == header) {
        switch (notice->code) {
        case HDN_BEGINTRACKA:
        case HDN_BEGINTRACKW:
        case HDN_DIVIDERDBLCLICKA:
        case HDN_DIVIDERDBLCLICKW:
            // The user does not resize the columns.
            *result = 1;
            return TRUE;
        default:
            break;
        }
    }
    return CQuickList::OnNotify(wParam, lParam, result);
}

// Only stores the shares; the widths change at the next FitColumnsToShares.
void CImageQuickList::KeepColumnShares(const std::vector<double>& shares) { m_columnShares = shares; }

void CImageQuickList::FitColumnsToShares()
{
    if (m_columnShares.empty() || !m_hWnd) return;
    const std::vector<int> widths = SkinListColumnWidths(ListRowRoom(m_hWnd), m_columnShares);
    // Widths that already fit are left alone: setting one can show or hide a scroll bar and so
    // bring another WM_SIZE.
    for (size_t i = 0; i < widths.size(); ++i)
        if (GetColumnWidth(static_cast<int>(i)) != widths[i]) SetColumnWidth(static_cast<int>(i), widths[i]);
}

void CImageQuickList::OnSize(UINT, int, int)
{
    // The list handles its new size first, so that the room for the rows is measured afterwards.
    Default();
    FitColumnsToShares();
}

void CImageQuickList::ShowRowCount(size_t count)
{
    SendMessage(LVM_SETITEMCOUNT, count, 0);
    const int top = static_cast<int>(SendMessage(LVM_GETTOPINDEX));
    const int perPage = static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE));
    // The count per page covers whole rows only, and the range includes its last row: with top 10
    // and 8 per page, rows 10 to 18 are redrawn, the last being the one partly in view.
    SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(top), static_cast<LPARAM>(top + perPage));
}
