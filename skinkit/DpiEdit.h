#pragma once
#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/Gdi.h"

// The edit field of the skin pages that the layout replay gives its small fixed font: a plain
// edit box whose class the replay can recognise (IsKindOf).
class CDpiEdit : public CEdit {
    DECLARE_DYNAMIC(CDpiEdit)

    CDpiEdit() = default;

    // The font the layout replay made for this field; it lives as long as the field's object.
    CFont& DpiFont() { return m_dpiFont; }

private:
    CFont m_dpiFont;
};
