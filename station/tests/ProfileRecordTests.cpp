/*
 * These tests pin down two things: the byte and bit layout of a profile record, and the functions
 * that work on a plain array of such records plus a count. The layout tests fill a record through
 * its fields or helpers and then read raw bytes or masked flag bits. The list tests build small
 * arrays, call a find, mark or delete function, and compare the records left with those expected.
 * A delete also reports a name to a replaceable callback, so the fixture installs one that logs
 * names and puts the former one back afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sim/include/ProfileRecord.h"
#include "station/ProfileList.h"

namespace {

// Zeroes the whole record, padding included, before it sets the name and flags, so that two
// records built alike are equal under memcmp. Copying one byte less than the field leaves the
// terminator from the memset in place, also for a name that is too long.
ProfileRecord NamedRecord(const char* name, uint32_t flags = 0)
{
    ProfileRecord record;
    std::memset(&record, 0, sizeof record);
    std::strncpy(record.szProfileName, name, sizeof record.szProfileName - 1);
    record.dwFlags = flags;
    return record;
}

// Global because the deleter is a free function with no place to carry a fixture pointer. The
// fixture empties it before each test, so a test sees its own deletions only.
std::vector<std::string> g_deletedServiceProfiles;

void RecordServiceDelete(const char* name) { g_deletedServiceProfiles.push_back(name); }

class ProfileListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_deletedServiceProfiles.clear();
        // The setter hands back the deleter it replaces. TearDown reinstalls that one, so the
        // recording function does not stay active for tests that use no fixture.
        m_previousDeleter = SetServiceProfileDeleter(RecordServiceDelete);
    }
    void TearDown() override { SetServiceProfileDeleter(m_previousDeleter); }

private:
    ServiceProfileDeleter m_previousDeleter = nullptr;
};

} // namespace

TEST(ProfileRecordLayout, FlagFieldsSitOnTheirBits)
{
    uint32_t flags = 0;
    // The value 3 shifted left by one gives 0x6, bits 1 and 2. The same word is passed on through
    // the calls below, so each later check also shows that setting one field leaves the earlier
    // ones alone.
    flags =
        SetProfileFlagField(flags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift, ProfileAuthMode::Wpa2Psk);
    EXPECT_EQ(0x6u, flags);
    flags = SetProfileFlagField(flags, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift,
                                ProfileIeee8021xMode::Wep);
    EXPECT_EQ(0x6u | 0x40u, flags);
    flags = SetProfileFlagField(flags, ProfileFlags::CipherMask, ProfileFlags::CipherShift, ProfileCipher::Aes);
    // From here on the checks mask out the field just set, because the word already carries the
    // bits of the fields before it.
    EXPECT_EQ(0xC00u, flags & 0xC00u);
    flags = SetProfileFlagField(flags, ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift, ProfileEapType::Peap);
    EXPECT_EQ(0x5000u, flags & 0xF000u);
    flags =
        SetProfileFlagField(flags, ProfileFlags::TtlsInnerMask, ProfileFlags::TtlsInnerShift, ProfileTtlsInner::Pap);
    EXPECT_EQ(0x30000u, flags & 0xF0000u);
    flags = SetProfileFlagField(flags, ProfileFlags::PeapInnerMask, ProfileFlags::PeapInnerShift,
                                ProfilePeapInner::MschapV2);
    EXPECT_EQ(0x300000u, flags & 0xF00000u);
    // Bits 8 and 24-31 stay clear whatever is set.
    EXPECT_EQ(0u, flags & 0xFF000100u);

    EXPECT_EQ(ProfileCipher::Aes, GetProfileFlagField(flags, ProfileFlags::CipherMask, ProfileFlags::CipherShift));
    // A value too wide for its field does not spill into the neighbours.
    EXPECT_EQ(0x00000C00u, SetProfileFlagField(0, ProfileFlags::CipherMask, ProfileFlags::CipherShift, 0xFF));
}

TEST(ProfileRecordLayout, SingleBitsMatchTheStoredFormat)
{
    EXPECT_EQ(0x001u, ProfileFlags::Privacy);
    EXPECT_EQ(0x008u, ProfileFlags::Infrastructure);
    EXPECT_EQ(0x010u, ProfileFlags::Ieee8021x);
    EXPECT_EQ(0x200u, ProfileFlags::Default);
    // The mask is the sum of the privacy bit 0x001, the authentication mode bits 0x006, the 802.1X
    // bit 0x010 and the cipher bits 0xC00. The infrastructure bit 0x008 and the default bit 0x200
    // are not in it, so clearing with this mask keeps both.
    EXPECT_EQ(0xC17u, ProfileFlags::OpenNetworkClearMask);
    EXPECT_EQ(99, kProfileChannelAuto);
}

TEST(ProfileRecordLayout, FieldsLandOnTheirBytes)
{
    // Fill through the fields and check the raw bytes, little-endian.
    ProfileRecord record;
    // A fill other than zero makes a byte that a field assignment did not reach stand out. With
    // zeros, a field at the wrong offset could still pass the checks for 0x00.
    std::memset(&record, 0xAB, sizeof record);
    // 0x209 is the default bit 0x200, the infrastructure bit 0x008 and the privacy bit 0x001. The
    // flags start at byte 92, so little-endian storage puts 0x09 there, 0x02 at 93 and 0x00 at 94.
    record.dwFlags = 0x00000209;
    record.wChannel = kProfileChannelAuto;
    record.wKeyIndex = kProfileKeyIndexFromSurvey;
    record.dwKeyTextLength = 64;
    record.dwSurveyCipherSuites = SurveyCipherSuite::Wpa2Aes | SurveyCipherSuite::WpaTkip;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&record);
    EXPECT_EQ(0x09, bytes[92]);
    EXPECT_EQ(0x02, bytes[93]);
    EXPECT_EQ(0x00, bytes[94]);
    EXPECT_EQ(99, bytes[96]);
    EXPECT_EQ(0, bytes[97]);
    EXPECT_EQ(0xFF, bytes[98]);
    EXPECT_EQ(0xFF, bytes[99]);
    EXPECT_EQ(64, bytes[444]);
    // The low byte of the two suite bits joined. Byte 1084 starts the last four bytes of the
    // record, and the check of byte 1083 shows that nothing before it moved or was overwritten.
    EXPECT_EQ(0x42, bytes[1084]);
    EXPECT_EQ(0xAB, bytes[1083]); // szMeshId's last byte is untouched
}

TEST(ProfileRecordLayout, BridgeMarkerUsesFirstFourIdentityBytes)
{
    ProfileRecord record;
    std::memset(&record, 0xEE, sizeof record);
    // The marker is the bridged bit 0x10000 joined with 0x1234, which is 0x00011234, stored as 34
    // 12 01 00 from byte 480 on. Bytes 479 and 484 must keep the 0xEE fill, which proves that
    // exactly four bytes are written.
    SetBridgeMarker(record, kBridgeMarkerBridged | 0x1234);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&record);
    EXPECT_EQ(0x34, bytes[480]);
    EXPECT_EQ(0x12, bytes[481]);
    EXPECT_EQ(0x01, bytes[482]);
    EXPECT_EQ(0x00, bytes[483]);
    EXPECT_EQ(0xEE, bytes[484]);
    EXPECT_EQ(0xEE, bytes[479]);
    EXPECT_EQ(kBridgeMarkerBridged | 0x1234u, GetBridgeMarker(record));
}

TEST_F(ProfileListTest, FindReturnsFirstExactMatchOrMinusOne)
{
    // The name Home stands at both 0 and 2, so a search that ran on to the last match would return
    // 2 instead of 0.
    const ProfileRecord records[] = {NamedRecord("Home"), NamedRecord("Office"), NamedRecord("Home")};
    struct Case {
        const char* name;
        int count;
        int expected;
    };
    const Case cases[] = {
        {"Home", 3, 0},   {"Office", 3, 1},  {"office", 3, -1}, // case-sensitive
        {"Hom", 3, -1}, // no prefix match
        {"Home ", 3, -1}, {"Office", 1, -1}, // beyond count
        {"Home", 0, -1}, // empty list
        {"", 3, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, FindProfile(records, c.count, c.name)) << c.name << " in " << c.count;
    // A null name and a null list with a count of zero both count as not found, so a caller needs
    // no check of its own for an empty list.
    EXPECT_EQ(-1, FindProfile(records, 3, nullptr));
    EXPECT_EQ(-1, FindProfile(nullptr, 0, "Home"));
}

TEST_F(ProfileListTest, FindToleratesNameFilledToTheEndOfItsField)
{
    ProfileRecord records[2] = {NamedRecord("x"), NamedRecord("Lab")};
    // A comparison that relies on a terminator would run past this field into the next one. The
    // search must stay within the field, treat the record as no match and still go on to find the
    // record after it.
    std::memset(records[0].szProfileName, 'A', sizeof records[0].szProfileName); // no terminator
    const std::string fifty(50, 'A');
    EXPECT_EQ(-1, FindProfile(records, 2, fifty.c_str()));
    EXPECT_EQ(1, FindProfile(records, 2, "Lab"));
}

TEST_F(ProfileListTest, FindDefaultTakesTheFirstRecordWithTheBit)
{
    const ProfileRecord none[] = {NamedRecord("A", ProfileFlags::Infrastructure), NamedRecord("B")};
    EXPECT_EQ(-1, FindDefaultProfile(none, 2));
    const ProfileRecord two[] = {NamedRecord("A"), NamedRecord("B", ProfileFlags::Default),
                                 NamedRecord("C", ProfileFlags::Default)};
    EXPECT_EQ(1, FindDefaultProfile(two, 3));
    // The marked records stand at 1 and 2, so a count of one hides both although they are in the
    // array.
    EXPECT_EQ(-1, FindDefaultProfile(two, 1));
    EXPECT_EQ(-1, FindDefaultProfile(two, 0));
}

TEST_F(ProfileListTest, MarkSetsTheBitOnEveryNamedRecordAndClearsTheRest)
{
    ProfileRecord records[] = {
        NamedRecord("A", ProfileFlags::Default | ProfileFlags::Infrastructure),
        NamedRecord("B", ProfileFlags::Privacy),
        NamedRecord("B"),
    };
    // Marking by name touches both records called B, which is how this function differs from
    // marking by position. The other flags of each record have to survive, and the mark on A has
    // to go.
    MarkDefaultProfile(records, 3, "B");
    EXPECT_EQ(ProfileFlags::Infrastructure, records[0].dwFlags);
    EXPECT_EQ(ProfileFlags::Privacy | ProfileFlags::Default, records[1].dwFlags);
    EXPECT_EQ(ProfileFlags::Default, records[2].dwFlags);

    // A name that is not in the list still clears the earlier marks, so afterwards the list has no
    // default at all.
    MarkDefaultProfile(records, 3, "unknown");
    for (const ProfileRecord& record : records) EXPECT_EQ(0u, record.dwFlags & ProfileFlags::Default);
    EXPECT_EQ(ProfileFlags::Privacy, records[1].dwFlags);
}

// A record chosen by its place is the only one marked, also where its name repeats; its other
// flags and every other record's are kept, and a place outside the list changes nothing.
TEST_F(ProfileListTest, MarkAtSetsTheBitOnThatRecordAloneAndClearsTheRest)
{
    const ProfileRecord list[] = {
        NamedRecord("X", ProfileFlags::Default),
        NamedRecord("Dup", ProfileFlags::Privacy | ProfileFlags::Default),
        NamedRecord("Dup", ProfileFlags::Infrastructure),
    };
    // All bits set is a value that none of the expected flag words takes. It stands for a position
    // outside the list, and the loop looks at the first of the three words to tell such a case.
    constexpr uint32_t kSentinel = 0xFFFFFFFFu;
    struct Case {
        int index;
        uint32_t flags[3]; // after the mark; kSentinel: not looked at
    } const cases[] = {
        {2, {0, ProfileFlags::Privacy, ProfileFlags::Infrastructure | ProfileFlags::Default}},
        {1, {0, ProfileFlags::Privacy | ProfileFlags::Default, ProfileFlags::Infrastructure}},
        {0, {ProfileFlags::Default, ProfileFlags::Privacy, ProfileFlags::Infrastructure}},
        {3, {kSentinel, kSentinel, kSentinel}},
        {-1, {kSentinel, kSentinel, kSentinel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ProfileRecord records[3];
        // Each case starts from the same two marked records, so the result of one case does not
        // feed the next.
        std::memcpy(records, list, sizeof records);
        MarkDefaultProfileAt(records, 3, c.index);
        if (c.flags[0] == kSentinel) {
            EXPECT_EQ(0, std::memcmp(list, records, sizeof records)) << "nothing changes";
            continue;
        }
        for (int k = 0; k < 3; ++k) EXPECT_EQ(c.flags[k], records[k].dwFlags) << k;
    }
}

TEST_F(ProfileListTest, DeleteMovesLaterRecordsForwardAndRemovesServiceProfile)
{
    ProfileRecord records[] = {NamedRecord("A"), NamedRecord("B"), NamedRecord("C"), NamedRecord("D")};
    records[2].wChannel = 11;
    // The last PMK byte and the channel lie far from the name. Checking them after the shift shows
    // that whole records were moved and not just their names.
    records[3].pmk[31] = 0x5A;
    const int count = DeleteProfile(records, 4, "B");
    EXPECT_EQ(3, count);
    EXPECT_STREQ("A", records[0].szProfileName);
    EXPECT_STREQ("C", records[1].szProfileName);
    EXPECT_EQ(11, records[1].wChannel);
    EXPECT_STREQ("D", records[2].szProfileName);
    EXPECT_EQ(0x5A, records[2].pmk[31]);
    EXPECT_EQ(std::vector<std::string>{"B"}, g_deletedServiceProfiles);
}

TEST_F(ProfileListTest, DeleteOfTheLastRecordOnlyLowersTheCount)
{
    ProfileRecord records[] = {NamedRecord("A"), NamedRecord("B")};
    // Nothing stands behind the deleted record, so no bytes move. Its old content stays in the
    // array past the new count, and the caller has to go by the returned count alone.
    ProfileRecord before[2];
    std::memcpy(before, records, sizeof records);
    EXPECT_EQ(1, DeleteProfile(records, 2, "B"));
    EXPECT_EQ(0, std::memcmp(before, records, sizeof records));
    EXPECT_EQ(1u, g_deletedServiceProfiles.size());
}

TEST_F(ProfileListTest, DeleteOfAnUnknownNameChangesNothingAndCallsNothing)
{
    ProfileRecord records[] = {NamedRecord("A"), NamedRecord("B")};
    ProfileRecord before[2];
    std::memcpy(before, records, sizeof records);
    // An unknown name gives back the count that was passed in, so a caller can tell that nothing
    // was removed by comparing the two.
    EXPECT_EQ(2, DeleteProfile(records, 2, "Z"));
    EXPECT_EQ(0, DeleteProfile(records, 0, "A"));
    EXPECT_EQ(0, std::memcmp(before, records, sizeof records));
    EXPECT_TRUE(g_deletedServiceProfiles.empty());
}

TEST_F(ProfileListTest, DeleteRemovesOnlyTheFirstOfTwoEqualNames)
{
    ProfileRecord records[] = {NamedRecord("A"), NamedRecord("X"), NamedRecord("A")};
    // The channel tells the two records named A apart. After the delete the one with channel 6
    // must be left, at index 1.
    records[2].wChannel = 6;
    EXPECT_EQ(2, DeleteProfile(records, 3, "A"));
    EXPECT_STREQ("X", records[0].szProfileName);
    EXPECT_STREQ("A", records[1].szProfileName);
    EXPECT_EQ(6, records[1].wChannel);
}

// Twins: each record of a repeated name is found by its place among the records of that name,
// and a delete by position removes that one only, with the service profile of its name.
TEST_F(ProfileListTest, TwinsAreFoundByTheirPlaceAndDeletedByPosition)
{
    const ProfileRecord list[] = {NamedRecord("A"), NamedRecord("X"), NamedRecord("A"), NamedRecord("A")};
    struct Case {
        const char* name;
        int place;
        int index; // FindProfileTwin; ProfileTwinPlace of that index gives the place back
    } const cases[] = {
        {"A", 0, 0}, {"A", 1, 2}, {"A", 2, 3}, {"X", 0, 1}, {"A", 3, -1}, {"X", 1, -1}, {"Z", 0, -1}, {"A", -1, -1},
    };
    // Each found index is also turned back into a place. For A the places 0, 1 and 2 map to the
    // indexes 0, 2 and 3, and the reverse call must return the same place.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.place));
        EXPECT_EQ(c.index, FindProfileTwin(list, 4, c.name, c.place));
        if (c.index >= 0) {
            EXPECT_EQ(c.place, ProfileTwinPlace(list, 4, c.index));
        }
    }
    EXPECT_EQ(-1, ProfileTwinPlace(list, 4, 4));
    EXPECT_EQ(-1, ProfileTwinPlace(list, 4, -1));

    for (int at : {0, 2, 3}) {
        SCOPED_TRACE(at);
        ProfileRecord records[4];
        std::memcpy(records, list, sizeof records);
        // Three records share one name, so the channel serves as identity: it holds the former
        // position plus one. Deleting at 2 must leave 1, 2, 4 in that order.
        for (int k = 0; k < 4; ++k) records[k].wChannel = static_cast<uint16_t>(k + 1);
        g_deletedServiceProfiles.clear();
        ASSERT_EQ(3, DeleteProfileAt(records, 4, at));
        std::vector<int> left;
        for (int k = 0; k < 3; ++k) left.push_back(records[k].wChannel);
        std::vector<int> expected = {1, 2, 3, 4};
        expected.erase(expected.begin() + at);
        EXPECT_EQ(expected, left) << "that record only, the others in order";
        EXPECT_EQ(std::vector<std::string>{"A"}, g_deletedServiceProfiles);
    }
    ProfileRecord records[4];
    std::memcpy(records, list, sizeof records);
    g_deletedServiceProfiles.clear();
    // One past the end and minus one are refused the same way: the count comes back unchanged, no
    // record moves and the service callback is not called.
    EXPECT_EQ(4, DeleteProfileAt(records, 4, 4));
    EXPECT_EQ(4, DeleteProfileAt(records, 4, -1));
    EXPECT_EQ(0, std::memcmp(list, records, sizeof records));
    EXPECT_TRUE(g_deletedServiceProfiles.empty());
}
