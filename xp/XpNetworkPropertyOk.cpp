// The XP profile editor's OK: checks the controls in a fixed order, stops at the first failure
// with one box, and otherwise stores what the chosen entries mean, the XP fields, and hands the
// record on. The record is assembled on a copy, so a refused OK changes nothing.
#include <cstring>
#include <vector>

#include "base/Globals.h"
#include "base/TraceLog.h"
#include "station/NetworkProperty.h"
#include "station/ProfileEditorMessages.h"
#include "station/ProfileEditorRules.h"
#include "xp/XpAuthenticationEntries.h"
#include "xp/XpNetworkPropertyParts.h"

char g_szMapSsid[33] = {};

namespace {

constexpr int kMeshRoleMap = 2;

} // namespace

bool CNetworkProperty::AssembleEditedRecord()
{
    ProfileRecord& r = *m_pProfile;
    XpParts* xp = m_pXp;
    // 1. A profile is found by its name, also an ad hoc one.
    char name[50] = {};
    m_NameEdit.GetWindowText(name, sizeof name);
    if (name[0] == '\0') {
        ShowProfileEditorError(WirelessConfigurationCaption("Msg3_Title"),
                               MessageBoxText("Msg16_Value", "Profile name can not be empty !"));
        return false;
    }
    // 2.
    CopyField(r.szProfileName, sizeof r.szProfileName, name);
    char text[100] = {};
    m_SsidEdit.GetWindowText(text, 33);
    CopyField(r.szSsid, sizeof r.szSsid, text);
    // 3. A mesh point links by its mesh ID: it is the SSID before step 12 derives the key from it.
    if (EditorInMeshMode() && xp) {
        xp->meshId.GetWindowText(text, 33);
        CopyField(r.szMeshId, sizeof r.szMeshId, text);
        if (g_nMeshType == kMeshRoleMap)
            CopyField(g_szMapSsid, sizeof g_szMapSsid, r.szSsid);
        else
            CopyField(r.szSsid, sizeof r.szSsid, r.szMeshId);
    }
    // 4.
    if (m_AutoChannelCheck.GetCheck() == BST_CHECKED) {
        r.wChannel = kProfileChannelAuto;
    } else {
        const int position = m_ChannelCombo.GetCurSel();
        if (position >= 0 && position < m_nChannelCount) r.wChannel = m_Channels[position];
    }
    // 5, 6.
    if (xp) r.bRadioMeasurement = xp->radioMeasurement.GetCheck() == BST_CHECKED ? 1 : 0;
    r.wKeyIndex = static_cast<uint16_t>(KeyIndexToShow(static_cast<uint16_t>(m_KeyIndexCombo.GetCurSel())));
    // 7, 8.
    if (r.szSsid[0] == '\0') CopyField(r.szSsid, 33, r.szProfileName);
    const bool adHoc = m_AdHocCheck.GetCheck() == BST_CHECKED;
    if (adHoc)
        r.dwFlags &= ~ProfileFlags::Infrastructure;
    else
        r.dwFlags |= ProfileFlags::Infrastructure;

    // 9. The entry and its cipher, by position.
    const int kind = SelectedKind(adHoc);
    if (kind == kSecurityUnknown) return false;
    const XpEntryMeaning meaning = XpMeaningOfEntry(kind);
    const std::vector<int> choices = XpEncryptionChoices(kind, EditorInMeshMode());
    const int position = m_EncryptionCombo.GetCurSel();
    int encryption = kEncryptionNone;
    if (position >= 0 && position < static_cast<int>(choices.size()))
        encryption = choices[static_cast<size_t>(position)];
    else if (!choices.empty())
        encryption = choices.front();
    if (meaning.ieee8021x) {
        r.dwFlags |= ProfileFlags::Ieee8021x;
        SetFlag(ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift, meaning.ieee8021xMode);
    } else {
        r.dwFlags &= ~ProfileFlags::Ieee8021x;
    }
    if (kind == kSecurityOpen && encryption == kEncryptionNone) {
        // An open network without encryption keeps no authentication or cipher of an earlier
        // choice (an access point or mesh point would announce them).
        r.dwFlags &= ~ProfileFlags::Privacy;
        SetFlag(ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift, ProfileAuthMode::OpenSystem);
        SetFlag(ProfileFlags::CipherMask, ProfileFlags::CipherShift, ProfileCipher::None);
    } else {
        // 10.
        r.dwFlags |= ProfileFlags::Privacy;
        if ((kind == kSecurityOpen || kind == kSecurityShared) && encryption == kEncryptionWep && !SaveWepKeys())
            return false;
        // 11.
        SetFlag(ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift, meaning.authMode);
        SetFlag(ProfileFlags::CipherMask, ProfileFlags::CipherShift, static_cast<uint32_t>(encryption));
    }
    // 12.
    if (meaning.personalKey && !SavePassphrase()) return false;
    // 13, 14. The WPA words of the cipher.
    const bool aes = encryption == kEncryptionAes;
    auto storeCipherWords = [&]() {
        r.dwGroupCipher = r.dwPairwiseCipher = aes ? WpaCipherSuite::Aes : WpaCipherSuite::Tkip;
        SetFlag(ProfileFlags::CipherMask, ProfileFlags::CipherShift, aes ? ProfileCipher::Aes : ProfileCipher::Tkip);
    };
    if (meaning.personalKey) {
        r.dwWpaInfo = kWpaInfoUsed;
        storeCipherWords();
        r.dwAkmSuite = meaning.authMode == ProfileAuthMode::WpaPsk ? AkmSuite::WpaPsk : AkmSuite::Wpa2Psk;
    }
    if (meaning.ieee8021x) {
        r.dwWpaInfo = kWpaInfoUsed;
        if (meaning.ieee8021xMode == ProfileIeee8021xMode::Wep) {
            r.dwGroupCipher = r.dwPairwiseCipher = WpaCipherSuite::None;
            SetFlag(ProfileFlags::CipherMask, ProfileFlags::CipherShift, ProfileCipher::Wep);
        } else {
            r.dwAkmSuite =
                meaning.ieee8021xMode == ProfileIeee8021xMode::Wpa2 ? AkmSuite::Wpa28021x : AkmSuite::Wpa8021x;
            storeCipherWords();
        }
        m_IdentityEdit.GetWindowText(text, 50);
        CopyField(r.szIdentity, sizeof r.szIdentity, text);
        m_PasswordEdit.GetWindowText(text, 100);
        CopyField(r.szPassword, sizeof r.szPassword, text);
        m_UserNameEdit.GetWindowText(text, 50);
        CopyField(r.szUserName, sizeof r.szUserName, text);
        if (xp) {
            xp->domain.GetWindowText(text, 50);
            CopyField(r.szDomain, sizeof r.szDomain, text);
            const int source = xp->credentialSourceShown ? xp->credentialSource.GetSelectedIndex() : -1;
            if (source >= 0) r.dwCredentialSource = static_cast<uint32_t>(source);
        }
        CopyField(r.szCertificateName, sizeof r.szCertificateName, m_szUserCertReference);
    }
    SecureZeroMemory(text, sizeof text);
    return true;
}

void CNetworkProperty::OnOK()
{
    m_bLastOkStored = false;
    ProfileRecord* const edited = m_pProfile;
    if (!edited) return;
    ProfileRecord work;
    std::memcpy(&work, edited, sizeof work);
    m_pProfile = &work;
    const bool complete = AssembleEditedRecord();
    m_pProfile = edited;
    if (complete) std::memcpy(edited, &work, sizeof work);
    SecureZeroMemory(&work, sizeof work);
    if (!complete) return;
    // 15. The stored profile is linked anew, and the link thread may relink again.
    g_bForceRelink = 1;
    g_bProfileEditorOpen = 0;
    DbgLogValue("Profile editor saves", edited->szProfileName);
    // 16.
    HandOff();
}
