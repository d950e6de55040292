// The XP edition's record assembly: its entries are known by their positions, each with one
// meaning (xp/XpAuthenticationEntries.h), and it stores its own fields (radio measurement, the
// 802.1X domain and credential source).
#include <vector>

#include "station/EditedProfile.h"
#include "station/ProfileEditorRules.h"
#include "xp/XpAuthenticationEntries.h"

namespace {

// The chosen encryption entry; the first the entry offers when none is chosen.
int EncryptionOf(const EditedProfile& edited)
{
    const std::vector<int> choices = XpEncryptionChoices(edited.kind, edited.meshMode);
    const int position = edited.encryptionPosition;
    if (position >= 0 && position < static_cast<int>(choices.size())) return choices[static_cast<size_t>(position)];
    return choices.empty() ? kEncryptionNone : choices.front();
}

void SetField(ProfileRecord& record, uint32_t mask, int shift, uint32_t value)
{
    record.dwFlags = SetProfileFlagField(record.dwFlags, mask, shift, value);
}

// Privacy, authentication and cipher bits of the entry, the 802.1X bit and mode with them.
void StoreEntryFlags(const EditedProfile& edited, const XpEntryMeaning& meaning, int encryption, ProfileRecord& record)
{
    if (meaning.ieee8021x) {
        record.dwFlags |= ProfileFlags::Ieee8021x;
        SetField(record, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift, meaning.ieee8021xMode);
    } else {
        record.dwFlags &= ~ProfileFlags::Ieee8021x;
    }
    if (edited.kind == kSecurityOpen && encryption == kEncryptionNone) {
        // An open network without encryption keeps no authentication or cipher of an earlier
        // choice (an access point or mesh point would announce them).
        record.dwFlags &= ~ProfileFlags::Privacy;
        SetField(record, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift, ProfileAuthMode::OpenSystem);
        SetField(record, ProfileFlags::CipherMask, ProfileFlags::CipherShift, ProfileCipher::None);
        return;
    }
    record.dwFlags |= ProfileFlags::Privacy;
    SetField(record, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift, meaning.authMode);
    SetField(record, ProfileFlags::CipherMask, ProfileFlags::CipherShift, static_cast<uint32_t>(encryption));
}

// The WPA words of an 802.1X entry and its texts, the XP ones with them.
void Store8021x(const EditedProfile& edited, const XpEntryMeaning& meaning, int encryption, ProfileRecord& record)
{
    record.dwWpaInfo = kWpaInfoUsed;
    if (meaning.ieee8021xMode == ProfileIeee8021xMode::Wep) {
        record.dwGroupCipher = record.dwPairwiseCipher = WpaCipherSuite::None;
        SetField(record, ProfileFlags::CipherMask, ProfileFlags::CipherShift, ProfileCipher::Wep);
    } else {
        record.dwAkmSuite =
            meaning.ieee8021xMode == ProfileIeee8021xMode::Wpa2 ? AkmSuite::Wpa28021x : AkmSuite::Wpa8021x;
        StoreWpaCipher(encryption == kEncryptionAes, record);
    }
    Store8021xTexts(edited, record);
    if (!edited.xpControls) return;
    CopyTextField(record.szDomain, sizeof record.szDomain, edited.domain);
    if (edited.credentialSource >= 0) record.dwCredentialSource = static_cast<uint32_t>(edited.credentialSource);
}

} // namespace

EditedKeys KeysToSave(const EditedProfile& edited, const ProfileRecord&)
{
    const int kind = edited.kind;
    EditedKeys keys;
    keys.wepKeys = (kind == kSecurityOpen || kind == kSecurityShared) && EncryptionOf(edited) == kEncryptionWep;
    keys.passphrase = XpMeaningOfEntry(kind).personalKey;
    return keys;
}

ProfileRecord AssembleEditedProfile(const EditedProfile& edited, const ProfileRecord& old)
{
    ProfileRecord record = old;
    StoreNetworkNames(edited, record);
    StoreChannelAndType(edited, record);
    if (edited.xpControls) record.bRadioMeasurement = edited.radioMeasurement ? 1 : 0;

    const XpEntryMeaning meaning = XpMeaningOfEntry(edited.kind);
    const int encryption = EncryptionOf(edited);
    const EditedKeys keys = KeysToSave(edited, old);
    StoreEntryFlags(edited, meaning, encryption, record);
    if (keys.wepKeys) StoreWepKeys(edited, record);
    if (keys.passphrase) {
        StorePassphrase(edited, record);
        record.dwWpaInfo = kWpaInfoUsed;
        StoreWpaCipher(encryption == kEncryptionAes, record);
        record.dwAkmSuite = meaning.authMode == ProfileAuthMode::WpaPsk ? AkmSuite::WpaPsk : AkmSuite::Wpa2Psk;
    }
    if (meaning.ieee8021x) Store8021x(edited, meaning, encryption, record);
    return record;
}
