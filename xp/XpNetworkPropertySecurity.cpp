// The XP profile editor's authentication list: its entries (with CCKM and the ad hoc
// "WPA-None"), the entry a record selects, and what choosing an entry or the ad hoc box does.
// Entries are known by their position (m_AuthEntryKinds), so they mean the same in every list.
#include <cstring>

#include "base/Globals.h"
#include "sim/include/ZxlLib.h"
#include "station/NetworkProperty.h"
#include "station/ProfileEditorTables.h"
#include "xp/XpAuthenticationEntries.h"
#include "xp/XpNetworkPropertyParts.h"

namespace {

int StoredCipherPosition(uint32_t flags)
{
    // Position 0 is TKIP and 1 is AES; a stored cipher other than TKIP also gives 1.
    return GetProfileFlagField(flags, ProfileFlags::CipherMask, ProfileFlags::CipherShift) == ProfileCipher::Tkip ? 0
                                                                                                                  : 1;
}

} // namespace

void CNetworkProperty::FillAuthenticationListForAdHocBox(bool adHoc)
{
    XpAuthListSwitches s;
    // Mesh mode gets the ad hoc list whatever the caller passes.
    s.adHoc = adHoc || EditorInMeshMode();
    s.apMode = AdapterInApMode();
    s.wpa2Disabled = g_bWpa2Disabled != 0;
    s.apWpa2Disabled = g_bApWpa2Disabled != 0;
    s.apWpaPskDisabled = g_bApWpaPskDisabled != 0;
    // Without the XP controls both switches are off, so the list is built without asking for
    // 802.1X or CCKM entries.
    s.offer8021x = m_pXp && m_pXp->offer8021x;
    s.cckmShown = m_pXp && m_pXp->cckmShown;
    const std::vector<int> kinds = XpAuthenticationKinds(s);
    m_AuthCombo.ResetContent();
    m_nAuthEntries = 0;
    for (int kind : kinds) {
        // The combo and m_AuthEntryKinds grow together, so position i in one is entry i in the
        // other. Stopping at the limit protects the array and keeps the two equally long.
        if (m_nAuthEntries == kMaxAuthEntries) break;
        m_AuthCombo.AddString(XpAuthenticationText(kind));
        m_AuthEntryKinds[m_nAuthEntries++] = kind;
    }
}

void CNetworkProperty::BuildAuthenticationList()
{
    FillAuthenticationListForAdHocBox((m_pProfile->dwFlags & ProfileFlags::Infrastructure) == 0);
}

void CNetworkProperty::SelectAuthenticationForStoredRecord()
{
    // Applies the same ad hoc or mesh rule as the list itself, so the record is translated into an
    // entry of the list actually shown.
    const bool adHocList = !(m_pProfile->dwFlags & ProfileFlags::Infrastructure) || EditorInMeshMode();
    const int entry = XpEntryOfRecord(m_pProfile->dwFlags, adHocList);
    int position = -1;
    for (int i = 0; i < m_nAuthEntries; ++i) {
        if (m_AuthEntryKinds[i] == entry) {
            position = i;
            break;
        }
    }
    // An entry the list does not offer here (WPA2 switched off, no CCKM) stays unselected.
    m_AuthCombo.SetCurSel(position);
    if (m_pProfile->dwFlags & ProfileFlags::Ieee8021x) {
        SelectStoredCertificate();
        Load8021xFields();
    }
}

void CNetworkProperty::OnSelchangeAuthentication()
{
    ProfileRecord& r = *m_pProfile;
    // 1.
    r.dwFlags &= ~ProfileFlags::Ieee8021x;
    m_EncryptionCombo.ResetContent();
    // With nothing selected, the 802.1X bit stays cleared and the encryption list stays empty.
    if (m_AuthCombo.GetCurSel() < 0) return;
    // 2, 3. The entry's encryption list and the record's choice in it.
    const int kind = SelectedKind(m_AdHocCheck.GetCheck() == BST_CHECKED);
    for (int encryption : XpEncryptionChoices(kind, EditorInMeshMode()))
        m_EncryptionCombo.AddString(EncryptionNames[encryption]);
    const XpEntryMeaning meaning = XpMeaningOfEntry(kind);
    if (kind == kSecurityOpen) {
        // An open entry takes the second encryption only if the record has privacy set and the
        // list offers one. With a single entry, position 0 is chosen even when privacy is set.
        m_EncryptionCombo.SetCurSel((r.dwFlags & ProfileFlags::Privacy) && m_EncryptionCombo.GetCount() > 1 ? 1 : 0);
    } else if (meaning.personalKey) {
        m_EncryptionCombo.SetCurSel(PersonalCipherPosition(kind == kSecurityWpa2Psk));
    } else if (meaning.ieee8021x) {
        // The bit has to be set before OnSelchangeEapType runs, which returns at once without it.
        // Step 1 cleared it, so only an 802.1X entry brings it back.
        r.dwFlags |= ProfileFlags::Ieee8021x;
        SetFlag(ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift, meaning.ieee8021xMode);
        m_EncryptionCombo.SetCurSel(kind == kSecurityWep8021x ? 0 : StoredCipherPosition(r.dwFlags));
        OnSelchangeEapType();
    } else {
        m_EncryptionCombo.SetCurSel(0);
    }
    // 4.
    UpdateSecurityControls();
    // OnSelchangeEapType enables these controls but does nothing once the bit is clear, so they
    // are disabled here.
    if (!(r.dwFlags & ProfileFlags::Ieee8021x) && m_pXp) {
        // The XP group's own controls have no use without 802.1X.
        CWnd* controls[] = {&m_pXp->domain, &m_pXp->provision, &m_pXp->pac, &m_pXp->autoPac};
        for (CWnd* control : controls) control->EnableWindow(FALSE);
    }
}

void CNetworkProperty::OnClickedAdHoc()
{
    if (m_bApMode) return;
    const bool adHoc = m_AdHocCheck.GetCheck() == BST_CHECKED;
    // Read before the list is refilled, because ResetContent drops the selection.
    const int previous = m_AuthCombo.GetCurSel();
    if (adHoc) {
        m_ChannelCombo.EnableWindow(TRUE);
        m_pProfile->dwFlags &= ~ProfileFlags::Infrastructure;
        FillAuthenticationListForAdHocBox(true);
        // Positions from the longer list are folded into two: 0 or no selection becomes 0, and
        // anything higher becomes 1, so 3 turns into 1.
        m_AuthCombo.SetCurSel(previous > 0 ? 1 : 0);
    } else {
        m_ChannelCombo.EnableWindow(FALSE);
        m_pProfile->dwFlags |= ProfileFlags::Infrastructure;
        FillAuthenticationListForAdHocBox(false);
        // Going back keeps the number, not the kind: position 1 of the ad hoc list becomes
        // position 1 of the new one.
        m_AuthCombo.SetCurSel(previous);
        // These are fixed positions rather than kinds, so a change to the order in
        // XpAuthenticationKinds has to be matched here.
        if (previous == 2 || previous == 3) {
            m_EncryptionCombo.ResetContent();
            m_EncryptionCombo.AddString(EncryptionNames[kEncryptionTkip]);
            m_EncryptionCombo.AddString(EncryptionNames[kEncryptionAes]);
            m_EncryptionCombo.SetCurSel(0);
        }
    }
    UpdateSecurityControls();
}
