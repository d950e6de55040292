// The profile editor's OK: checks the controls in a fixed order, stops at the first failure
// with one box, and otherwise assembles the record and hands it on.
#include "NetworkProperty.h"

#include <cstring>

#include "base/Edition.h"
#include "base/Globals.h"
#include "base/ShellServices.h"
#include "base/TraceLog.h"
#include "station/ProfileEditorMessages.h"
#include "station/ProfileEditorRules.h"
#include "station/ProfileEditorTables.h"
#include "station/ProfileList.h"
#include "station/WLanProfilePage.h"
#include "station/crypto/HexKey.h"

namespace {

// The editor's box captions.
CString WirelessConfigurationCaption(const char* key) { return MessageBoxText(key, "Wireless configuration"); }

// The text cut to size - 1 characters, the rest of the field zeroed.
void CopyField(char* field, size_t size, const char* text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text, strnlen(text, size - 1));
}

} // namespace

bool CNetworkProperty::SaveWepKeys()
{
    ProfileRecord& r = *m_pProfile;
    OnSelchangeKeyIndex();
    if (!m_bKeyValid) return false;
    const size_t length = std::strlen(m_szKeyTable[KeyIndexToShow(r.wKeyIndex)]);
    if (!IsSavableWepKeyTextLength(length)) {
        ShowProfileEditorError(WirelessConfigurationCaption("Msg13_Title"),
                               MessageBoxText("Msg13_Value", "ASCII key length error! It should be 5 or 13."));
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        const int digits = static_cast<int>(std::strlen(m_szKeyTable[i]));
        if (digits == 0) {
            r.wWepKeyLength[i] = 0;
            continue;
        }
        const int bytes = digits > 10 ? kWep128KeyLength : kWep64KeyLength;
        HexKeyToBytes(m_szKeyTable[i], digits, r.wepKey[i], bytes, false);
        r.wWepKeyLength[i] = static_cast<uint16_t>(bytes);
    }
    return true;
}

bool CNetworkProperty::SavePassphrase()
{
    ProfileRecord& r = *m_pProfile;
    char text[256] = {};
    char confirm[256] = {};
    m_WpaKeyEdit.GetWindowText(text, sizeof text);
    m_WpaConfirmEdit.GetWindowText(confirm, sizeof confirm);
    DbgLogSecret("Profile editor passphrase", text);
    const PassphraseProblem problem = CheckPassphrase(text, confirm);
    SecureZeroMemory(confirm, sizeof confirm);
    const CString caption = WirelessConfigurationCaption("Msg13_Title");
    const CString tooLongDetail = MessageBoxText("Msg18_Value2", "Key length can not be more than 64!");
    switch (problem) {
    case PassphraseProblem::Mismatch:
        ShowProfileEditorError(caption, MessageBoxText("Msg17_Value", "Confirm network key does not match !"));
        break;
    case PassphraseProblem::TooShort:
        ShowProfileEditorError(caption, MessageBoxText("Msg14_Value", "You must set key with 8 characters at least!"));
        break;
    case PassphraseProblem::TooLong:
        ShowProfileEditorError(
            caption, TwoPartText(m_bApMode ? MessageBoxText("Msg15_Value1", "AP mode passphrase length invalid:")
                                           : MessageBoxText("Msg18_Value1", "STA mode passphrase length invalid:"),
                                 tooLongDetail));
        break;
    default:
        break;
    }
    if (problem == PassphraseProblem::Mismatch || problem == PassphraseProblem::TooShort ||
        problem == PassphraseProblem::TooLong) {
        SecureZeroMemory(text, sizeof text);
        m_WpaKeyEdit.SetFocus();
        return false;
    }
    // The text is kept even when a 64-character key then turns out not to be hexadecimal.
    CopyField(r.szKeyText, sizeof r.szKeyText, text);
    r.dwKeyTextLength = static_cast<uint32_t>(std::strlen(r.szKeyText));
    SecureZeroMemory(text, sizeof text);
    if (problem == PassphraseProblem::NotHexadecimal) {
        ShowProfileEditorError(
            caption, TwoPartText(MessageBoxText("Msg24_Value1", "WPA(2)-PSK passphrase invalid:"),
                                 MessageBoxText("Msg24_Value2",
                                                "Passphrase must be 64 Hexadecimal or 8 to 63 ASCII characters!")));
        return false;
    }
    PmkFromPassphrase(r.szKeyText, r.szSsid, r.pmk);
    return true;
}

