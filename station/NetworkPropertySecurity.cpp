// The profile editor's security half that both editions share: the entry of a scanned record,
// which key controls a choice enables, and the WEP key handlers.
#include "NetworkProperty.h"

#include <cstring>

#include "base/Edition.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "sim/include/ZxlLib.h"
#include "station/ProfileEditorMessages.h"
#include "station/ProfileEditorRules.h"
#include "station/ProfileEditorTables.h"
#include "station/TextFormat.h"

namespace {

// Selects the entry for a scanned network, decides which key controls are usable and moves WEP
// keys between the edits and m_szKeyTable. UpdateSecurityControls is the common end of the
// handlers for encryption, ASCII and passphrase: it works the state out afresh from the flags,
// selections and check boxes. The hexadecimal edits show one key, the one at m_nKeyIndex, and
// OnSelchangeKeyIndex puts it back into the table before another is shown. Local buffers that held
// key text are wiped after use.
constexpr uint32_t kSurveyCipherWep = 0x02; // dwPairwiseCipher bit of a WEP network in a scan

} // namespace

// The record keeps its scan mark: the authentication handler that LoadProfile runs next takes
// the cipher from the scanned suites while the mark is there, and LoadProfile clears it after.
void CNetworkProperty::SelectAuthenticationForSurveyRecord()
{
    ProfileRecord& r = *m_pProfile;
    const bool station = !AdapterInApMode();
    if (!(r.dwFlags & ProfileFlags::Infrastructure)) {
        const uint32_t authMode = Flag(ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift);
        if (authMode == ProfileAuthMode::OpenSystem) {
            SelectText(m_AuthCombo, AdHocAuthenticationNames[0]);
        } else if (authMode == ProfileAuthMode::Wpa2Psk) {
            // The XP edition's second ad hoc entry is "WPA-None".
            SelectText(m_AuthCombo, kXpEdition ? "WPA-None" : AdHocAuthenticationNames[1]);
            m_EncryptionCombo.SetCurSel(0);
        }
        return;
    }
    // The positions assume the full list of a station.
    if (r.dwAkmSuite == 0) {
        m_AuthCombo.SetCurSel(kSecurityOpen);
    } else if (r.dwPairwiseCipher & kSurveyCipherWep) {
        m_AuthCombo.SetCurSel(kSecurityShared);
    } else if (r.dwAkmSuite & AkmSuite::Wpa2Psk) {
        m_AuthCombo.SetCurSel(kSecurityWpa2Psk);
    } else if (r.dwAkmSuite & AkmSuite::WpaPsk) {
        m_AuthCombo.SetCurSel(kSecurityWpaPsk);
    } else if (r.dwAkmSuite & AkmSuite::Wpa8021x) {
        r.dwFlags |= ProfileFlags::Ieee8021x;
        SetFlag(ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift, ProfileIeee8021xMode::Wpa);
        // Stored here because OnSelchangeAuthentication picks the 802.1X cipher from these bits.
        // AES wins if both are offered; with neither, WPA falls back to TKIP.
        SetFlag(ProfileFlags::CipherMask, ProfileFlags::CipherShift,
                (r.dwPairwiseCipher & WpaCipherSuite::Aes) ? ProfileCipher::Aes : ProfileCipher::Tkip);
        // Without WPA2 the list is one entry shorter at this point, and WPA 802.1X stands where
        // WPA2-PSK otherwise would.
        m_AuthCombo.SetCurSel(station && !g_bWpa2Disabled ? kSecurityWpa8021x : kSecurityWpa2Psk);
        FillCertificateList();
        SelectStoredCertificate();
    } else if ((r.dwAkmSuite & AkmSuite::Wpa28021x) && station && !g_bWpa2Disabled) {
        r.dwFlags |= ProfileFlags::Ieee8021x;
        SetFlag(ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift, ProfileIeee8021xMode::Wpa2);
        // WPA2 falls back the other way: TKIP is taken just when it is offered without AES, so
        // both or neither give AES.
        const bool tkipOnly =
            (r.dwPairwiseCipher & WpaCipherSuite::Tkip) && !(r.dwPairwiseCipher & WpaCipherSuite::Aes);
        SetFlag(ProfileFlags::CipherMask, ProfileFlags::CipherShift,
                tkipOnly ? ProfileCipher::Tkip : ProfileCipher::Aes);
        m_AuthCombo.SetCurSel(kSecurityWpa28021x);
        FillCertificateList();
        SelectStoredCertificate();
    }
}

