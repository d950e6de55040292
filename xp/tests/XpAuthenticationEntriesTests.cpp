// The XP editor's authentication entries without a window: which entries each configuration
// offers, the encryption entries of each, what each one stores, and the entry of a record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/include/ProfileRecord.h"
#include "xp/XpAuthenticationEntries.h"

namespace {

// Joins the shown texts with "|", so one comparison covers which entries there are, their number
// and their order. Open and shared give "Open System|Shared Key"; an empty list gives an empty
// string.
std::string Texts(const std::vector<int>& kinds)
{
    std::string joined;
    for (int kind : kinds) joined += std::string(joined.empty() ? "" : "|") + XpAuthenticationText(kind);
    return joined;
}

} // namespace

TEST(XpAuthenticationEntries, ListsOfEachConfiguration)
{
    const std::string full = "Open System|Shared Key|WPA-PSK|WPA2-PSK|WPA 802.1X|WPA2 802.1X|WEP 802.1x";
    struct Case {
        const char* what;
        XpAuthListSwitches switches;
        std::string texts;
    };
    // Starts each case from default switches, so a case names only what differs. The plain station
    // case changes nothing and thereby fixes the defaults: 802.1X offered, WPA2 on, CCKM hidden.
    auto with = [](auto change) {
        XpAuthListSwitches s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"station", with([](XpAuthListSwitches&) {}), full},
        {"station with CCKM", with([](XpAuthListSwitches& s) { s.cckmShown = true; }), full + "|WPA CCKM|WPA2 CCKM"},
        {"WPA2 off with CCKM", with([](XpAuthListSwitches& s) {
             s.cckmShown = true;
             // Switching WPA2 off also takes the WPA2 forms of 802.1X and CCKM: of the nine
             // entries with CCKM shown, six remain.
             s.wpa2Disabled = true;
         }),
         "Open System|Shared Key|WPA-PSK|WPA 802.1X|WEP 802.1x|WPA CCKM"},
        {"before the set-up", with([](XpAuthListSwitches& s) { s.offer8021x = false; }),
         "Open System|Shared Key|WPA-PSK|WPA2-PSK"},
        {"ad hoc", with([](XpAuthListSwitches& s) {
             s.adHoc = true;
             // Ad hoc mode outranks the CCKM switch, which adds nothing here.
             s.cckmShown = true;
         }),
         "Open System|WPA-None"},
        {"access point", with([](XpAuthListSwitches& s) { s.apMode = true; }),
         "Open System|Shared Key|WPA-PSK|WPA2-PSK"},
        {"access point without WPA-PSK", with([](XpAuthListSwitches& s) {
             s.apMode = true;
             s.apWpaPskDisabled = true;
         }),
         "Open System|Shared Key|WPA2-PSK"},
        {"access point without WPA2", with([](XpAuthListSwitches& s) {
             s.apMode = true;
             // An access point has its own WPA2 switch, apart from the station's wpa2Disabled, and
             // it too ignores cckmShown.
             s.apWpa2Disabled = true;
             s.cckmShown = true;
         }),
         "Open System|Shared Key|WPA-PSK"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.texts, Texts(XpAuthenticationKinds(c.switches))) << c.what;
}

TEST(XpAuthenticationEntries, EachEntryMeansTheSameWherever)
{
    // authMode alone does not identify an entry: 3 stands for WPA2-PSK, WPA CCKM and WPA-None.
    // ieee8021x and the mode single out the CCKM entry, but WPA2-PSK and WPA-None agree in every
    // column, so a reader of the record must also know whether it is an ad hoc one.
    const struct {
        int kind;
        uint32_t authMode;
        bool ieee8021x;
        uint32_t mode;
        bool personal;
    } cases[] = {
        {kSecurityOpen, 0, false, 0, false},
        {kSecurityShared, 1, false, 0, false},
        {kSecurityWpaPsk, 2, false, 0, true},
        {kSecurityWpa2Psk, 3, false, 0, true},
        {kSecurityWpa8021x, 0, true, ProfileIeee8021xMode::Wpa, false},
        {kSecurityWpa28021x, 1, true, ProfileIeee8021xMode::Wpa2, false},
        {kSecurityWep8021x, 2, true, ProfileIeee8021xMode::Wep, false},
        {kSecurityWpaCckm, 3, true, ProfileIeee8021xMode::WpaCckm, false},
        {kSecurityWpa2Cckm, 0, true, ProfileIeee8021xMode::Wpa2Cckm, false},
        {kSecurityWpaNone, 3, false, 0, true},
    };
    for (const auto& c : cases) {
        const XpEntryMeaning m = XpMeaningOfEntry(c.kind);
        EXPECT_EQ(c.authMode, m.authMode) << XpAuthenticationText(c.kind);
        EXPECT_EQ(c.ieee8021x, m.ieee8021x) << XpAuthenticationText(c.kind);
        // For entries without 802.1X the table's 0 is only a filler, so the mode is left unchecked
        // there.
        if (c.ieee8021x) {
            EXPECT_EQ(c.mode, m.ieee8021xMode) << XpAuthenticationText(c.kind);
        }
        EXPECT_EQ(c.personal, m.personalKey) << XpAuthenticationText(c.kind);
    }
}

