// The XP placeholder default profile: stored by the profile list page's first opening only
// into an empty store or after the survey's hidden profile alone, never over stored values;
// and shown on the profile control page in disabled edits.
#include "xp/tests/skinwin/XpSkinWindowFixture.h"

#include "base/WorkerGlobals.h"
#include "classlib/tests/RegistryValues.h"
#include "skinui/KavloPageProfileCtrlDlg.h"
#include "station/ProfileStore.h"
#include "station/tests/LinkTestSupport.h"
#include "xp/XpPlaceholderProfile.h"
#include "xp/tests/XpTestSupport.h"

namespace {

using xpskin::XpSkinWindowTest;

TEST(XpPlaceholderRule, OnlyAnEmptyStoreOrTheHiddenProfileAloneGetsThePlaceholder)
{
    using F = FirstProfileValue;
    using S = PlaceholderStep;
    // All eight combinations are listed. Any further value makes the rule leave the store alone,
    // and so does a real or damaged first value even when it is the only one.
    const struct {
        F first;
        bool others;
        S step;
    } cases[] = {
        {F::Missing, false, S::StoreAlone}, {F::Hidden, false, S::AddAfterHidden}, {F::Real, false, S::Leave},
        {F::Damaged, false, S::Leave},      {F::Missing, true, S::Leave},          {F::Hidden, true, S::Leave},
        {F::Real, true, S::Leave},          {F::Damaged, true, S::Leave},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.step, ChoosePlaceholderStep({c.first, c.others})) << static_cast<int>(c.first) << " " << c.others;
}

class XpPlaceholderProfile : public XpSkinWindowTest {
protected:
    // The link buffer is set to zeros, so a profile name found there later must come from a link
    // made during the test, and an empty name means that none was made.
    void SetUp() override
    {
        XpSkinWindowTest::SetUp();
        ASSERT_TRUE(EnsureProfileKeys());
        ProfileRecord none;
        std::memset(&none, 0, sizeof none);
        WriteLinkBuffer(none);
    }
    std::string Key() const { return GetProfileStoreKey().GetString(); }
    // Every value of the profile key, by name, as stored.
    std::map<std::string, std::vector<BYTE>> Values() const
    {
        // Keyed by name, so two snapshots can be compared as a whole whatever order the registry
        // lists the values in. The data is compared byte for byte.
        std::map<std::string, std::vector<BYTE>> values;
        for (RegistryValue& value : RegistryValues(HKEY_LOCAL_MACHINE, Key().c_str()))
            values[value.name] = std::move(value.data);
        return values;
    }
    // Writes the bytes without going through WriteProfile, which takes whole records, so a damaged
    // value can be stored. A failed assertion here leaves only this helper, not the test that
    // called it.
    void PutRaw(const char* name, const std::vector<BYTE>& bytes) const
    {
        CRegKey key;
        ASSERT_EQ(ERROR_SUCCESS, key.Open(HKEY_LOCAL_MACHINE, Key().c_str(), KEY_ALL_ACCESS));
        ASSERT_EQ(ERROR_SUCCESS, key.SetValue(name, REG_BINARY, bytes.data(), static_cast<ULONG>(bytes.size())));
    }
    // The profile list page opens for the first time in this run.
    void OpenFirstTime()
    {
        // The page looks for the placeholder case only while this flag is 1 and resets it when
        // done. Setting it again lets several openings in one process each count as the first.
        g_bCheckDefaultProfile = 1;
        Open();
        EXPECT_EQ(0, g_bCheckDefaultProfile);
        // Comes last, so that the tests look at the store and the link buffer only after the link
        // thread is done.
        linktest::LinkThreadEnds();
    }
    // Checks the stored form, where the names are the fixed words "Default" and "Any"; the
    // translated texts appear only on the pages. The flags are compared for equality, so an extra
    // flag fails as well.
    static void ExpectPlaceholder(const ProfileRecord& record)
    {
        EXPECT_STREQ("Default", record.szProfileName);
        EXPECT_STREQ("Any", record.szSsid);
        EXPECT_EQ(ProfileFlags::Infrastructure | ProfileFlags::Default, record.dwFlags);
        EXPECT_EQ(0, record.wChannel);
        EXPECT_EQ(0, record.wKeyIndex);
    }
};

TEST_F(XpPlaceholderProfile, AnEmptyStoreGetsThePlaceholderAloneAndLinksIt)
{
    ASSERT_TRUE(Values().empty());
    OpenFirstTime();
    const auto values = Values();
    ASSERT_EQ(1u, values.size());
    // The record starts with sentinel contents and last with false, so the checks below pass only
    // if ReadProfileValue filled in both.
    ProfileRecord stored = xptest::Sentinel();
    bool last = false;
    ASSERT_TRUE(ReadProfileValue("Profile0", &last, &stored));
    EXPECT_TRUE(last);
    ExpectPlaceholder(stored);
    EXPECT_STREQ("Default", ReadLinkBuffer().szProfileName) << "the placeholder was linked";
    // The list shows it by its meaning.
    ASSERT_EQ(1u, m_main->m_pProfilePage->m_rows.size());
    // The row shows translated texts while the registry keeps the fixed words, so the stored
    // profile does not depend on the language.
    EXPECT_EQ("Default text", std::string(m_main->m_pProfilePage->m_rows[0].name));
    EXPECT_EQ("Any text", std::string(m_main->m_pProfilePage->m_rows[0].ssid));
}

TEST_F(XpPlaceholderProfile, TheHiddenProfileAloneKeepsItsPlaceAndThePlaceholderFollows)
{
    ProfileRecord hidden = linktest::Record(kSurveyConnectProfileName, "KvaCafe", true, kProfileChannelAuto);
    // The hidden profile starts as the default, so the test can see the flag being taken away when
    // the placeholder becomes the default.
    hidden.dwFlags |= ProfileFlags::Default;
    ASSERT_TRUE(WriteProfile(&hidden, 1));
    OpenFirstTime();
    ASSERT_EQ(2u, Values().size());
    ProfileRecord first = xptest::Sentinel(), second = xptest::Sentinel();
    // Starts as true because the first of two values must report false; the second read then has
    // to turn it back to true.
    bool last = true;
    ASSERT_TRUE(ReadProfileValue("Profile0", &last, &first));
    EXPECT_FALSE(last);
    EXPECT_STREQ(kSurveyConnectProfileName, first.szProfileName);
    EXPECT_STREQ("KvaCafe", first.szSsid);
    EXPECT_EQ(0u, first.dwFlags & ProfileFlags::Default) << "the placeholder is the default now";
    ASSERT_TRUE(ReadProfileValue("Profile1", &last, &second));
    EXPECT_TRUE(last);
    ExpectPlaceholder(second);
    EXPECT_STREQ("Default", ReadLinkBuffer().szProfileName);
}

TEST_F(XpPlaceholderProfile, AStoreWithAProfileOrADamagedFirstValueStaysAsItIs)
{
    const ProfileRecord home = linktest::Record("Home", "KvaHome", true, kProfileChannelAuto);
    const ProfileRecord cafe = linktest::Record("Cafe", "KvaCafe", true, kProfileChannelAuto);
    const ProfileRecord hidden = linktest::Record(kSurveyConnectProfileName, "KvaCafe", true, kProfileChannelAuto);
    // Far shorter than a profile record, so the value cannot be read as one. It must still count
    // as an occupied first place and must not be replaced.
    const std::vector<BYTE> damaged = {'W', 'e', 'n', 'k', 4, 1, 0xCC, 0xCC};
    const struct {
        const char* name;
        // The fills are stored as functions because each has to run inside the loop, after the
        // previous case's store has been deleted.
        std::function<void()> fill;
    } cases[] = {
        {"a real first profile", [&] { ASSERT_TRUE(WriteProfile(&home, 1)); }},
        {"a real profile after the hidden one",
         [&] {
             const ProfileRecord two[] = {hidden, cafe};
             ASSERT_TRUE(WriteProfile(two, 2));
         }},
        {"a damaged Profile0 before good values",
         [&] {
             const ProfileRecord two[] = {home, cafe};
             ASSERT_TRUE(WriteProfile(two, 2));
             // Overwrites only the first of the two values just written, which leaves a good
             // Profile1 behind a damaged Profile0.
             PutRaw("Profile0", damaged);
         }},
        {"a damaged Profile0 alone", [&] { PutRaw("Profile0", damaged); }},
    };
    for (const auto& c : cases) {
        CRegKey parent;
        ASSERT_EQ(ERROR_SUCCESS, parent.Open(HKEY_LOCAL_MACHINE, GetProfileParentKey(), KEY_ALL_ACCESS));
        // Removes the previous case's profiles. Otherwise a value such as Profile1 could remain
        // and turn "a damaged Profile0 alone" into a different case. EnsureProfileKeys then makes
        // the empty keys again.
        parent.RecurseDeleteKey(GetAdapterKey());
        ASSERT_TRUE(EnsureProfileKeys());
        c.fill();
        const auto before = Values();
        // An assertion that fails inside a fill function leaves only that function, so this check
        // stops the test if nothing was stored. Comparing two empty stores would prove nothing.
        ASSERT_FALSE(before.empty()) << c.name;
        OpenFirstTime();
        EXPECT_EQ(before, Values()) << c.name;
        // The buffer is cleared once in SetUp and not between the cases, so a link made by any of
        // them would show here.
        EXPECT_STREQ("", ReadLinkBuffer().szProfileName) << c.name << ": nothing linked";
        m_main.reset();
    }
}

TEST_F(XpPlaceholderProfile, TheProfileControlPageShowsThePlaceholderInDisabledEdits)
{
    CKavloPageMainUIDlg& main = Open();
    ASSERT_NE(nullptr, main.m_pProfileCtrlPage);
    const struct {
        const char *name, *ssid;
        const char *shownName, *shownSsid;
        bool enabled;
    } cases[] = {
        {"Default", "Any", "Default text", "Any text", false},
        {"Home", "KvaHome", "Home", "KvaHome", true},
    };
    for (const auto& c : cases) {
        // The edits of the profile editor get the fixed words, and the control page must translate
        // them for display. The second case uses ordinary names, which must appear unchanged.
        m_editor->m_NameEdit.SetWindowText(c.name);
        m_editor->m_SsidEdit.SetWindowText(c.ssid);
        // Another page is shown first so that the control page is entered anew and takes over the
        // editor's current texts. In the second case this must also enable the edits that the
        // placeholder had disabled.
        main.m_pTabSerial->ShowPage(main.m_pProfilePage);
        main.m_pTabSerial->ShowPage(main.m_pProfileCtrlPage);
        EXPECT_EQ(c.shownName, Item(main.m_pProfileCtrlPage, 1018)) << c.name;
        EXPECT_EQ(c.shownSsid, Item(main.m_pProfileCtrlPage, 1009)) << c.name;
        EXPECT_EQ(c.enabled, Enabled(main.m_pProfileCtrlPage, 1018)) << c.name;
        EXPECT_EQ(c.enabled, Enabled(main.m_pProfileCtrlPage, 1009)) << c.name;
    }
}

} // namespace
