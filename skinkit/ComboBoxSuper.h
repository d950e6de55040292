#pragma once
#include <windows.h>

#include <map>
#include <vector>

#include "classlib/CString.h"
#include "classlib/CommonControls.h"
#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "classlib/MessageMap.h"

// What an item of an owner-drawn CComboBoxSuper may carry as its item data; the item owns it
// (it is freed when the item is deleted).
struct ComboItemData {
    COLORREF textColor = RGB(0, 0, 0);
    int image = -1; // index into the image list; -1 = no icon
    std::map<int, CString> columnTexts; // columns 1 and higher
    BOOL bold = FALSE;
};

// An owner-drawn combo box: per item a colour, an icon, bold text and several columns. (The
// skin's templates make plain drop-down lists, where only the derived font behaviour shows.)
class CComboBoxSuper : public CComboBox {
    DECLARE_DYNAMIC(CComboBoxSuper)

    enum { kColumnCount = 100, kColumnWidth = 50 };
    static constexpr COLORREF kSeparatorColor = RGB(0xC0, 0xC0, 0xC0);

    CComboBoxSuper();

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT) override {}

    const std::vector<int>& GetColumnWidths() const { return m_columnWidths; }

protected:
    void DeleteItem(LPDELETEITEMSTRUCT item);

    DECLARE_MESSAGE_MAP()

private:
    std::vector<int> m_columnWidths;
    CImageList* m_imageList = nullptr; // not owned; nothing sets it yet
    BOOL m_showImages = TRUE;
};

// A combo box whose drop-down list is as wide as its widest entry, with the Russian font when
// the UI language is Russian.
class CRussianFontComboBox : public CComboBoxSuper {
    DECLARE_DYNAMIC(CRussianFontComboBox)

    // Sets the drop-down list's width: widest entry + a scroll bar, plus the width of "0".
    void AdjustDropWidth();
    HFONT GetLanguageFont() const { return static_cast<HFONT>(m_languageFont.m_hObject); }
    // The font the layout replay made for this control; it lives as long as the control's object.
    CFont& DpiFont() { return m_dpiFont; }

protected:
    void PreSubclassWindow() override;
    void OnDropDown();

    DECLARE_MESSAGE_MAP()

private:
    CFont m_languageFont;
    CFont m_dpiFont;
};
