// A combo box's items read as a list, and one combo box taking another's items and choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/Controls.h"
#include "classlib/tests/TestSupport.h"

namespace {

class ComboBoxItemList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs, which is why that one
        // checks the handle.
        ASSERT_NE(nullptr, m_host.m_hWnd);
        const RECT place = {10, 10, 200, 200};
        ASSERT_TRUE(m_from.Create(WS_CHILD | CBS_DROPDOWNLIST, place, &m_host, 1001));
        ASSERT_TRUE(m_to.Create(WS_CHILD | CBS_DROPDOWNLIST, place, &m_host, 1002));
    }
    void TearDown() override
    {
        // Destroying the host takes both child combo boxes with it, while their CComboBox objects
        // still exist.
        if (m_host.m_hWnd) m_host.DestroyWindow();
    }
    static std::vector<std::string> Texts(const std::vector<CString>& items)
    {
        return std::vector<std::string>(items.begin(), items.end());
    }

    HostWindow m_host;
    CComboBox m_from;
    CComboBox m_to;
};

TEST_F(ComboBoxItemList, ReadsEveryItemInListOrderAndNoneOfAnEmptyList)
{
    EXPECT_TRUE(ComboBoxItems(m_from).empty());
    // An empty text and a long one are items like any other.
    const std::string wide(300, 'w');
    // At 300 characters the third text would come back cut short if it were read through a
    // 256-byte buffer.
    for (const char* text : {"6  (2437MHZ)", "", wide.c_str(), "11 (2462MHZ)"}) m_from.AddString(text);
    EXPECT_EQ((std::vector<std::string>{"6  (2437MHZ)", "", wide, "11 (2462MHZ)"}), Texts(ComboBoxItems(m_from)));
}

TEST_F(ComboBoxItemList, CopyReplacesTheTargetsItemsAndTakesTheSelection)
{
    const struct {
        const char* name;
        std::vector<std::string> from;
        // -1 is CB_ERR, the value GetCurSel gives when nothing is chosen; passed to SetCurSel it
        // clears the choice.
        int selected;
    } cases[] = {
        {"chosen", {"one", "two", "three"}, 2},
        {"nothing chosen", {"one", "two"}, -1},
        {"empty source", {}, -1},
    };
    for (const auto& c : cases) {
        // The same two combo boxes serve every case, so each round has to start from an empty
        // list.
        m_from.ResetContent();
        for (const std::string& text : c.from) m_from.AddString(text.c_str());
        m_from.SetCurSel(c.selected);
        // Sentinels: items and a choice the copy must not keep.
        m_to.ResetContent();
        for (const char* text : {"old-a", "old-b", "old-c", "old-d"}) m_to.AddString(text);
        // Index 3 is none of the expected results (2, -1 and -1), so a choice left over from the
        // old items cannot pass for a copied one.
        m_to.SetCurSel(3);

        CopyComboBoxItems(m_from, m_to);
        EXPECT_EQ(c.from, Texts(ComboBoxItems(m_to))) << c.name;
        EXPECT_EQ(c.selected, m_to.GetCurSel()) << c.name;
        EXPECT_EQ(c.from, Texts(ComboBoxItems(m_from))) << c.name << ": the source is left as it was";
    }
}

} // namespace
