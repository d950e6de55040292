#pragma once
#include <windows.h>

#include "CView.h"
#include "Controls.h"

// A view larger than its window: it keeps a total size (in pixels; MM_TEXT is the only
// mapping mode) and shows scroll bars while the window is smaller. Scrolling moves the view's
// child windows with its contents.
class CScrollView : public CView {
public:
    // `page` and `line` of 0 take a tenth and a hundredth of the total size.
    void SetScrollSizes(int mapMode, SIZE total, SIZE page = CSize(0, 0), SIZE line = CSize(0, 0));
    CSize GetTotalSize() const { return m_totalSize; }
    CPoint GetScrollPosition() const;
    void ScrollToPosition(POINT position);

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    void OnPaint();

    // Shows, hides and sizes the scroll bars for the current client size and total size.
    void UpdateBars();

    int m_nMapMode = MM_TEXT;
    CSize m_totalSize;
    CSize m_pageSize;
    CSize m_lineSize;

    DECLARE_MESSAGE_MAP()

private:
    void ScrollBy(int bar, UINT code, UINT thumb);
    void SetBar(int bar, const SCROLLINFO& wanted, bool shown);
    bool m_updatingBars = false;
};