void CNetworkProperty::OnOK()
{
    m_bLastOkStored = false;
    ProfileRecord& r = *m_pProfile;
    // 1. An ad hoc profile may be saved without a name (the main edition names it by its SSID).
    const int encryptionPosition = m_EncryptionCombo.GetCurSel();
    const bool adHocBox = m_AdHocCheck.GetCheck() == BST_CHECKED;
    char name[50] = {};
    m_NameEdit.GetWindowText(name, sizeof name);
    if (name[0] == '\0' && (kXpEdition || !adHocBox)) {
        ShowProfileEditorError(WirelessConfigurationCaption("Msg3_Title"),
                               MessageBoxText("Msg16_Value", "Profile name can not be empty !"));
        return;
    }
    // 2, 3.
    CopyField(r.szProfileName, sizeof r.szProfileName, name);
    char ssid[33] = {};
    m_SsidEdit.GetWindowText(ssid, sizeof ssid);
    CopyField(r.szSsid, sizeof r.szSsid, ssid);
    if (m_AutoChannelCheck.GetCheck() == BST_CHECKED) {
        r.wChannel = kProfileChannelAuto;
    } else {
        const int position = m_ChannelCombo.GetCurSel();
        // Without a channel list the record keeps its channel.
        if (position >= 0 && position < m_nChannelCount) r.wChannel = m_Channels[position];
    }
    r.wKeyIndex = static_cast<uint16_t>(KeyIndexToShow(static_cast<uint16_t>(m_KeyIndexCombo.GetCurSel())));

    // 4, 5.
    if (r.szSsid[0] == '\0') CopyField(r.szSsid, 33, r.szProfileName);
    if (r.szSsid[0] == '\0') {
        ShowProfileEditorError(WirelessConfigurationCaption("Msg3_Title"),
                               MessageBoxText("Msg26_Value", "SSID  empty !"), false);
        return;
    }
    if (!IsAsciiSsid(r.szSsid)) {
        ShowProfileEditorError("Input SSID", "SSID must is ASCII !\n", false, m_hWnd);
        return;
    }
    // 6.
    if (adHocBox) {
        r.dwFlags &= ~ProfileFlags::Infrastructure;
        if (r.szProfileName[0] == '\0') CopyField(r.szProfileName, sizeof r.szProfileName, r.szSsid);
    } else {
        r.dwFlags |= ProfileFlags::Infrastructure;
    }
    // 7, 8, 9.
    if (m_AuthCombo.GetCurSel() < 0) return;
    const bool infrastructure = (r.dwFlags & ProfileFlags::Infrastructure) != 0;
    const int kind = SelectedKind(!infrastructure);
    int encryption = EffectiveEncryptionOf(encryptionPosition, kind, infrastructure);
    if (kind != kSecurityOpen || encryption != kEncryptionNone)
        r.dwFlags |= ProfileFlags::Privacy;
    else
        r.dwFlags &= ~ProfileFlags::Privacy;

    // 10. WEP keys.
    const bool wep =
        (kind == kSecurityOpen || kind == kSecurityShared) && (encryption == kEncryptionWep || kind == kSecurityShared);
    if (wep) {
        encryption = kEncryptionWep;
        if (!SaveWepKeys()) return;
    }
    // 11.
    SetFlag(ProfileFlags::CipherMask, ProfileFlags::CipherShift, static_cast<uint32_t>(((encryption % 4) + 4) % 4));

    // 12. WPA personal key.
    const bool ieee8021x = (r.dwFlags & ProfileFlags::Ieee8021x) != 0;
    const bool personal = (kind == kSecurityWpaPsk || kind == kSecurityWpa2Psk) && !ieee8021x;
    if (personal && !SavePassphrase()) return;

    // 13. Personal key management.
    if (personal) {
        r.dwWpaInfo = kWpaInfoUsed;
        const bool aes = m_EncryptionCombo.GetCurSel() != 0 || adHocBox;
        r.dwGroupCipher = r.dwPairwiseCipher = aes ? WpaCipherSuite::Aes : WpaCipherSuite::Tkip;
        SetFlag(ProfileFlags::CipherMask, ProfileFlags::CipherShift, aes ? ProfileCipher::Aes : ProfileCipher::Tkip);
        r.dwAkmSuite = kind == kSecurityWpaPsk ? AkmSuite::WpaPsk : AkmSuite::Wpa2Psk;
    }
    // 14. 802.1X.
    if (ieee8021x) {
        r.dwWpaInfo = kWpaInfoUsed;
        const uint32_t mode = Flag(ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift);
        if (mode == ProfileIeee8021xMode::Wep) {
            r.dwGroupCipher = r.dwPairwiseCipher = WpaCipherSuite::None;
            SetFlag(ProfileFlags::CipherMask, ProfileFlags::CipherShift, ProfileCipher::Wep);
        } else if (mode == ProfileIeee8021xMode::Wpa || mode == ProfileIeee8021xMode::Wpa2) {
            r.dwAkmSuite = mode == ProfileIeee8021xMode::Wpa ? AkmSuite::Wpa8021x : AkmSuite::Wpa28021x;
            const bool tkip = encryptionPosition == 0;
            r.dwGroupCipher = r.dwPairwiseCipher = tkip ? WpaCipherSuite::Tkip : WpaCipherSuite::Aes;
            SetFlag(ProfileFlags::CipherMask, ProfileFlags::CipherShift,
                    tkip ? ProfileCipher::Tkip : ProfileCipher::Aes);
        }
        char field[100] = {};
        m_IdentityEdit.GetWindowText(field, 50);
        CopyField(r.szIdentity, sizeof r.szIdentity, field);
        m_PasswordEdit.GetWindowText(field, 100);
        CopyField(r.szPassword, sizeof r.szPassword, field);
        DbgLogSecret("Profile editor 802.1X password", field);
        SecureZeroMemory(field, sizeof field);
        CopyField(r.szCertificateName, sizeof r.szCertificateName, m_szCertificateName);
        m_UserNameEdit.GetWindowText(field, 50);
        CopyField(r.szUserName, sizeof r.szUserName, field);
    }
    // 15.
    SetFlag(ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift,
            AuthModeOfKind(kind, Flag(ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift)));

    SaveEditionFields();

    // 16.
    DbgLogValue("Profile editor saves", r.szProfileName);
    HandOff();
}

void CNetworkProperty::HandOff()
{
    const ProfileRecord& r = *m_pProfile;
    if (m_bModalForm) {
        // The caller stores the result; IDOK tells it the record was written back.
        if (m_pCallerProfile) std::memcpy(m_pCallerProfile, &r, sizeof r);
        m_bLastOkStored = true;
        g_bProfileEditorOpen = 0;
        EndDialog(IDOK);
        return;
    }
    if (m_bApMode) {
        if (ProfileRecord* apConfig = ApConfigPageProfile()) {
            std::memcpy(apConfig, &r, sizeof r);
            m_bLastOkStored = true;
        }
        return;
    }
    CWLanProfilePage* page = g_pStationProfilePage;
    if (!page) return;
    std::memcpy(&page->StagedProfile, &r, sizeof r);
    page->RemoveProfileByName(r.szProfileName);
    page->AddEditedProfile();
    // A full list keeps the record out.
    m_bLastOkStored = FindProfile(page->ProfileList.records, page->ProfileList.count, r.szProfileName) >= 0;
}
