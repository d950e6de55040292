// The steps of the profile editor's record assembly that both editions share.
#include "EditedProfile.h"

#include <windows.h>

#include <cstring>

#include "station/ProfileEditorRules.h"
#include "station/crypto/HexKey.h"

// SecureZeroMemory is used because a compiler may drop a plain memset on an object about to end.
// Each copy of the struct wipes its own arrays.
EditedProfile::~EditedProfile()
{
    SecureZeroMemory(wepKeys, sizeof wepKeys);
    SecureZeroMemory(passphrase, sizeof passphrase);
    SecureZeroMemory(passphraseConfirm, sizeof passphraseConfirm);
    SecureZeroMemory(password, sizeof password);
}

// size must be at least 1, since size - 1 wraps at 0. The field is zeroed before the copy, which
// leaves its last byte NUL, so text must not lie inside the field.
void CopyTextField(char* field, size_t size, const char* text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text, strnlen(text, size - 1));
}

// Runs before StoreChannelAndType, which may name an ad hoc record by this SSID, and before
// StorePassphrase, which derives the key from it.
void StoreNetworkNames(const EditedProfile& edited, ProfileRecord& record)
{
    CopyTextField(record.szProfileName, sizeof record.szProfileName, edited.name);
    CopyTextField(record.szSsid, sizeof record.szSsid, edited.ssid);
    // A mesh point links by its mesh ID: it is the SSID before the key is derived from it.
    if (edited.meshMode && edited.xpControls) {
        CopyTextField(record.szMeshId, sizeof record.szMeshId, edited.meshId);
        if (edited.meshRole != kMeshRoleAccessPoint)
            CopyTextField(record.szSsid, sizeof record.szSsid, record.szMeshId);
    }
    // No SSID holds more than 32 characters, also one taken from a longer name.
    if (record.szSsid[0] == '\0') CopyTextField(record.szSsid, 33, record.szProfileName);
}

void StoreChannelAndType(const EditedProfile& edited, ProfileRecord& record)
{
    // AUTO wins over a chosen channel; with neither, wChannel keeps the value the record came
    // with.
    if (edited.autoChannel)
        record.wChannel = kProfileChannelAuto;
    else if (edited.channel >= 0)
        record.wChannel = static_cast<uint16_t>(edited.channel);
    record.wKeyIndex = static_cast<uint16_t>(KeyIndexToShow(static_cast<uint16_t>(edited.keyIndexPosition)));
    if (edited.adHoc) {
        record.dwFlags &= ~ProfileFlags::Infrastructure;
        if (record.szProfileName[0] == '\0')
            CopyTextField(record.szProfileName, sizeof record.szProfileName, record.szSsid);
    } else {
        record.dwFlags |= ProfileFlags::Infrastructure;
    }
}

void StoreWepKeys(const EditedProfile& edited, ProfileRecord& record)
{
    for (int i = 0; i < 4; ++i) {
        const int digits = static_cast<int>(strnlen(edited.wepKeys[i], sizeof edited.wepKeys[i]));
        if (digits == 0) {
            record.wWepKeyLength[i] = 0;
            continue;
        }
        // The digit count alone picks the key size: 10 digits take the 64-bit length, 26 the
        // 128-bit one.
        const int bytes = digits > 10 ? kWep128KeyLength : kWep64KeyLength;
        HexKeyToBytes(edited.wepKeys[i], digits, record.wepKey[i], bytes, false);
        record.wWepKeyLength[i] = static_cast<uint16_t>(bytes);
    }
}

// The length and the master key are taken from the stored text, not the typed one, so they agree
// with it even if the field cuts the passphrase. Changing the SSID afterwards makes pmk stale.
void StorePassphrase(const EditedProfile& edited, ProfileRecord& record)
{
    CopyTextField(record.szKeyText, sizeof record.szKeyText, edited.passphrase);
    record.dwKeyTextLength = static_cast<uint32_t>(std::strlen(record.szKeyText));
    PmkFromPassphrase(record.szKeyText, record.szSsid, record.pmk);
}

void Store8021xTexts(const EditedProfile& edited, ProfileRecord& record)
{
    CopyTextField(record.szIdentity, sizeof record.szIdentity, edited.identity);
    CopyTextField(record.szPassword, sizeof record.szPassword, edited.password);
    CopyTextField(record.szUserName, sizeof record.szUserName, edited.userName);
    CopyTextField(record.szCertificateName, sizeof record.szCertificateName, edited.certificateName);
}

// The cipher is held twice, in the suite words and in the flag bits; both are set here so that
// they agree.
void StoreWpaCipher(bool aes, ProfileRecord& record)
{
    record.dwGroupCipher = record.dwPairwiseCipher = aes ? WpaCipherSuite::Aes : WpaCipherSuite::Tkip;
    record.dwFlags = SetProfileFlagField(record.dwFlags, ProfileFlags::CipherMask, ProfileFlags::CipherShift,
                                         aes ? ProfileCipher::Aes : ProfileCipher::Tkip);
}