// Returns the position in the two-entry cipher list, 0 for TKIP and 1 for AES. A scanned record is
// judged by its survey suites first, any other by its pairwise bits. The caller must have added
// both entries in that order.
int CNetworkProperty::PersonalCipherPosition(bool wpa2)
{
    ProfileRecord& r = *m_pProfile;
    // The key index field doubles as the scan mark, so this test holds just until the field gets a
    // real index.
    const bool survey = r.wKeyIndex == kProfileKeyIndexFromSurvey;
    const uint32_t akm = wpa2 ? AkmSuite::Wpa2Psk : AkmSuite::WpaPsk;
    const uint32_t tkipSuite = wpa2 ? SurveyCipherSuite::Wpa2Tkip : SurveyCipherSuite::WpaTkip;
    const uint32_t aesSuite = wpa2 ? SurveyCipherSuite::Wpa2Aes : SurveyCipherSuite::WpaAes;
    // A scanned network offers its cipher; WPA prefers TKIP, WPA2 prefers AES.
    const uint32_t firstSuite = wpa2 ? aesSuite : tkipSuite;
    const uint32_t secondSuite = wpa2 ? tkipSuite : aesSuite;
    int position = -1;
    // A scan showing both ciphers gives 0 for WPA and 1 for WPA2. A WPA2 network with TKIP alone
    // fails this test and gets 0 from the next.
    if (survey && (r.dwSurveyCipherSuites & firstSuite)) {
        position = wpa2 ? 1 : 0;
    } else if (survey && (r.dwSurveyCipherSuites & secondSuite)) {
        position = wpa2 ? 0 : 1;
    }
    if (position >= 0) {
        // The record is narrowed to the suite and cipher chosen, even if the scan listed more, so
        // that it agrees with the selection.
        r.dwAkmSuite = akm;
        r.dwPairwiseCipher = position == 1 ? WpaCipherSuite::Aes : WpaCipherSuite::Tkip;
    } else if (wpa2) {
        const bool tkipOnly =
            (r.dwPairwiseCipher & WpaCipherSuite::Tkip) && !(r.dwPairwiseCipher & WpaCipherSuite::Aes);
        position = tkipOnly ? 0 : 1;
    } else {
        // Unlike the scan case, a WPA record with both bits set selects AES here.
        position = (r.dwPairwiseCipher & WpaCipherSuite::Aes) ? 1 : 0;
    }
    return position;
}

void CNetworkProperty::OnSelchangeEncryption() { UpdateSecurityControls(); }

// The hexadecimal edits are disabled but not hidden, because UpdateSecurityControls shows either
// them or the WPA edits in its step 5.
void CNetworkProperty::DisableWepKeyControls()
{
    CWnd* controls[] = {&m_KeyIndexCombo,  &m_AsciiCheck,     &m_PassphraseCheck, &m_KeyTextEdit,
                        &m_KeyLengthCombo, &m_KeyLengthLabel, &m_HexKeyEdit,      &m_HexConfirmEdit};
    for (CWnd* control : controls) control->EnableWindow(FALSE);
    m_KeyLengthCombo.ShowWindow(SW_HIDE);
    m_KeyLengthLabel.ShowWindow(SW_HIDE);
}

