// The XP edition's record assembly of the profile editor's OK, without a window: for every kind
// of entry, what the controls (its own ones among them) replace in the record being edited and
// what it keeps.
#include <gtest/gtest.h>

#include "station/EditedProfile.h"
#include "station/ProfileEditorRules.h"
#include "station/tests/EditedProfileCases.h"

using namespace editedtest;

namespace {

// The XP controls on top of the shared ones: a station, not in mesh mode.
void TypeXpControls(EditedProfile& edited)
{
    // Governs the four fields set below: when it is false, the last test expects the record to
    // keep its own values for them.
    edited.xpControls = true;
    // Typed even though mesh mode is off. StoreEntry does not touch szMeshId, so the cases outside
    // mesh mode also check that this text is not stored.
    Put(edited.meshId, "KvaMeshOne");
    edited.radioMeasurement = true;
    Put(edited.domain, "CORP");
    // The field is an int because -1 stands for no choice made, which CredentialSource::Prompt
    // must replace here.
    edited.credentialSource = static_cast<int>(CredentialSource::Prompt);
}

// Builds the edit step of a case. The encryption position is an index whose meaning depends on the
// kind: 0 is no encryption for the open entry, WEP for the shared one and TKIP for WPA-PSK, while
// 1 is WEP for open and AES for WPA2-PSK.
std::function<void(EditedProfile&)> Choose(int kind, int encryptionPosition, bool adHoc = false)
{
    // Captures by value, since the step runs later in RunAssemblyCases, when the arguments of
    // Choose are gone.
    return [=](EditedProfile& edited) {
        TypeXpControls(edited);
        edited.kind = kind;
        edited.authPosition = kind;
        edited.encryptionPosition = encryptionPosition;
        edited.adHoc = adHoc;
    };
}

// The flags, the XP fields and the names every case with the XP controls stores.
void StoreEntry(ProfileRecord& record, bool adHoc, bool privacy, uint32_t authMode, uint32_t cipher)
{
    StoreTypedNetwork(record, adHoc);
    record.bRadioMeasurement = 1;
    // The expected record starts from the old flags, so the bit has to be cleared as well as set;
    // an open entry must lose a Privacy bit that the old record had.
    if (privacy)
        record.dwFlags |= ProfileFlags::Privacy;
    else
        record.dwFlags &= ~ProfileFlags::Privacy;
    // Clears only the 802.1X bit, not the mode field beside it, which therefore keeps its old
    // value in the entries without 802.1X.
    record.dwFlags &= ~ProfileFlags::Ieee8021x;
    SetFlags(record, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift, authMode);
    SetFlags(record, ProfileFlags::CipherMask, ProfileFlags::CipherShift, cipher);
}

// Expected record of an 802.1X entry: the common part as a station with privacy on, then what only
// these entries store. The domain and credential source are written here and not in StoreEntry, so
// the other entries are expected to keep the old ones.
void Store8021xEntry(ProfileRecord& record, uint32_t mode, uint32_t authMode, uint32_t cipher)
{
    StoreEntry(record, false, true, authMode, cipher);
    // Must follow StoreEntry, which clears this bit.
    record.dwFlags |= ProfileFlags::Ieee8021x;
    SetFlags(record, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift, mode);
    StoreTyped8021xTexts(record);
    Put(record.szDomain, "CORP");
    record.dwCredentialSource = CredentialSource::Prompt;
}

} // namespace

