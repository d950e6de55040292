// The checks of the profile editor's OK, both editions, in the order OK runs them; each failure
// shows its box (a silent one for a missing authentication entry).
#include "NetworkProperty.h"

#include <cstring>

#include "base/Edition.h"
#include "base/TraceLog.h"
#include "station/EditedProfile.h"
#include "station/ProfileEditorMessages.h"
#include "station/ProfileEditorRules.h"

bool CNetworkProperty::PassesOkChecks(const EditedProfile& edited, const EditedKeys& keys)
{
    return HasProfileName(edited) && HasUsableSsid(edited) && HasSecurityEntry(edited) &&
           (!keys.wepKeys || WepKeysSavable(edited)) && (!keys.passphrase || PassphraseSavable(edited));
}

bool CNetworkProperty::HasProfileName(const EditedProfile& edited)
{
    // A profile is found by its name; the main edition names an ad hoc one by its SSID.
    if (edited.name[0] != '\0' || (!kXpEdition && edited.adHoc)) return true;
    ShowProfileEditorError(WirelessConfigurationCaption("Msg3_Title"),
                           MessageBoxText("Msg16_Value", "Profile name can not be empty !"));
    return false;
}

bool CNetworkProperty::HasUsableSsid(const EditedProfile& edited)
{
    // The XP edition's SSID is never empty (it falls back to the name) and may be any text.
    if constexpr (kXpEdition) return true;
    ProfileRecord names = {};
    StoreNetworkNames(edited, names);
    if (names.szSsid[0] == '\0') {
        ShowProfileEditorError(WirelessConfigurationCaption("Msg3_Title"),
                               MessageBoxText("Msg26_Value", "SSID  empty !"), false);
        return false;
    }
    if (!IsAsciiSsid(names.szSsid)) {
        ShowProfileEditorError("Input SSID", "SSID must is ASCII !\n", false, m_hWnd);
        return false;
    }
    return true;
}

bool CNetworkProperty::HasSecurityEntry(const EditedProfile& edited)
{
    // The XP edition knows its entries by position: one beyond its kinds is none.
    return kXpEdition ? edited.kind != kSecurityUnknown : edited.authPosition >= 0;
}

bool CNetworkProperty::WepKeysSavable(const EditedProfile& edited)
{
    // The key shown is checked and taken into the key table as a key index change takes it.
    OnSelchangeKeyIndex();
    if (!m_bKeyValid) return false;
    const int index = KeyIndexToShow(static_cast<uint16_t>(edited.keyIndexPosition));
    const size_t length = std::strlen(m_szKeyTable[index]);
    if (IsSavableWepKeyTextLength(length)) return true;
    const CString caption = WirelessConfigurationCaption("Msg13_Title");
    if (length == 0)
        ShowProfileEditorError(caption, MessageBoxText("Msg27_Value", "Please enter the WEP key."));
    else
        ShowProfileEditorError(caption, MessageBoxText("Msg13_Value", "ASCII key length error! It should be 5 or 13."));
    return false;
}

bool CNetworkProperty::PassphraseSavable(const EditedProfile& edited)
{
    DbgLogSecret("Profile editor passphrase", edited.passphrase);
    const PassphraseProblem problem = CheckPassphrase(edited.passphrase, edited.passphraseConfirm);
    const CString caption = WirelessConfigurationCaption("Msg13_Title");
    switch (problem) {
    case PassphraseProblem::None:
        return true;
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
                                 MessageBoxText("Msg18_Value2", "Key length can not be more than 64!")));
        break;
    case PassphraseProblem::NotHexadecimal:
        ShowProfileEditorError(
            caption, TwoPartText(MessageBoxText("Msg24_Value1", "WPA(2)-PSK passphrase invalid:"),
                                 MessageBoxText("Msg24_Value2",
                                                "Passphrase must be 64 Hexadecimal or 8 to 63 ASCII characters!")));
        return false;
    }
    m_WpaKeyEdit.SetFocus();
    return false;
}
