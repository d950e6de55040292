#pragma once
#include <windows.h>

#include <vector>

#include "classlib/Gdi.h"
#include "classlib/HeaderCtrl.h"
#include "skinkit/QuickList.h"

// The header of the skin lists: every caption drawn as a push button, with a small bitmap at
// its right (none on the first column).
class CHeaderCtrlEx : public CHeaderCtrl {
public:
    ~CHeaderCtrlEx() override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    // Takes the bitmap (owned; the previous one is deleted).
    void SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const { return m_hBitmap; }
    // Where a bitmap of `width` x `height` goes in an item: centred in height and kept off the
    // right edge by a quarter of the spare height, or one pixel from the top and two from the
    // right when it is no lower than the item.
    static CPoint BitmapPlace(const RECT& item, int width, int height);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The strip right of the last item, drawn as an empty push button like the items: the
    // header itself paints it with the visual style's header background (white in Wine's
    // default theme), which the classic owner-drawn items do not share.
    void PaintRest(HDC dc);

    HBITMAP m_hBitmap = nullptr;
};

// The list control of the skin pages: the virtual list with the bitmap header, no column
// resizing by the user, and the font's character set following the UI language.
class CImageQuickList : public CQuickList {
    DECLARE_DYNAMIC(CImageQuickList)

    // Loads the bitmap from the current resource module, takes over the header and makes the
    // columns present owner-drawn. FALSE without a resource module. A second call only
    // replaces the bitmap.
    BOOL SetHeaderBitmap(WORD bitmapId);
    CHeaderCtrlEx& GetHeader() { return m_header; }
    // The font the layout replay made for this control; it lives as long as the control's object.
    CFont& DpiFont() { return m_dpiFont; }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // The number of rows the parent holds; the rows in view are drawn again from it.
    void ShowRowCount(size_t count);
    // Each column's share of the rows' room (ListRowRoom), kept whenever the list is resized:
    // a stored layout replayed over the page moves and sizes the list after its set-up.
    void KeepColumnShares(const std::vector<double>& shares);
    void FitColumnsToShares();

protected:
    void PreSubclassWindow() override;
    afx_msg void OnSize(UINT type, int cx, int cy);

    CHeaderCtrlEx m_header;
    CFont m_font;
    CFont m_dpiFont;
    std::vector<double> m_columnShares;

    DECLARE_MESSAGE_MAP()
};
