// The main edition's record assembly: its entries are known by their texts, and the 802.1X
// choice is the one the authentication handler left in the record. (The XP edition's, with its
// own entries and fields, is in xp/.)
#include "EditedProfile.h"

#include "station/ProfileEditorRules.h"

namespace {

int EncryptionOf(const EditedProfile& edited)
{
    return EffectiveEncryptionOf(edited.encryptionPosition, edited.kind, !edited.adHoc);
}

uint32_t Field(const ProfileRecord& record, uint32_t mask, int shift)
{
    return GetProfileFlagField(record.dwFlags, mask, shift);
}

void SetField(ProfileRecord& record, uint32_t mask, int shift, uint32_t value)
{
    record.dwFlags = SetProfileFlagField(record.dwFlags, mask, shift, value);
}

// The WPA words of the 802.1X mode the record holds.
void Store8021xMode(const EditedProfile& edited, ProfileRecord& record)
{
    record.dwWpaInfo = kWpaInfoUsed;
    const uint32_t mode = Field(record, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift);
    if (mode == ProfileIeee8021xMode::Wep) {
        record.dwGroupCipher = record.dwPairwiseCipher = WpaCipherSuite::None;
        SetField(record, ProfileFlags::CipherMask, ProfileFlags::CipherShift, ProfileCipher::Wep);
    } else if (mode == ProfileIeee8021xMode::Wpa || mode == ProfileIeee8021xMode::Wpa2) {
        record.dwAkmSuite = mode == ProfileIeee8021xMode::Wpa ? AkmSuite::Wpa8021x : AkmSuite::Wpa28021x;
        StoreWpaCipher(edited.encryptionPosition != 0, record);
    }
}

} // namespace

EditedKeys KeysToSave(const EditedProfile& edited, const ProfileRecord& old)
{
    const int kind = edited.kind;
    const bool wepKind = kind == kSecurityOpen || kind == kSecurityShared;
    EditedKeys keys;
    keys.wepKeys = wepKind && (EncryptionOf(edited) == kEncryptionWep || kind == kSecurityShared);
    // An 802.1X record's key comes from its authentication, not from a passphrase.
    keys.passphrase = (kind == kSecurityWpaPsk || kind == kSecurityWpa2Psk) && !(old.dwFlags & ProfileFlags::Ieee8021x);
    return keys;
}

ProfileRecord AssembleEditedProfile(const EditedProfile& edited, const ProfileRecord& old)
{
    ProfileRecord record = old;
    StoreNetworkNames(edited, record);
    StoreChannelAndType(edited, record);

    const int kind = edited.kind;
    const EditedKeys keys = KeysToSave(edited, old);
    int encryption = EncryptionOf(edited);
    if (kind != kSecurityOpen || encryption != kEncryptionNone)
        record.dwFlags |= ProfileFlags::Privacy;
    else
        record.dwFlags &= ~ProfileFlags::Privacy;
    if (keys.wepKeys) {
        encryption = kEncryptionWep;
        StoreWepKeys(edited, record);
    }
    SetField(record, ProfileFlags::CipherMask, ProfileFlags::CipherShift,
             static_cast<uint32_t>(((encryption % 4) + 4) % 4));

    if (keys.passphrase) {
        StorePassphrase(edited, record);
        record.dwWpaInfo = kWpaInfoUsed;
        // An ad hoc network's personal key is always AES.
        StoreWpaCipher(edited.encryptionPosition != 0 || edited.adHoc, record);
        record.dwAkmSuite = kind == kSecurityWpaPsk ? AkmSuite::WpaPsk : AkmSuite::Wpa2Psk;
    }
    if (record.dwFlags & ProfileFlags::Ieee8021x) {
        Store8021xMode(edited, record);
        Store8021xTexts(edited, record);
    }
    SetField(record, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift,
             AuthModeOfKind(kind, Field(record, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift)));
    return record;
}
