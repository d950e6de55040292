#pragma once
#include <windows.h>

#include <vector>

#include "classlib/CommonControls.h"
#include "skinkit/ImageQuickList.h"
#include "skinkit/QuickListCellInfo.h"

// One column of a skin list: its header caption and its share of the width its rows have.
struct SkinListColumn {
    const char* caption;
    double share;
};

// Where a skin list keeps the network icons of bitmap 317, if it shows them: as its small image
// list (which reserves icon room in the first column) or as its state list (which reserves none;
// the cells name the list themselves).
enum class SkinListIcons { None, Small, State };

struct SkinListLook {
    SkinListIcons icons = SkinListIcons::None;
    bool headerDragDrop = false;
    // The skin library, which holds the icons.
    HMODULE art = nullptr;
};

// Each column's share of the rows' room (ListRowRoom), rounded down.
std::vector<int> SkinListColumnWidths(int room, const std::vector<double>& shares);

// A skin page's list: full-row selection and grid lines (and header drag and drop when asked),
// the network icons when asked, no column navigation, tool tips, the columns of the table sized
// to the rows' room and kept so when the list is resized, and the skin's header bitmap 316.
// A cell of the row a scan list shows while it searches: no data behind it, the text in the
// second column, and never drawn selected in any of the list's `columns`.
void FillSearchingCell(CQuickListCellInfo& cell, const char* text, int columns);

// `icons` is the page's image list to fill, unused without icons.
void SetUpSkinList(CImageQuickList& list, CImageList* icons, const SkinListLook& look,
                   const std::vector<SkinListColumn>& columns);
