// The main edition's OK: checks the controls in a fixed order, stops at the first failure
// with one box, and otherwise assembles the record and hands it on. (The XP edition's, with its
// own entries and fields, is in xp/.)
#include "NetworkProperty.h"

#include <cstring>

#include "base/TraceLog.h"
#include "station/ProfileEditorMessages.h"
#include "station/ProfileEditorRules.h"
#include "station/ProfileEditorTables.h"

void CNetworkProperty::OnOK()
{
    m_bLastOkStored = false;
    ProfileRecord& r = *m_pProfile;
    // 1. An ad hoc profile may be saved without a name (the main edition names it by its SSID).
    const int encryptionPosition = m_EncryptionCombo.GetCurSel();
    const bool adHocBox = m_AdHocCheck.GetCheck() == BST_CHECKED;
    char name[50] = {};
    m_NameEdit.GetWindowText(name, sizeof name);
    if (name[0] == '\0' && !adHocBox) {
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

    // 16.
    DbgLogValue("Profile editor saves", r.szProfileName);
    HandOff();
}
