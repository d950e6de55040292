/*
 * Puts edit and combo controls on a test dialog, binds them to the skinkit classes and checks what
 * the windows then report: fonts by interface language, the brush an edit is painted with, the
 * width of a dropped list and the pixels of owner-drawn items. The language is a global that has
 * to be set before the controls are bound. Owner-drawn items are painted by calling DrawItem
 * directly on a Capture, where kSentinel marks pixels nobody touched.
 */
#include <gtest/gtest.h>

#include <string>

#include "SkinTestSupport.h"
#include "classlib/CDC.h"
#include "skinkit/ComboBoxSuper.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/TransparentEdit.h"

namespace {

const WORD kEditId = 1600, kComboId = 1601;

class EditComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedLanguage = g_LangTable.IDS_UI_LANGUAGE;
        m_dialog.Add("EDIT", "", kEditId, WS_BORDER, 10, 10, 80, 12);
        m_dialog.Add("COMBOBOX", "", kComboId, CBS_DROPDOWNLIST | WS_VSCROLL, 10, 30, 60, 80);
        ASSERT_TRUE(m_dialog.Open());
    }
    // Runs even after a failed ASSERT, so a language set in the middle of a loop cannot leak into
    // later tests.
    void TearDown() override { g_LangTable.IDS_UI_LANGUAGE = m_savedLanguage; }
    HWND Item(WORD id) { return ::GetDlgItem(m_dialog.dialog().m_hWnd, id); }

    CString m_savedLanguage;
    TestDialog m_dialog;
};

TEST_F(EditComboTest, RussianGivesCharacterSet204WithTheTemplateFaceOtherLanguagesKeepTheFont)
{
    // The two spellings of Russian show that letter case does not matter; an empty language keeps
    // the font as Polish does.
    const struct {
        const char* language;
        bool russian;
    } cases[] = {{"RUSSIAN", true}, {"Russian", true}, {"Polish", false}, {"", false}};
    for (const auto& c : cases) {
        // A new dialog for each language gives every pass controls that still carry the template
        // font. Being declared first, it is also destroyed after the two objects bound to it.
        TestDialog dialog;
        dialog.Add("EDIT", "", kEditId, WS_BORDER, 10, 10, 80, 12);
        dialog.Add("COMBOBOX", "", kComboId, CBS_DROPDOWNLIST, 10, 30, 60, 80);
        ASSERT_TRUE(dialog.Open());
        const HWND edit = ::GetDlgItem(dialog.dialog().m_hWnd, kEditId);
        const HWND combo = ::GetDlgItem(dialog.dialog().m_hWnd, kComboId);
        // Taken before Bind, which may replace the font. The edit's font serves as the reference
        // for the combo as well, since both get the font of the dialog template.
        const HGDIOBJ templateFont = reinterpret_cast<HGDIOBJ>(::SendMessageA(edit, WM_GETFONT, 0, 0));
        const LOGFONTA templateLook = FontOf(edit);
        g_LangTable.IDS_UI_LANGUAGE = c.language;
        CTransparentEdit transparentEdit;
        CRussianFontComboBox russianCombo;
        dialog.Bind(kEditId, transparentEdit);
        dialog.Bind(kComboId, russianCombo);
        for (HWND control : {edit, combo}) {
            const LOGFONTA font = FontOf(control);
            if (c.russian) {
                EXPECT_EQ(204, font.lfCharSet) << c.language;
                EXPECT_STREQ(templateLook.lfFaceName, font.lfFaceName);
                EXPECT_EQ(templateLook.lfHeight, font.lfHeight);
            } else {
                EXPECT_EQ(templateFont, reinterpret_cast<HGDIOBJ>(::SendMessageA(control, WM_GETFONT, 0, 0)))
                    << c.language;
            }
        }
        EXPECT_EQ(c.russian, transparentEdit.GetLanguageFont() != nullptr);
        EXPECT_EQ(c.russian, russianCombo.GetLanguageFont() != nullptr);
    }
}

