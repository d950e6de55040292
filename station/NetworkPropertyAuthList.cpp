// The main edition's authentication list: the entries it offers for a record, how a stored
// record selects its entry, and what choosing an entry or the ad hoc box does. The entries are
// known by their texts. (The XP edition's list, with its CCKM and WPA-None entries, is in xp/.)
#include "NetworkProperty.h"

#include "base/Globals.h"
#include "base/OsVersion.h"
#include "station/ProfileEditorRules.h"
#include "station/ProfileEditorTables.h"

// Builds the authentication list, selects the stored record's entry in it and turns a user's
// choice into flag bits and a matching cipher list. OnSelchangeAuthentication and OnClickedAdHoc
// both finish in UpdateSecurityControls, which enables the controls from the flags and selections
// they leave. Entries can be missing, so a position does not identify an entry by itself: some
// code selects by text, and some corrects the position for the entries left out.
void CNetworkProperty::BuildAuthenticationList()
{
    const bool infrastructure = (m_pProfile->dwFlags & ProfileFlags::Infrastructure) != 0;
    if (!infrastructure) {
        for (const char* name : AdHocAuthenticationNames) m_AuthCombo.AddString(name);
        return;
    }
    m_AuthCombo.AddString(AuthenticationNames[kSecurityOpen]);
    m_AuthCombo.AddString(AuthenticationNames[kSecurityShared]);
    // Windows NT 3.x knows no WPA.
    if (g_nOSVersion == kOsNT351) return;
    // An adapter in AP mode gets at most the four entries without 802.1X, and its two PSK entries
    // have disable settings of their own.
    const bool apMode = AdapterInApMode();
    if (!(apMode && g_bApWpaPskDisabled)) m_AuthCombo.AddString(AuthenticationNames[kSecurityWpaPsk]);
    if (Wpa2Allowed(apMode, g_bWpa2Disabled, g_bApWpa2Disabled))
        m_AuthCombo.AddString(AuthenticationNames[kSecurityWpa2Psk]);
    if (apMode) return;
    m_AuthCombo.AddString(AuthenticationNames[kSecurityWpa8021x]);
    if (!g_bWpa2Disabled) m_AuthCombo.AddString(AuthenticationNames[kSecurityWpa28021x]);
    m_AuthCombo.AddString(AuthenticationNames[kSecurityWep8021x]);
}

void CNetworkProperty::SelectAuthenticationForStoredRecord()
{
    ProfileRecord& r = *m_pProfile;
    const bool station = !AdapterInApMode();
    const uint32_t authMode = Flag(ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift);
    if (r.dwFlags & ProfileFlags::Ieee8021x) {
        const uint32_t mode = Flag(ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift);
        const bool wpa2Station = station && !g_bWpa2Disabled;
        if (mode == ProfileIeee8021xMode::Wpa) {
            // Leaving out WPA2-PSK moves later entries up. The full station list has WPA2-PSK at 3
            // and WPA 802.1X at 4; without WPA2, WPA 802.1X stands at 3, so the WPA2-PSK constant
            // serves as its position.
            m_AuthCombo.SetCurSel(Wpa2Allowed(!station, g_bWpa2Disabled, g_bApWpa2Disabled) ? kSecurityWpa8021x
                                                                                            : kSecurityWpa2Psk);
        } else if (mode == ProfileIeee8021xMode::Wpa2) {
            if (wpa2Station) m_AuthCombo.SetCurSel(kSecurityWpa28021x);
        } else if (mode == ProfileIeee8021xMode::Wep) {
            // Without WPA2 two earlier entries are gone, so WEP 802.1X moves from position 6 to 4,
            // the place WPA 802.1X has in the full list.
            m_AuthCombo.SetCurSel(wpa2Station ? kSecurityWep8021x : kSecurityWpa8021x);
        }
        if (mode == ProfileIeee8021xMode::Wpa || mode == ProfileIeee8021xMode::Wpa2) SelectStoredCertificate();
        // The combos must be loaded before OnSelchangeEapType runs, since that handler reads the
        // type from the combo and writes it over the stored bits.
        Load8021xFields();
    } else if (r.dwFlags & ProfileFlags::Infrastructure) {
        const char* const byAuthMode[] = {AuthenticationNames[kSecurityOpen], AuthenticationNames[kSecurityShared],
                                          AuthenticationNames[kSecurityWpaPsk], AuthenticationNames[kSecurityWpa2Psk]};
        // Selecting by text works whichever entries were left out. The mask keeps the index inside
        // the four names.
        SelectText(m_AuthCombo, byAuthMode[authMode & 3]);
        m_EncryptionCombo.SetCurSel(static_cast<int>(Flag(ProfileFlags::CipherMask, ProfileFlags::CipherShift)));
    } else if (authMode == ProfileAuthMode::OpenSystem) {
        SelectText(m_AuthCombo, AdHocAuthenticationNames[0]);
    } else if (authMode == ProfileAuthMode::Wpa2Psk) {
        SelectText(m_AuthCombo, AdHocAuthenticationNames[1]);
        m_EncryptionCombo.SetCurSel(0);
    }
}