// Prepares the 802.1X controls and the mode bits but leaves the Ieee8021x flag alone. The password
// starts disabled; OnSelchangeEapType, which both uses call next, enables it for types other than
// TLS if the flag is set.
void CNetworkProperty::Enable8021xForNonStationWpa2(int kind)
{
    DisableWepKeyControls();
    m_CertificateCombo.EnableWindow(TRUE);
    m_EapCombo.EnableWindow(TRUE);
    m_IdentityEdit.EnableWindow(TRUE);
    m_PasswordEdit.EnableWindow(FALSE);
    const uint32_t mode = kind == kSecurityWpaCckm || kind == kSecurityWpa2Cckm || kind == kSecurityWpa28021x
                              ? Ieee8021xModeOfKind(kind)
                              : ProfileIeee8021xMode::Wpa;
    SetFlag(ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift, mode);
}

void CNetworkProperty::UpdateSecurityControls()
{
    // 1.
    if (m_AuthCombo.GetCurSel() < 0) return;
    const bool infrastructure = (m_pProfile->dwFlags & ProfileFlags::Infrastructure) != 0;
    // Ad hoc is read from the record's flag, so handlers change Infrastructure before they call
    // this.
    const int kind = SelectedKind(!infrastructure);
    const int encryption = EffectiveEncryptionOf(m_EncryptionCombo.GetCurSel(), kind, infrastructure);
    const bool apMode = AdapterInApMode();
    const bool wpa2Allowed = Wpa2Allowed(apMode, g_bWpa2Disabled, g_bApWpa2Disabled);

    // 2.
    if (m_bApMode) m_AdHocCheck.EnableWindow(FALSE);
    // 3.
    CWnd* ieee8021x[] = {&m_CertificateCombo,    &m_EapCombo,     &m_IdentityEdit, &m_PasswordEdit,
                         &m_UseCertificateCheck, &m_UserNameEdit, &m_TunnelCombo};
    // Everything goes off first and the later steps turn on what the kind needs. A kind without
    // 802.1X thus keeps nothing enabled from an earlier choice.
    for (CWnd* control : ieee8021x) control->EnableWindow(FALSE);

    // 4. WEP: the key is typed in hexadecimal, as ASCII text or derived from a passphrase.
    if (encryption == kEncryptionWep) {
        const bool ascii = m_AsciiCheck.GetCheck() == BST_CHECKED;
        const bool passphrase = m_PassphraseCheck.GetCheck() == BST_CHECKED;
        m_KeyIndexCombo.EnableWindow(TRUE);
        m_AsciiCheck.EnableWindow(TRUE);
        m_PassphraseCheck.EnableWindow(TRUE);
        // The text edit serves both the ASCII and the passphrase form. With neither box checked,
        // the key is typed straight into the hexadecimal edits.
        m_KeyTextEdit.EnableWindow(ascii || passphrase);
        m_KeyLengthCombo.EnableWindow(passphrase);
        m_KeyLengthLabel.EnableWindow(passphrase);
        m_KeyLengthCombo.ShowWindow(passphrase ? SW_SHOW : SW_HIDE);
        m_KeyLengthLabel.ShowWindow(passphrase ? SW_SHOW : SW_HIDE);
        m_HexKeyEdit.EnableWindow(!ascii && !passphrase);
        m_HexConfirmEdit.EnableWindow(!ascii && !passphrase);
    } else {
        DisableWepKeyControls();
    }

    // 5. WPA passphrase or WEP key edits.
    const bool passphrasePair = kind == kSecurityWpaPsk || (kind == kSecurityWpa2Psk && wpa2Allowed) ||
                                (kind == kSecurityShared && !infrastructure) || kind == kSecurityWpaNone;
    // The two pairs of edits take turns: exactly one of them is shown.
    m_WpaKeyEdit.ShowWindow(passphrasePair ? SW_SHOW : SW_HIDE);
    m_WpaConfirmEdit.ShowWindow(passphrasePair ? SW_SHOW : SW_HIDE);
    m_HexKeyEdit.ShowWindow(passphrasePair ? SW_HIDE : SW_SHOW);
    m_HexConfirmEdit.ShowWindow(passphrasePair ? SW_HIDE : SW_SHOW);

    // 6. 802.1X kinds, and WPA2-PSK anywhere but a station that allows WPA2.
    // (The XP edition's WPA-None is a personal kind: it has a passphrase and no 802.1X.)
    if (kind >= kSecurityWpa2Psk && kind != kSecurityWpaNone &&
        !(kind == kSecurityWpa2Psk && !apMode && !g_bWpa2Disabled)) {
        Enable8021xForNonStationWpa2(kind);
        OnSelchangeEapType();
    }
    // 7.
    CString text;
    m_AuthCombo.GetWindowText(text);
    if (text == AuthenticationNames[kSecurityWep8021x]) {
        Enable8021xForNonStationWpa2(kind);
        m_pProfile->dwFlags |= ProfileFlags::Ieee8021x;
        // Enable8021xForNonStationWpa2 has just written the WPA mode for this kind, so the WEP
        // mode must be stored after it.
        SetFlag(ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift, ProfileIeee8021xMode::Wep);
        OnSelchangeEapType();
    }
}