TEST(XpEditedProfileAssembly, EachWepAndPersonalEntryStoresItsMeaningAndKeepsTheRest)
{
    // The old record is ad hoc and holds the WEP 802.1X choice: the entry's own meaning
    // replaces the 802.1X bit, and its mode stays where the entry has none.
    const uint32_t old = kKeptFlags | kReplacedFlags | ProfileFlags::Ieee8021x |
                         (ProfileIeee8021xMode::Wep << ProfileFlags::Ieee8021xModeShift);
    const AssemblyCase cases[] = {
        {"open, no encryption", Choose(kSecurityOpen, 0), old,
         [](ProfileRecord& r) { StoreEntry(r, false, false, ProfileAuthMode::OpenSystem, ProfileCipher::None); }},
        {"open WEP", Choose(kSecurityOpen, 1), old,
         [](ProfileRecord& r) {
             // Only the typed keys are added for WEP; without a StoreWpaWords call the cipher and
             // AKM words are expected to stay as they were.
             StoreEntry(r, false, true, ProfileAuthMode::OpenSystem, ProfileCipher::Wep);
             StoreTypedWepKeys(r);
         }},
        {"shared WEP", Choose(kSecurityShared, 0), old,
         [](ProfileRecord& r) {
             StoreEntry(r, false, true, ProfileAuthMode::SharedKey, ProfileCipher::Wep);
             StoreTypedWepKeys(r);
         }},
        {"WPA-PSK TKIP", Choose(kSecurityWpaPsk, 0), old,
         [](ProfileRecord& r) {
             StoreEntry(r, false, true, ProfileAuthMode::WpaPsk, ProfileCipher::Tkip);
             StoreTypedPassphrase(r);
             StoreWpaWords(r, WpaCipherSuite::Tkip, AkmSuite::WpaPsk);
         }},
        {"WPA2-PSK AES", Choose(kSecurityWpa2Psk, 1), old,
         [](ProfileRecord& r) {
             StoreEntry(r, false, true, ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes);
             StoreTypedPassphrase(r);
             StoreWpaWords(r, WpaCipherSuite::Aes, AkmSuite::Wpa2Psk);
         }},
        {"ad hoc WPA-None AES", Choose(kSecurityWpaNone, 1, true), old,
         [](ProfileRecord& r) {
             // Stored with the same auth mode, cipher and AKM suite as the WPA2-PSK AES case
             // above; the ad hoc argument is the only difference between the two expectations.
             StoreEntry(r, true, true, ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes);
             StoreTypedPassphrase(r);
             StoreWpaWords(r, WpaCipherSuite::Aes, AkmSuite::Wpa2Psk);
         }},
    };
    RunAssemblyCases(cases, sizeof cases / sizeof cases[0]);
}

