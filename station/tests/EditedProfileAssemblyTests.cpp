// The main edition's record assembly of the profile editor's OK, without a window: for every
// kind of record, what the controls replace in the record being edited and what it keeps.
#include <gtest/gtest.h>

#include <string>

#include "station/EditedProfile.h"
#include "station/ProfileEditorRules.h"
#include "station/tests/EditedProfileCases.h"

using namespace editedtest;

namespace {

// The security choice of a case: the entry's kind and the encryption list's position.
std::function<void(EditedProfile&)> Choose(int kind, int encryptionPosition, bool adHoc = false)
{
    // The captures are copies, so the returned function stays valid after this call, when the case
    // table is run. The kind also serves as the position in the authentication list.
    return [=](EditedProfile& edited) {
        edited.kind = kind;
        edited.authPosition = kind;
        edited.encryptionPosition = encryptionPosition;
        edited.adHoc = adHoc;
    };
}

// The 802.1X choice the authentication handler leaves in the record.
constexpr uint32_t Ieee8021xFlags(uint32_t mode)
{
    // Goes into a case's old flags only. SetSecurity leaves these bits alone, so the expected
    // record still carries them and a lost 802.1X choice would show as a differing byte.
    return ProfileFlags::Ieee8021x | (mode << ProfileFlags::Ieee8021xModeShift);
}

// The flags an OK of an infrastructure record ends with.
void SetSecurity(ProfileRecord& record, bool privacy, uint32_t authMode, uint32_t cipher)
{
    // The old records start with Privacy set, so an open network has to clear it; leaving the bit
    // alone would not do.
    if (privacy)
        record.dwFlags |= ProfileFlags::Privacy;
    else
        record.dwFlags &= ~ProfileFlags::Privacy;
    // The mode and cipher fields are replaced, not ORed in: the old record has every bit of both
    // masks set, and ORing a smaller value would leave them all on.
    SetFlags(record, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift, authMode);
    SetFlags(record, ProfileFlags::CipherMask, ProfileFlags::CipherShift, cipher);
}

} // namespace