void CNetworkProperty::OnClickedAscii()
{
    // At most one of the two boxes stays checked, and both may be off, which means hexadecimal
    // input.
    if (m_AsciiCheck.GetCheck() == BST_CHECKED) m_PassphraseCheck.SetCheck(BST_UNCHECKED);
    m_KeyTextEdit.SetWindowText("");
    // 13 characters make the longest WEP key, 104 bits or 26 hexadecimal digits.
    m_KeyTextEdit.LimitText(13);
    UpdateSecurityControls();
}

void CNetworkProperty::OnClickedPassphrase()
{
    if (m_PassphraseCheck.GetCheck() == BST_CHECKED) m_AsciiCheck.SetCheck(BST_UNCHECKED);
    m_KeyTextEdit.SetWindowText("");
    // The keys are derived from what the key table's text holds: no more may be typed.
    m_KeyTextEdit.LimitText(kKeyTextSize - 1);
    UpdateSecurityControls();
}

// Turns the typed text into hexadecimal keys. ASCII text fills just the edits and reaches the key
// table later, through OnSelchangeKeyIndex; a passphrase replaces all four table entries at once.
void CNetworkProperty::OnChangePassphrase()
{
    char text[kKeyTextSize] = {};
    m_KeyTextEdit.GetWindowText(text, sizeof text);
    // 1. ASCII: the characters themselves are the key.
    if (m_AsciiCheck.GetCheck() == BST_CHECKED) {
        ShowHexKeys(AsciiKeyToHexText(text));
        SecureZeroMemory(text, sizeof text);
        return;
    }
    // 2.
    if (text[0] == '\0') {
        // An emptied passphrase clears all four keys, not just the one shown, since all four came
        // from it.
        std::memset(m_szKeyTable, 0, sizeof m_szKeyTable);
        ShowHexKeys("");
        return;
    }
    // 3. Keys derived from the passphrase by the driver library.
    const int length = m_KeyLengthCombo.GetCurSel();
    if (length == 0) {
        BYTE keys[64] = {};
        ZX_Passphrase64(text, keys);
        // The library leaves four different keys, 16 bytes apart: key 2 starts at byte 32. Each
        // gives 10 digits.
        for (int i = 0; i < 4; ++i) BytesToHexString(keys + 16 * i, kWep64KeyLength, m_szKeyTable[i], 10, false);
        SecureZeroMemory(keys, sizeof keys);
    } else if (length == 1) {
        BYTE key[16] = {};
        ZX_Passphrase128(text, key);
        // The longer form yields a single key, which is copied as 26 digits into all four entries.
        for (int i = 0; i < 4; ++i) BytesToHexString(key, kWep128KeyLength, m_szKeyTable[i], 26, false);
        SecureZeroMemory(key, sizeof key);
    } else {
        // With no length chosen the table keeps its keys, but the text is still wiped.
        SecureZeroMemory(text, sizeof text);
        return;
    }
    SecureZeroMemory(text, sizeof text);
    const int index = m_KeyIndexCombo.GetCurSel();
    // The edits must show the new key; otherwise the next OnSelchangeKeyIndex would write the old
    // text back over it.
    if (index >= 0 && index < 4) ShowHexKeys(m_szKeyTable[index]);
}