// For these entries the auth mode does not identify the choice: WPA and WPA2 CCKM both store
// OpenSystem, and WEP stores WpaPsk. The 802.1X mode is what tells the five apart, so both fields
// are checked in each case.
TEST(XpEditedProfileAssembly, Each8021xEntryStoresItsMeaningItsTextsAndTheXpFields)
{
    const uint32_t old = kKeptFlags | kReplacedFlags;
    const AssemblyCase cases[] = {
        {"WPA 802.1X TKIP", Choose(kSecurityWpa8021x, 0), old,
         [](ProfileRecord& r) {
             Store8021xEntry(r, ProfileIeee8021xMode::Wpa, ProfileAuthMode::OpenSystem, ProfileCipher::Tkip);
             StoreWpaWords(r, WpaCipherSuite::Tkip, AkmSuite::Wpa8021x);
         }},
        {"WPA2 802.1X AES", Choose(kSecurityWpa28021x, 1), old,
         [](ProfileRecord& r) {
             Store8021xEntry(r, ProfileIeee8021xMode::Wpa2, ProfileAuthMode::SharedKey, ProfileCipher::Aes);
             StoreWpaWords(r, WpaCipherSuite::Aes, AkmSuite::Wpa28021x);
         }},
        {"WEP 802.1X: no keys of its own", Choose(kSecurityWep8021x, 0), old,
         [](ProfileRecord& r) {
             Store8021xEntry(r, ProfileIeee8021xMode::Wep, ProfileAuthMode::WpaPsk, ProfileCipher::Wep);
             // Passing the record's own AKM suite back leaves that word unchanged; only the cipher
             // suite is replaced, by None.
             StoreWpaWords(r, WpaCipherSuite::None, r.dwAkmSuite);
         }},
        {"WPA CCKM TKIP", Choose(kSecurityWpaCckm, 0), old,
         [](ProfileRecord& r) {
             Store8021xEntry(r, ProfileIeee8021xMode::WpaCckm, ProfileAuthMode::Wpa2Psk, ProfileCipher::Tkip);
             StoreWpaWords(r, WpaCipherSuite::Tkip, AkmSuite::Wpa8021x);
         }},
        {"WPA2 CCKM AES", Choose(kSecurityWpa2Cckm, 1), old,
         [](ProfileRecord& r) {
             Store8021xEntry(r, ProfileIeee8021xMode::Wpa2Cckm, ProfileAuthMode::OpenSystem, ProfileCipher::Aes);
             // Both CCKM entries expect the Wpa8021x suite, unlike the plain WPA2 802.1X entry,
             // which expects Wpa28021x.
             StoreWpaWords(r, WpaCipherSuite::Aes, AkmSuite::Wpa8021x);
         }},
    };
    RunAssemblyCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(XpEditedProfileAssembly, AMeshPointLinksByItsMeshIdAndAMeshAccessPointByItsSsid)
{
    const uint32_t old = kKeptFlags | kReplacedFlags;
    const auto mesh = [](int role) {
        return [=](EditedProfile& e) {
            // Starts from the ad hoc WPA-None AES choice and then adds the mesh fields, which
            // Choose leaves alone, so the two cases using it differ only in their role.
            Choose(kSecurityWpaNone, 1, true)(e);
            e.meshMode = true;
            e.meshRole = role;
        };
    };
    const AssemblyCase cases[] = {
        {"mesh point: the mesh ID is the SSID its key is derived with", mesh(1), old,
         [](ProfileRecord& r) {
             StoreEntry(r, true, true, ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes);
             Put(r.szMeshId, "KvaMeshOne");
             Put(r.szSsid, "KvaMeshOne");
             // A WPA passphrase key is derived with the SSID as salt, so the same passphrase gives
             // another key here. The mesh ID has to be named, as it has replaced the typed SSID.
             StoreTypedPassphrase(r, "KvaMeshOne");
             StoreWpaWords(r, WpaCipherSuite::Aes, AkmSuite::Wpa2Psk);
         }},
        {"mesh access point: its own SSID", mesh(kMeshRoleAccessPoint), old,
         [](ProfileRecord& r) {
             StoreEntry(r, true, true, ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes);
             Put(r.szMeshId, "KvaMeshOne");
             // The mesh ID is stored in its own field only; the typed SSID stays, and the key is
             // derived without the mesh ID.
             StoreTypedPassphrase(r);
             StoreWpaWords(r, WpaCipherSuite::Aes, AkmSuite::Wpa2Psk);
         }},
        {"mesh mode, open: no encryption is offered",
         [](EditedProfile& e) {
             // Position 1 means WEP for an open entry outside mesh mode. In mesh mode the same
             // position must store no privacy and cipher None.
             Choose(kSecurityOpen, 1, true)(e);
             e.meshMode = true;
             e.meshRole = 1;
         },
         old,
         [](ProfileRecord& r) {
             StoreEntry(r, true, false, ProfileAuthMode::OpenSystem, ProfileCipher::None);
             Put(r.szMeshId, "KvaMeshOne");
             Put(r.szSsid, "KvaMeshOne");
         }},
    };
    RunAssemblyCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(XpEditedProfileAssembly, XpFieldsWithoutTheirControlsOrChoiceKeepTheRecords)
{
    const uint32_t old = kKeptFlags | kReplacedFlags;
    const AssemblyCase cases[] = {
        {"no XP controls: mesh ID, radio measurement, domain and credential source kept",
         [](EditedProfile& e) {
             // An 802.1X entry is used because only these store a domain and credential source;
             // with another entry both would be kept anyway.
             Choose(kSecurityWpa8021x, 0)(e);
             e.xpControls = false;
             // Mesh mode is on to show that without the XP controls it has no effect: the typed
             // SSID is stored and the mesh ID is not.
             e.meshMode = true;
         },
         old,
         [](ProfileRecord& r) {
             // Saved before Store8021xEntry sets the field to 1, and put back afterwards as the
             // value to be kept.
             const unsigned char radio = r.bRadioMeasurement;
             Store8021xEntry(r, ProfileIeee8021xMode::Wpa, ProfileAuthMode::OpenSystem, ProfileCipher::Tkip);
             StoreWpaWords(r, WpaCipherSuite::Tkip, AkmSuite::Wpa8021x);
             r.bRadioMeasurement = radio;
             // Undoes the CORP that Store8021xEntry has just written: an untouched field is
             // expected to hold the sentinel bytes throughout.
             std::memset(r.szDomain, kSentinel, sizeof r.szDomain);
             std::memset(&r.dwCredentialSource, kSentinel, sizeof r.dwCredentialSource);
         }},
        {"no credential source chosen: the record's stays",
         [](EditedProfile& e) {
             Choose(kSecurityWpa8021x, 0)(e);
             e.credentialSource = -1;
         },
         old,
         [](ProfileRecord& r) {
             Store8021xEntry(r, ProfileIeee8021xMode::Wpa, ProfileAuthMode::OpenSystem, ProfileCipher::Tkip);
             StoreWpaWords(r, WpaCipherSuite::Tkip, AkmSuite::Wpa8021x);
             // Only the source goes back to the sentinel; the domain is still expected to become
             // CORP, so one missing choice does not hold back the other XP fields.
             std::memset(&r.dwCredentialSource, kSentinel, sizeof r.dwCredentialSource);
         }},
    };
    RunAssemblyCases(cases, sizeof cases / sizeof cases[0]);
}