TEST(XpAuthenticationEntries, EncryptionEntriesOfEachEntry)
{
    using V = std::vector<int>;
    // Vectors compare by order too, so TKIP has to stay ahead of AES.
    const V wpa = {kEncryptionTkip, kEncryptionAes};
    EXPECT_EQ((V{kEncryptionNone, kEncryptionWep}), XpEncryptionChoices(kSecurityOpen, false));
    EXPECT_EQ((V{kEncryptionNone}), XpEncryptionChoices(kSecurityOpen, true)) << "no WEP in mesh mode";
    EXPECT_EQ((V{kEncryptionWep}), XpEncryptionChoices(kSecurityShared, false));
    EXPECT_EQ((V{kEncryptionWep}), XpEncryptionChoices(kSecurityWep8021x, false));
    const int wpaKinds[] = {kSecurityWpaPsk,  kSecurityWpa2Psk,  kSecurityWpa8021x, kSecurityWpa28021x,
                            kSecurityWpaCckm, kSecurityWpa2Cckm, kSecurityWpaNone};
    for (int kind : wpaKinds) EXPECT_EQ(wpa, XpEncryptionChoices(kind, false)) << XpAuthenticationText(kind);
    // An entry that could not be recognised offers no encryption at all, rather than a default
    // choice.
    EXPECT_TRUE(XpEncryptionChoices(kSecurityUnknown, false).empty());
}

TEST(XpAuthenticationEntries, EntryOfAStoredRecord)
{
    // Builds the flag word from 0 with the record's own masks and shifts. The 802.1X bit is
    // separate from the mode field, so flags(3, false, 0) is a personal-key record, while flags(3,
    // true, Wpa) is an 802.1X one with the same authMode.
    auto flags = [](uint32_t authMode, bool dot1x, uint32_t mode) {
        uint32_t f = SetProfileFlagField(0, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift, authMode);
        if (dot1x) f |= ProfileFlags::Ieee8021x;
        return SetProfileFlagField(f, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift, mode);
    };
    // Once the 802.1X bit is set the mode alone decides: authMode 3 with mode Wpa is still WPA
    // 802.1X, although XpMeaningOfEntry gives that entry authMode 0. Mode 7 matches no entry and
    // ends as unknown. In the ad hoc list, 2 and 3 both come back as WPA-None.
    const struct {
        uint32_t flags;
        bool adHocList;
        int entry;
    } cases[] = {
        {flags(0, false, 0), false, kSecurityOpen},
        {flags(1, false, 0), false, kSecurityShared},
        {flags(2, false, 0), false, kSecurityWpaPsk},
        {flags(3, false, 0), false, kSecurityWpa2Psk},
        {flags(0, false, 0), true, kSecurityOpen},
        {flags(3, false, 0), true, kSecurityWpaNone},
        {flags(2, false, 0), true, kSecurityWpaNone},
        {flags(3, true, ProfileIeee8021xMode::Wpa), false, kSecurityWpa8021x},
        {flags(0, true, ProfileIeee8021xMode::Wpa2), false, kSecurityWpa28021x},
        {flags(0, true, ProfileIeee8021xMode::Wep), false, kSecurityWep8021x},
        {flags(0, true, ProfileIeee8021xMode::WpaCckm), false, kSecurityWpaCckm},
        {flags(0, true, ProfileIeee8021xMode::Wpa2Cckm), false, kSecurityWpa2Cckm},
        {flags(0, true, 7), false, kSecurityUnknown},
    };
    for (const auto& c : cases) EXPECT_EQ(c.entry, XpEntryOfRecord(c.flags, c.adHocList)) << std::hex << c.flags;
}
