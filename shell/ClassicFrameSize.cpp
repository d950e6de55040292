/*
 * Works out width and height independently, by arithmetic alone.
 */
#include "ClassicFrameSize.h"

#include <algorithm>

SIZE ClassicFrameSize(const ClassicFrameFacts& f)
{
    const LONG aroundX = std::max<LONG>(0, f.frame.cx - f.pane.cx);
    const LONG aroundY = std::max<LONG>(0, f.frame.cy - f.pane.cy);
    SIZE size;
    size.cx = std::max({f.minimum.cx, f.frame.cx, f.pagesNeed.cx + aroundX});
    size.cy = std::max({f.minimum.cy, f.frame.cy, f.pagesNeed.cy + aroundY});
    // The cap comes last, so a small screen wins even over the minimum; a work area of 0 caps
    // nothing.
    if (f.workArea.cx > 0) size.cx = std::min(size.cx, f.workArea.cx);
    if (f.workArea.cy > 0) size.cy = std::min(size.cy, f.workArea.cy);
    return size;
}