void CNetworkProperty::OnSelchangeAuthentication()
{
    ProfileRecord& r = *m_pProfile;
    // 1.
    r.dwFlags &= ~ProfileFlags::Ieee8021x;
    m_EncryptionCombo.ResetContent();
    if (m_AuthCombo.GetCurSel() < 0) return;
    // 2.
    const bool adHocBox = m_AdHocCheck.GetCheck() == BST_CHECKED;
    const int kind = SelectedKind(adHocBox);
    // 3.
    switch (kind) {
    case kSecurityOpen:
        m_EncryptionCombo.AddString(EncryptionNames[kEncryptionNone]);
        m_EncryptionCombo.AddString(EncryptionNames[kEncryptionWep]);
        // Open authentication can still be combined with WEP; the Privacy bit tells which of the
        // two entries the record means.
        m_EncryptionCombo.SetCurSel((r.dwFlags & ProfileFlags::Privacy) ? 1 : 0);
        break;
    case kSecurityShared:
        m_EncryptionCombo.AddString(EncryptionNames[kEncryptionWep]);
        m_EncryptionCombo.SetCurSel(0);
        break;
    case kSecurityWpaPsk:
    case kSecurityWpa2Psk: {
        if (adHocBox) {
            m_EncryptionCombo.AddString(EncryptionNames[kEncryptionAes]);
            m_EncryptionCombo.SetCurSel(0);
            break;
        }
        m_EncryptionCombo.AddString(EncryptionNames[kEncryptionTkip]);
        m_EncryptionCombo.AddString(EncryptionNames[kEncryptionAes]);
        m_EncryptionCombo.SetCurSel(PersonalCipherPosition(kind == kSecurityWpa2Psk));
        break;
    }
    case kSecurityWpa8021x:
    case kSecurityWpa28021x:
        m_EncryptionCombo.AddString(EncryptionNames[kEncryptionTkip]);
        m_EncryptionCombo.AddString(EncryptionNames[kEncryptionAes]);
        r.dwFlags |= ProfileFlags::Ieee8021x;
        SetFlag(ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift,
                kind == kSecurityWpa8021x ? ProfileIeee8021xMode::Wpa : ProfileIeee8021xMode::Wpa2);
        // A stored cipher other than TKIP selects AES.
        m_EncryptionCombo.SetCurSel(
            Flag(ProfileFlags::CipherMask, ProfileFlags::CipherShift) == ProfileCipher::Tkip ? 0 : 1);
        OnSelchangeEapType();
        break;
    default:
        break;
    }
    // 4.
    CString text;
    m_AuthCombo.GetWindowText(text);
    // The WEP 802.1X entry is recognised by its text because its position changes with WPA2: 6 in
    // the full station list, 4 when WPA2 is disabled.
    if (text == AuthenticationNames[kSecurityWep8021x]) {
        m_EncryptionCombo.AddString(EncryptionNames[kEncryptionWep]);
        r.dwFlags |= ProfileFlags::Ieee8021x;
        SetFlag(ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift, ProfileIeee8021xMode::Wep);
        m_EncryptionCombo.SetCurSel(0);
        OnSelchangeEapType();
    }
    // 5.
    UpdateSecurityControls();
}