// Old records are ad hoc where the case is not, and the other way round, so that the network
// type shows being replaced.
TEST(EditedProfileAssembly, EachOpenWepAndPersonalKindReplacesWhatItsControlsSetAndKeepsTheRest)
{
    // The Infrastructure bit is left out here, so these cases see it being set by the assembly.
    const uint32_t station = kKeptFlags | kReplacedFlags;
    // The controls are filled with keys, passphrase and 802.1X texts in every case, whatever the
    // kind. What a case does not list must therefore keep its 0x5A bytes: the open case fails if
    // typed WEP keys leak into the record.
    const AssemblyCase cases[] = {
        {"open, no encryption", Choose(kSecurityOpen, 0), station,
         [](ProfileRecord& r) {
             StoreTypedNetwork(r, false);
             SetSecurity(r, false, ProfileAuthMode::OpenSystem, ProfileCipher::None);
         }},
        {"open WEP", Choose(kSecurityOpen, 1), station,
         [](ProfileRecord& r) {
             StoreTypedNetwork(r, false);
             StoreTypedWepKeys(r);
             SetSecurity(r, true, ProfileAuthMode::OpenSystem, ProfileCipher::Wep);
         }},
        {"shared WEP", Choose(kSecurityShared, 0), station,
         [](ProfileRecord& r) {
             // The shared entry gives WEP at position 0, whereas the open entry has no encryption
             // there and WEP at position 1.
             StoreTypedNetwork(r, false);
             StoreTypedWepKeys(r);
             SetSecurity(r, true, ProfileAuthMode::SharedKey, ProfileCipher::Wep);
         }},
        {"WPA-PSK TKIP", Choose(kSecurityWpaPsk, 0), station,
         [](ProfileRecord& r) {
             StoreTypedNetwork(r, false);
             StoreTypedPassphrase(r);
             StoreWpaWords(r, WpaCipherSuite::Tkip, AkmSuite::WpaPsk);
             SetSecurity(r, true, ProfileAuthMode::WpaPsk, ProfileCipher::Tkip);
         }},
        {"WPA2-PSK AES", Choose(kSecurityWpa2Psk, 1), station,
         [](ProfileRecord& r) {
             StoreTypedNetwork(r, false);
             StoreTypedPassphrase(r);
             StoreWpaWords(r, WpaCipherSuite::Aes, AkmSuite::Wpa2Psk);
             SetSecurity(r, true, ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes);
         }},
    };
    RunAssemblyCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(EditedProfileAssembly, Each8021xAndAdHocKindReplacesWhatItsControlsSetAndKeepsTheRest)
{
    // The 802.1X choice is the one the authentication handler left in the old record.
    const uint32_t station = kKeptFlags | kReplacedFlags;
    // The reverse of the station flags: Infrastructure starts set, so an ad hoc case has to clear
    // it.
    const uint32_t adHoc = station | ProfileFlags::Infrastructure;
    const AssemblyCase cases[] = {
        {"WPA 802.1X AES", Choose(kSecurityWpa8021x, 1), station | Ieee8021xFlags(ProfileIeee8021xMode::Wpa),
         [](ProfileRecord& r) {
             StoreTypedNetwork(r, false);
             StoreWpaWords(r, WpaCipherSuite::Aes, AkmSuite::Wpa8021x);
             StoreTyped8021xTexts(r);
             // For the 802.1X entries the authentication field does not carry the entry's own
             // name: WPA expects OpenSystem here, WPA2 expects SharedKey and WEP expects WpaPsk.
             // The 802.1X bits of the old flags are what tell these records from the ones without
             // it.
             SetSecurity(r, true, ProfileAuthMode::OpenSystem, ProfileCipher::Aes);
         }},
        {"WPA2 802.1X TKIP", Choose(kSecurityWpa28021x, 0), station | Ieee8021xFlags(ProfileIeee8021xMode::Wpa2),
         [](ProfileRecord& r) {
             StoreTypedNetwork(r, false);
             StoreWpaWords(r, WpaCipherSuite::Tkip, AkmSuite::Wpa28021x);
             StoreTyped8021xTexts(r);
             SetSecurity(r, true, ProfileAuthMode::SharedKey, ProfileCipher::Tkip);
         }},
        {"WEP 802.1X", Choose(kSecurityWep8021x, 0), station | Ieee8021xFlags(ProfileIeee8021xMode::Wep),
         [](ProfileRecord& r) {
             StoreTypedNetwork(r, false);
             const uint32_t akm = r.dwAkmSuite; // a WEP record has no key management suite
             // Writing the old suite back leaves that word as it was, so only the info word and
             // the two ciphers change.
             StoreWpaWords(r, WpaCipherSuite::None, akm);
             StoreTyped8021xTexts(r);
             SetSecurity(r, true, ProfileAuthMode::WpaPsk, ProfileCipher::Wep);
         }},
        {"WPA-PSK with the 802.1X choice left in the record: no passphrase", Choose(kSecurityWpaPsk, 0),
         station | Ieee8021xFlags(ProfileIeee8021xMode::Wpa),
         [](ProfileRecord& r) {
             StoreTypedNetwork(r, false);
             // The record's 802.1X choice wins over the chosen entry: the key management suite is
             // the 802.1X one and the identity texts are stored. The key text, its length and the
             // derived key keep their old bytes, although a passphrase was typed.
             StoreWpaWords(r, WpaCipherSuite::Tkip, AkmSuite::Wpa8021x);
             StoreTyped8021xTexts(r);
             SetSecurity(r, true, ProfileAuthMode::WpaPsk, ProfileCipher::Tkip);
         }},
        {"ad hoc open", Choose(kSecurityOpen, 0, true), adHoc,
         [](ProfileRecord& r) {
             StoreTypedNetwork(r, true);
             SetSecurity(r, false, ProfileAuthMode::OpenSystem, ProfileCipher::None);
         }},
        {"ad hoc WPA2-Personal: always AES", Choose(kSecurityWpa2Psk, 0, true), adHoc,
         [](ProfileRecord& r) {
             StoreTypedNetwork(r, true);
             StoreTypedPassphrase(r);
             // Position 0 means TKIP for the infrastructure WPA entries above; with ad hoc the
             // same position has to give AES.
             StoreWpaWords(r, WpaCipherSuite::Aes, AkmSuite::Wpa2Psk);
             SetSecurity(r, true, ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes);
         }},
        {"unknown kind: the record keeps its authentication", Choose(kSecurityUnknown, 0), station,
         [](ProfileRecord& r) {
             StoreTypedNetwork(r, false);
             // Privacy stays on and only the cipher is reset to None. No key, WPA word or 802.1X
             // text is written for an unknown kind.
             SetSecurity(r, true, ProfileAuthMode::Wpa2Psk, ProfileCipher::None);
         }},
    };
    RunAssemblyCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(EditedProfileAssembly, NamesChannelAndKeyIndexFollowTheirControlsOrKeepTheRecords)
{
    const uint32_t station = kKeptFlags | kReplacedFlags;
    const std::string longName(40, 'n');
    const AssemblyCase cases[] = {
        {"automatic channel, no key index chosen",
         [](EditedProfile& e) {
             // Choose builds the function and it is called at once on the same fields. The lines
             // after it then change single controls, so they must follow it.
             Choose(kSecurityOpen, 0)(e);
             e.autoChannel = true;
             e.keyIndexPosition = -1;
         },
         station,
         [&](ProfileRecord& r) {
             StoreTypedNetwork(r, false);
             // Set after StoreTypedNetwork, which has just written channel 6 and key index 1.
             // Without a chosen key index the record gets 0, not its old value.
             r.wChannel = kProfileChannelAuto;
             r.wKeyIndex = 0;
             SetSecurity(r, false, ProfileAuthMode::OpenSystem, ProfileCipher::None);
         }},
        {"no channel chosen: the record's stays",
         [](EditedProfile& e) {
             Choose(kSecurityOpen, 0)(e);
             e.channel = -1;
         },
         station,
         [&](ProfileRecord& r) {
             // Read before StoreTypedNetwork overwrites it with 6. Unlike the key index, a channel
             // of -1 keeps the record's value.
             const uint16_t channel = r.wChannel;
             StoreTypedNetwork(r, false);
             r.wChannel = channel;
             SetSecurity(r, false, ProfileAuthMode::OpenSystem, ProfileCipher::None);
         }},
        {"no SSID: the name's first 32 characters",
         [&](EditedProfile& e) {
             Choose(kSecurityOpen, 0)(e);
             Put(e.name, longName.c_str());
             Put(e.ssid, "");
         },
         station,
         [&](ProfileRecord& r) {
             StoreTypedNetwork(r, false);
             Put(r.szProfileName, longName.c_str());
             // The typed name has 40 characters, so the SSID is cut to the first 32 while the
             // profile name is stored from the whole text.
             Put(r.szSsid, longName.substr(0, 32).c_str());
             SetSecurity(r, false, ProfileAuthMode::OpenSystem, ProfileCipher::None);
         }},
        {"ad hoc without a name: named by its SSID",
         [](EditedProfile& e) {
             Choose(kSecurityOpen, 0, true)(e);
             Put(e.name, "");
         },
         station | ProfileFlags::Infrastructure,
         [&](ProfileRecord& r) {
             StoreTypedNetwork(r, true);
             // Replaces the "Office" that StoreTypedNetwork wrote, since the name control was
             // cleared and the typed SSID takes its place.
             Put(r.szProfileName, "KvaNet");
             SetSecurity(r, false, ProfileAuthMode::OpenSystem, ProfileCipher::None);
         }},
    };
    RunAssemblyCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(EditedProfileAssembly, KeysToSaveFollowTheEntryAndTheRecordsChoiceOf8021x)
{
    // The last two columns are the expected answers, and no row expects both. The two WPA-PSK rows
    // differ only in the old flags: with the 802.1X bit set, the passphrase is no longer to be
    // saved.
    const struct {
        int kind;
        int encryptionPosition;
        bool adHoc;
        uint32_t oldFlags;
        bool wepKeys;
        bool passphrase;
    } cases[] = {
        {kSecurityOpen, 0, false, 0, false, false},
        {kSecurityOpen, 1, false, 0, true, false},
        {kSecurityShared, 0, false, 0, true, false},
        {kSecurityWpaPsk, 0, false, 0, false, true},
        {kSecurityWpa2Psk, 1, false, 0, false, true},
        {kSecurityWpa2Psk, 0, true, 0, false, true},
        {kSecurityWpaPsk, 0, false, Ieee8021xFlags(ProfileIeee8021xMode::Wpa), false, false},
        {kSecurityWpa8021x, 1, false, Ieee8021xFlags(ProfileIeee8021xMode::Wpa), false, false},
        {kSecurityWep8021x, 0, false, Ieee8021xFlags(ProfileIeee8021xMode::Wep), false, false},
        {kSecurityUnknown, 0, false, 0, false, false},
    };
    for (const auto& c : cases) {
        EditedProfile edited = TypedFields();
        Choose(c.kind, c.encryptionPosition, c.adHoc)(edited);
        // The old record is passed as well because the 802.1X choice is read from its flags; the
        // controls set by Choose do not hold it.
        const EditedKeys keys = KeysToSave(edited, OldRecord(c.oldFlags));
        EXPECT_EQ(c.wepKeys, keys.wepKeys) << c.kind << "/" << c.encryptionPosition;
        EXPECT_EQ(c.passphrase, keys.passphrase) << c.kind << "/" << c.encryptionPosition;
    }
}
