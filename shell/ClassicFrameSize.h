#pragma once
#include <windows.h>

// How large the classic frame opens: large enough that each page of its set views shows whole,
// with every tab caption in one row, and never larger than the screen's work area. Kept apart
// from the window code so that the rule can be checked on its own.

struct ClassicFrameFacts {
    SIZE minimum; // the frame's own size at creation
    SIZE frame; // the frame's window size now
    SIZE pane; // the client size of the view in its right pane now
    SIZE pagesNeed; // the client size the set views need for their largest page and their tabs
    SIZE workArea; // the screen's work area
};

// The frame's window size: what the pages need plus what the frame puts around its right pane
// (borders, caption, menu, the tree and splitter, the dialog bar), at least the minimum and the
// frame's size now, at most the work area.
SIZE ClassicFrameSize(const ClassicFrameFacts& facts);