void CNetworkProperty::OnSelchangeKeyLength() { OnChangePassphrase(); }

// When this runs, the combo already has the new index while the edits still hold the key of
// m_nKeyIndex. The key is checked and stored under the old index before the new one is shown.
// WepKeysSavable also calls it with the index unchanged, to take in the key on screen.
void CNetworkProperty::OnSelchangeKeyIndex()
{
    // 1.
    char key[kKeyTextSize] = {};
    char confirm[kKeyTextSize] = {};
    m_HexKeyEdit.GetWindowText(key, sizeof key);
    m_HexConfirmEdit.GetWindowText(confirm, sizeof confirm);
    // 2.
    const WepKeyPairProblem problem = CheckWepKeyPair(key, confirm);
    if (problem != WepKeyPairProblem::None) {
        SecureZeroMemory(key, sizeof key);
        SecureZeroMemory(confirm, sizeof confirm);
        const CString caption = MessageBoxText("Msg13_Title", "Wireless configuration");
        const CString hexHint =
            MessageBoxText("Msg19_Value3", "This can be entered as 10 or 26 hexadecimal characters.");
        if (problem == WepKeyPairProblem::Mismatch) {
            ShowProfileEditorError(caption, MessageBoxText("Msg17_Value", "Confirm network key does not match !"));
        } else if (problem == WepKeyPairProblem::NotHexadecimal) {
            ShowProfileEditorError(
                caption,
                TwoPartText(
                    MessageBoxText("Msg19_Value4", "The network key may hold only the hexadecimal digits 0-9 and A-F."),
                    hexHint));
        } else {
            const CString hint =
                m_AsciiCheck.GetCheck() == BST_CHECKED
                    ? MessageBoxText("Msg19_Value2", "This can be entered as 5 or 13 ASCII characters.")
                    : hexHint;
            ShowProfileEditorError(
                caption, TwoPartText(MessageBoxText("Msg19_Value1", "The network password needs to be 40bits or "
                                                                    "104bits depending on your network "
                                                                    "configuration."),
                                     hint));
        }
        // The combo goes back to the key still in the edits, so index and text keep matching. The
        // cleared m_bKeyValid makes OK stop in WepKeysSavable.
        m_KeyIndexCombo.SetCurSel(m_nKeyIndex);
        m_bKeyValid = 0;
        return;
    }
    // 3.
    if (m_AsciiCheck.GetCheck() == BST_CHECKED) m_KeyTextEdit.SetWindowText("");
    // The whole buffer is copied, zero tail included. With entry 0 shown and 2 chosen, the text
    // goes to entry 0, then m_nKeyIndex becomes 2 and entry 2 appears.
    std::memcpy(m_szKeyTable[m_nKeyIndex], key, sizeof key);
    SecureZeroMemory(key, sizeof key);
    SecureZeroMemory(confirm, sizeof confirm);
    const int chosen = m_KeyIndexCombo.GetCurSel();
    // Without a valid selection the old index stays, and its key is shown again.
    if (chosen >= 0 && chosen < 4) m_nKeyIndex = chosen;
    ShowHexKeys(m_szKeyTable[m_nKeyIndex]);
    m_bKeyValid = 1;
}

void CNetworkProperty::OnSetfocusKey()
{
    // An enabled confirmation edit means new input has begun, and returning here keeps what was
    // typed. While it is disabled, the first focus empties both edits, so that the passphrase is
    // entered anew and confirmed.
    if (m_WpaConfirmEdit.IsWindowEnabled()) return;
    m_WpaKeyEdit.SetWindowText("");
    m_WpaConfirmEdit.SetWindowText("");
    m_WpaConfirmEdit.EnableWindow(TRUE);
}
