// The MAC filter page on template 207 over the simulated adapter in access-point state: the
// stored type and addresses it opens with, adding and deleting addresses, and Apply, which
// stores the type and relinks so that the driver gets type and list.
#include "ApPageTestSupport.h"

#include <vector>

#include "classlib/tests/RegistryValues.h"
#include "station/SoftApProfiles.h"
#include "wpsap/ApPageIds.h"
#include "wpsap/MacFilterRules.h"
#include "wpsap/WLanMeshFilter.h"

using namespace aptest;

namespace {

// Bytes such as 0x00 and 0x0A show that each byte is written with two digits and in upper case:
// "00:0A".
const BYTE kFirst[6] = {0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
const BYTE kSecond[6] = {0x02, 0x1D, 0x7A, 0x44, 0x10, 0xFF};

class MacFilterPage : public ApPageTest<CWLanMeshFilter> {
protected:
    // What the list on screen shows, as against FilterValues, which gives what is stored. The
    // tests need both because the two may differ.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        const int count = m_page->m_MacList.GetItemCount();
        for (int i = 0; i < count; ++i) rows.push_back(static_cast<const char*>(m_page->m_MacList.GetItemText(i, 0)));
        return rows;
    }
    static void StoreType(const char* text)
    {
        // Create opens the key or makes it if it does not exist, so a test need not prepare it.
        CRegKey key;
        ASSERT_EQ(ERROR_SUCCESS, key.Create(HKEY_LOCAL_MACHINE, GetAdapterSettingsKey()));
        ASSERT_EQ(ERROR_SUCCESS, key.SetStringValue("LOCKED_STA_Type", text));
    }
    static std::string StoredType()
    {
        CRegKey key;
        char text[16];
        // The filler keeps an untouched buffer from looking like an empty value. The result
        // "<missing>" likewise tells an absent value from the empty one that Apply can store.
        std::memset(text, 0xCC, sizeof text);
        // In and out: the buffer's size going in, the length of the value coming back.
        ULONG chars = sizeof text;
        if (key.Open(HKEY_LOCAL_MACHINE, GetAdapterSettingsKey(), KEY_READ) != ERROR_SUCCESS ||
            key.QueryStringValue("LOCKED_STA_Type", text, &chars) != ERROR_SUCCESS)
            return "<missing>";
        return text;
    }
    // Every MP_FILTER value.
    static std::vector<RegistryValue> FilterValues() { return RegistryValues(HKEY_LOCAL_MACHINE, GetMeshFilterKey()); }
    void Add(const char* text)
    {
        m_page->m_MacEdit.SetWindowText(text);
        Click(IDC_FILTER_ADD);
    }
};

TEST_F(MacFilterPage, StoredTypeChoosesTheFilterAndTheAddressesAreListed)
{
    ASSERT_TRUE(AddMeshFilterEntry(kFirst));
    ASSERT_TRUE(AddMeshFilterEntry(kSecond));
    struct Case {
        const char* stored; // null: no value
        const char* shown;
    };
    const Case cases[] = {
        {"2", "Reject"}, {"1", "Accept"}, {"0", "Disabled"}, {"7", "Disabled"}, {nullptr, "Disabled"}};
    for (const Case& c : cases) {
        // The value is put in place before Create because the page reads it on opening. Both a
        // number outside the known types, such as 7, and no value at all must come up as Disabled.
        if (c.stored) {
            StoreType(c.stored);
        } else {
            CRegKey key;
            if (key.Open(HKEY_LOCAL_MACHINE, GetAdapterSettingsKey(), KEY_SET_VALUE) == ERROR_SUCCESS)
                key.DeleteValue("LOCKED_STA_Type");
        }
        Create();
        EXPECT_EQ(c.shown, SelectedText(IDC_FILTER_TYPE)) << (c.stored ? c.stored : "none");
        EXPECT_EQ((std::vector<std::string>{"00:0A:1B:2C:3D:4E", "02:1D:7A:44:10:FF"}), Rows());
        EXPECT_EQ(2u, m_page->m_MacTexts.size());
    }
    EXPECT_EQ("Please Input MAC Address:", Text(IDC_FILTER_PROMPT));
    EXPECT_EQ("Remove", Text(IDC_FILTER_DELETE));
    Screenshot("MacFilterPage");
}

TEST_F(MacFilterPage, DisabledEmptiesTheListOnScreenOnly)
{
    ASSERT_TRUE(AddMeshFilterEntry(kFirst));
    StoreType("1");
    Create();
    Select(IDC_FILTER_TYPE, kMacFilterDisabled);
    EXPECT_TRUE(Rows().empty());
    // The address is still stored, which is what lets the change back to Accept list it again.
    EXPECT_EQ(1u, FilterValues().size());
    Select(IDC_FILTER_TYPE, kMacFilterAccept);
    EXPECT_EQ(std::vector<std::string>{"00:0A:1B:2C:3D:4E"}, Rows());
}

TEST_F(MacFilterPage, AddStoresOnlyWholeAddressesOnceUnderTheirUpperCaseName)
{
    Create();
    Add("00:0A:1B:2C:3D:4E");
    Add("00:0A:1B:2C:3D:4E");
    // Set directly by a caller: lower case is taken as upper case.
    Add("00:0a:1b:2c:3d:4e");
    const auto values = FilterValues();
    // Three additions of one address, one of them in lower case, leave a single value. ASSERT is
    // used because the next lines index the vector.
    ASSERT_EQ(1u, values.size());
    EXPECT_EQ("00:0A:1B:2C:3D:4E", values[0].name);
    EXPECT_EQ(std::vector<BYTE>(kFirst, kFirst + 6), values[0].data);
    EXPECT_EQ(std::vector<std::string>{"00:0A:1B:2C:3D:4E"}, Rows());

    // In turn: five bytes only, wrong separators, G as a digit, a trailing colon, the right length
    // of 17 with a misplaced colon, and nothing at all.
    for (const char* refused :
         {"00:0A:1B:2C:3D", "00-0A-1B-2C-3D-4E", "00:0A:1B:2C:3D:4G", "00:0A:1B:2C:3D:4E:", "0:00A:1B:2C:3D:4E", ""}) {
        Add(refused);
        EXPECT_EQ(1u, FilterValues().size()) << refused;
    }
}

TEST_F(MacFilterPage, DeleteRemovesTheSelectedRowOnly)
{
    ASSERT_TRUE(AddMeshFilterEntry(kFirst));
    ASSERT_TRUE(AddMeshFilterEntry(kSecond));
    Create();
    Click(IDC_FILTER_DELETE); // nothing selected: nothing happens
    EXPECT_EQ(2u, FilterValues().size());
    // Row 1 is the second address, so the first must remain both on screen and in the registry.
    m_page->m_MacList.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    Click(IDC_FILTER_DELETE);
    EXPECT_EQ(std::vector<std::string>{"00:0A:1B:2C:3D:4E"}, Rows());
    ASSERT_EQ(1u, FilterValues().size());
    EXPECT_EQ("00:0A:1B:2C:3D:4E", FilterValues()[0].name);
}

TEST_F(MacFilterPage, ApplyStoresTheTypeAndRelinksWithTypeAndList)
{
    ProfileRecord apProfile = {};
    GetDefaultApProfile(&apProfile);
    // Apply links again, so the link buffer needs a profile to link with.
    WriteLinkBuffer(apProfile);
    Create();
    Add("00:0A:1B:2C:3D:4E");
    Select(IDC_FILTER_TYPE, kMacFilterReject);
    Click(IDC_FILTER_APPLY);
    EXPECT_EQ("2", StoredType());
    // The link runs on its own thread; the journal is complete only once that has ended.
    ASSERT_TRUE(linktest::LinkThreadEnds());
    const std::string journal = Journal();
    // Reject is 2 both as the stored text and as the driver's argument.
    EXPECT_TRUE(Has(journal, "ZX_Set_Filter_Type(2)")) << journal;
    EXPECT_TRUE(Has(journal, "ZX_SetFILTER_STA_ADDRESS(")) << journal;
}

TEST_F(MacFilterPage, ApplyWithoutATypeStoresAnEmptyValue)
{
    // A real type is stored first, so the empty text below proves that Apply overwrote it.
    StoreType("2");
    Create();
    ::SendDlgItemMessageA(m_page->m_hWnd, IDC_FILTER_TYPE, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    Click(IDC_FILTER_APPLY);
    EXPECT_EQ("", StoredType());
    // Apply starts the link here too, and its thread must end before the fixture is torn down.
    ASSERT_TRUE(linktest::LinkThreadEnds());
}

TEST_F(MacFilterPage, DestroyingThePageObjectTakesItsControlsDown)
{
    Create();
    // The handles are copied because the control objects are gone after the reset; only the raw
    // handles can still be asked about.
    const HWND edit = m_page->m_MacEdit.m_hWnd;
    const HWND list = m_page->m_MacList.m_hWnd;
    ASSERT_TRUE(::IsWindow(edit));
    m_page.reset();
    EXPECT_FALSE(::IsWindow(edit));
    EXPECT_FALSE(::IsWindow(list));
}

} // namespace