void CNetworkProperty::OnClickedAdHoc()
{
    if (m_bApMode) return;
    const bool adHoc = m_AdHocCheck.GetCheck() == BST_CHECKED;
    // 1. The selected entry's kind against the table of the new state.
    if (m_AuthCombo.GetCurSel() < 0) return;
    // The kind has to be read before the list is refilled below, as that drops the selection.
    const int kind = SelectedKind(adHoc);

    // 2. Network type and the list of its kinds.
    m_ChannelCombo.EnableWindow(adHoc);
    // An ad hoc profile takes its name from the SSID, so the name field has no use then.
    m_NameLabel.ShowWindow(adHoc ? SW_HIDE : SW_SHOW);
    m_NameEdit.ShowWindow(adHoc ? SW_HIDE : SW_SHOW);
    // UpdateSecurityControls goes by this flag and not by the box, so it must be changed before
    // the final call.
    if (adHoc)
        m_pProfile->dwFlags &= ~ProfileFlags::Infrastructure;
    else
        m_pProfile->dwFlags |= ProfileFlags::Infrastructure;
    FillAuthenticationListForAdHocBox(adHoc);

    // 3. The same kind again, or the nearest one the list offers.
    if (adHoc) {
        if (kind == kSecurityOpen) {
            SelectText(m_AuthCombo, AdHocAuthenticationNames[0]);
        } else {
            // Any kind but open ends here, including one the table does not know: WPA2-PSK is the
            // other entry the ad hoc list has.
            SelectText(m_AuthCombo, AdHocAuthenticationNames[1]);
            m_EncryptionCombo.SetCurSel(0);
        }
    } else if (kind >= 0) {
        SelectText(m_AuthCombo, AuthenticationNames[kind]);
    } else {
        SelectText(m_AuthCombo, AuthenticationNames[kSecurityWpa2Psk]);
        m_EncryptionCombo.SetCurSel(0);
    }

    // 4. A personal WPA kind has one cipher here.
    const char* onlyCipher = nullptr;
    // Coming back from ad hoc with WPA2-PSK leaves just AES in the list; choosing the
    // authentication entry again offers TKIP and AES through OnSelchangeAuthentication. For the
    // kinds not named here the cipher list stays as it was.
    if (adHoc && kind == kSecurityWpa2Psk) onlyCipher = EncryptionNames[kEncryptionAes];
    if (!adHoc && kind == kSecurityWpaPsk) onlyCipher = EncryptionNames[kEncryptionTkip];
    if (!adHoc && kind == kSecurityWpa2Psk) onlyCipher = EncryptionNames[kEncryptionAes];
    if (onlyCipher) {
        m_EncryptionCombo.ResetContent();
        m_EncryptionCombo.AddString(onlyCipher);
        m_EncryptionCombo.SetCurSel(0);
    }

    // 5.
    UpdateSecurityControls();
}

void CNetworkProperty::FillAuthenticationListForAdHocBox(bool adHoc)
{
    m_AuthCombo.ResetContent();
    if (adHoc) {
        for (const char* name : AdHocAuthenticationNames) m_AuthCombo.AddString(name);
        return;
    }
    // WPA2-PSK is the fourth name, so a count of 3 leaves it out. With WPA2 disabled the list ends
    // up with five entries, otherwise with seven.
    const int personal = g_bWpa2Disabled ? 3 : 4;
    for (int i = 0; i < personal; ++i) m_AuthCombo.AddString(AuthenticationNames[i]);
    m_AuthCombo.AddString(AuthenticationNames[kSecurityWpa8021x]);
    if (!g_bWpa2Disabled) m_AuthCombo.AddString(AuthenticationNames[kSecurityWpa28021x]);
    m_AuthCombo.AddString(AuthenticationNames[kSecurityWep8021x]);
}
