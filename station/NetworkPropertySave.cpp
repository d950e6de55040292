// What both editions' OK share: the WEP key and passphrase checks with their boxes, and the
// hand-over of the finished record.
#include "NetworkProperty.h"

#include <cstring>

#include "base/Globals.h"
#include "base/ShellServices.h"
#include "base/TraceLog.h"
#include "station/ProfileEditorMessages.h"
#include "station/ProfileEditorRules.h"
#include "station/ProfileEditorTables.h"
#include "station/ProfileList.h"
#include "station/WLanProfilePage.h"
#include "station/crypto/HexKey.h"

void CNetworkProperty::CopyField(char* field, size_t size, const char* text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text, strnlen(text, size - 1));
}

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
    // Saved under the name it was stored under, the record replaces itself, not the first record
    // of that name: where names repeat, the other records of the name are not this one.
    const bool replaced = page->RemoveProfileByName(r.szProfileName, StoredTwinOf(r.szProfileName));
    // A full list keeps the record out.
    m_bLastOkStored = page->AddEditedProfile(replaced);
    if (!m_bLastOkStored) return;
    // The saved record stands last now; another OK replaces it again.
    const auto& list = page->ProfileList;
    m_strStoredName = r.szProfileName;
    m_nStoredTwin = ProfileTwinPlace(list.records, list.count, list.count - 1);
}