TEST_F(EditComboTest, EditWithoutAColourDrawsBlackTextOverNothingWithOneItsBackground)
{
    CTransparentEdit edit;
    m_dialog.Bind(kEditId, edit);
    CClientDC dc(&m_dialog.dialog());
    ::SetTextColor(dc.m_hDC, kSentinel);
    // Sends the dialog the message an edit sends its parent before painting. The answer is the
    // brush, while a text colour is set in the DC passed as wParam, so both can be read
    // afterwards.
    auto ask = [&] {
        return reinterpret_cast<HBRUSH>(m_dialog.dialog().SendMessage(
            WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.m_hDC), reinterpret_cast<LPARAM>(edit.m_hWnd)));
    };
    // The null brush paints nothing, which leaves whatever lies behind the edit visible.
    EXPECT_EQ(::GetStockObject(NULL_BRUSH), ask());
    EXPECT_EQ(RGB(0, 0, 0), ::GetTextColor(dc.m_hDC));

    edit.SetBkColor(RGB(0xFD, 0xFD, 0xFD));
    ::SetTextColor(dc.m_hDC, kSentinel);
    LOGBRUSH info = {};
    // GetObject reads colour and style out of the brush handle, so nothing has to be painted to
    // check them.
    ASSERT_TRUE(::GetObjectA(ask(), sizeof info, &info));
    EXPECT_EQ(RGB(0xFD, 0xFD, 0xFD), info.lbColor);
    EXPECT_EQ(BS_SOLID, static_cast<int>(info.lbStyle));
    EXPECT_EQ(kSentinel, ::GetTextColor(dc.m_hDC)); // left as it was
}

TEST_F(EditComboTest, TheDropDownListWidensToItsWidestEntryAtEveryDropDown)
{
    CRussianFontComboBox combo;
    m_dialog.Bind(kComboId, combo);
    RECT r;
    combo.GetWindowRect(&r);
    // A dropped list is not made narrower than its control, so this is the width expected as long
    // as the entries are short.
    const int controlWidth = r.right - r.left;

    combo.AdjustDropWidth(); // empty: the width of "0" alone
    EXPECT_EQ(controlWidth, combo.SendMessage(CB_GETDROPPEDWIDTH));
    combo.AddString("ab");
    combo.AddString("cd");
    combo.SendMessage(WM_COMMAND, MAKEWPARAM(kComboId, CBN_DROPDOWN), reinterpret_cast<LPARAM>(combo.m_hWnd));
    // A real drop-down notifies the parent, so the message goes to the dialog, with the
    // notification code in the high word of wParam and the combo's handle in lParam.
    m_dialog.dialog().SendMessage(WM_COMMAND, MAKEWPARAM(kComboId, CBN_DROPDOWN),
                                  reinterpret_cast<LPARAM>(combo.m_hWnd));
    EXPECT_EQ(controlWidth, combo.SendMessage(CB_GETDROPPEDWIDTH));

    const std::string wide = "A network name far wider than the little combo box";
    combo.AddString(wide.c_str());
    m_dialog.dialog().SendMessage(WM_COMMAND, MAKEWPARAM(kComboId, CBN_DROPDOWN),
                                  reinterpret_cast<LPARAM>(combo.m_hWnd));
    // The text has to be measured in the combo's own font, which a DC does not hold until it is
    // selected.
    CClientDC dc(&combo);
    ::SelectObject(dc.m_hDC, reinterpret_cast<HFONT>(combo.SendMessage(WM_GETFONT)));
    SIZE text = {}, zero = {};
    ::GetTextExtentPoint32A(dc.m_hDC, wide.c_str(), static_cast<int>(wide.size()), &text);
    ::GetTextExtentPoint32A(dc.m_hDC, "0", 1, &zero);
    // With the text alone wider than the control, the width checked next must be the computed one
    // and not the control's minimum.
    ASSERT_GT(text.cx, controlWidth);
    // The widest entry gets room for a vertical scroll bar and for one "0" as margin.
    EXPECT_EQ(text.cx + ::GetSystemMetrics(SM_CXVSCROLL) + zero.cx, combo.SendMessage(CB_GETDROPPEDWIDTH));
}

class OwnerDrawnComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // CBS_HASSTRINGS makes the control keep the strings itself, which leaves the item data
        // free for a ComboItemData pointer.
        m_dialog.Add("COMBOBOX", "", kComboId, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 10, 30, 60, 80);
        ASSERT_TRUE(m_dialog.Open());
        m_dialog.Bind(kComboId, m_combo);
    }
    // Paints one item over the whole capture, as a WM_DRAWITEM message would ask for it. White and
    // black are set in the DC beforehand, so the pixels of an unselected item do not depend on the
    // system colours.
    void Draw(Capture& capture, int index, UINT state)
    {
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_COMBOBOX;
        item.itemID = static_cast<UINT>(index);
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hwndItem = m_combo.m_hWnd;
        item.hDC = capture.dc();
        item.rcItem = {0, 0, capture.width(), capture.height()};
        item.itemData = m_combo.GetItemData(index);
        ::SetBkColor(capture.dc(), RGB(0xFF, 0xFF, 0xFF));
        ::SetTextColor(capture.dc(), RGB(0, 0, 0));
        m_combo.DrawItem(&item);
    }
    // Counts exact matches over the full height, with left included and right excluded. Blended
    // edge pixels of smoothed text do not count.
    static int CountColour(const Capture& capture, int left, int right, COLORREF colour)
    {
        int count = 0;
        for (int y = 0; y < capture.height(); ++y)
            for (int x = left; x < right; ++x) count += capture.At(x, y) == colour;
        return count;
    }
    TestDialog m_dialog;
    CComboBoxSuper m_combo;
};

TEST_F(OwnerDrawnComboTest, SeparatorsEveryFiftyPixelsAndTheTextClippedToItsCell)
{
    // Thirty W are far wider than one 50-pixel cell, so text that was not clipped would leave
    // black pixels in the second one.
    m_combo.AddString("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    Capture capture(260, 18);
    Draw(capture, 0, 0);
    for (int column = 1; column <= 4; ++column) {
        // The separators stand at x 51, 101, 151 and 201; the cells counted below lie between
        // them.
        const int x = 1 + 50 * column;
        for (int y = 0; y < 18; ++y) ASSERT_EQ(CComboBoxSuper::kSeparatorColor, capture.At(x, y)) << x << "," << y;
    }
    EXPECT_GT(CountColour(capture, 2, 51, RGB(0, 0, 0)), 0);
    EXPECT_EQ(0, CountColour(capture, 52, 101, RGB(0, 0, 0)));
    EXPECT_EQ(RGB(0xFF, 0xFF, 0xFF), capture.At(0, 5)); // filled with the saved background
}

TEST_F(OwnerDrawnComboTest, ASelectedItemTakesItsRecordColourOnlyWhenItIsNotBlack)
{
    m_combo.AddString("MMMM");
    m_combo.AddString("MMMM");
    auto* black = new ComboItemData;
    black->textColor = RGB(0, 0, 0);
    auto* red = new ComboItemData;
    red->textColor = RGB(0xFF, 0, 0);
    red->columnTexts[1] = "MMMM";
    m_combo.SetItemData(0, reinterpret_cast<DWORD_PTR>(black));
    m_combo.SetItemData(1, reinterpret_cast<DWORD_PTR>(red));

    Capture first(160, 18), second(160, 18);
    // Black in a record counts as no colour of its own, so item 0 falls back to the system's
    // highlight text colour, while item 1 keeps its red even when selected.
    Draw(first, 0, ODS_SELECTED);
    Draw(second, 1, ODS_SELECTED);
    EXPECT_GT(CountColour(first, 2, 50, ::GetSysColor(COLOR_HIGHLIGHTTEXT)), 0);
    EXPECT_EQ(0, CountColour(first, 2, 50, RGB(0, 0, 0)));
    EXPECT_GT(CountColour(second, 2, 50, RGB(0xFF, 0, 0)), 0);
    EXPECT_GT(CountColour(second, 53, 100, RGB(0xFF, 0, 0)), 0); // the record's second column

    // The items own their records: deleting them frees them and clears the data.
    EXPECT_EQ(1, m_combo.DeleteString(0));
    EXPECT_EQ(0, m_combo.DeleteString(0));
}

TEST_F(OwnerDrawnComboTest, AnItemBeyondTheListDrawsNothing)
{
    m_combo.AddString("one");
    Capture capture(60, 18);
    // Index 3 in a list of one item: the sentinel must survive at the edge too, so not even a
    // background may be filled.
    Draw(capture, 3, 0);
    EXPECT_EQ(kSentinel, capture.At(0, 0));
    EXPECT_EQ(kSentinel, capture.At(30, 9));
}

} // namespace
