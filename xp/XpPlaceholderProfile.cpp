/*
 * Gives an adapter without profiles of its own a default one and starts linking it.
 * ReadPlaceholderStoreFacts reduces the registry key to two facts, and ChoosePlaceholderStep turns
 * them into a step without touching the store. StorePlaceholderProfile runs both and writes the
 * result under one hold of the store lock, so no other holder can add a profile between check and
 * write. Linking starts after the lock is released. The profile page enters through
 * CreateDefaultProfile, which ignores the result.
 */
#include "xp/XpPlaceholderProfile.h"

#include <cctype>
#include <cstring>

#include "base/Globals.h"
#include "base/TraceLog.h"
#include "classlib/CRegKey.h"
#include "skinui/KavloPageProfileDlg.h"
#include "station/LinkThread.h"
#include "station/ProfileStore.h"

namespace {

// "Profile" followed by one or more digits and nothing else.
bool IsProfileValueName(const char* name)
{
    // "Profile" alone fails here, "Profile12" passes and "Profile1a" fails in the loop.
    if (std::strncmp(name, "Profile", 7) != 0 || !name[7]) return false;
    for (const char* c = name + 7; *c; ++c)
        if (!std::isdigit(static_cast<unsigned char>(*c))) return false;
    return true;
}

ProfileRecord PlaceholderRecord()
{
    ProfileRecord record;
    // Fields not set below stay zero, so the record has no privacy or 802.1X bit.
    std::memset(&record, 0, sizeof record);
    record.dwFlags = ProfileFlags::Infrastructure | ProfileFlags::Default;
    std::strcpy(record.szProfileName, kPlaceholderDefaultProfileName);
    std::strcpy(record.szSsid, kPlaceholderDefaultSsid);
    return record;
}

} // namespace

PlaceholderStep ChoosePlaceholderStep(const PlaceholderStoreFacts& facts)
{
    if (facts.others) return PlaceholderStep::Leave;
    switch (facts.first) {
    case FirstProfileValue::Missing:
        return PlaceholderStep::StoreAlone;
    case FirstProfileValue::Hidden:
        return PlaceholderStep::AddAfterHidden;
    case FirstProfileValue::Damaged:
    case FirstProfileValue::Real:
        break;
    }
    return PlaceholderStep::Leave;
}

PlaceholderStoreFacts ReadPlaceholderStoreFacts()
{
    PlaceholderStoreFacts facts;
    CRegKey key;
    // A key that does not open reads as an empty store, which leads to StoreAlone;
    // EnsureProfileKeys then runs before the write.
    if (key.Open(HKEY_LOCAL_MACHINE, GetProfileStoreKey(), KEY_READ) != ERROR_SUCCESS) return facts;
    bool firstPresent = false;
    for (DWORD index = 0;; ++index) {
        char name[256] = {};
        // Reset on each pass, because the call replaces the buffer size with the name's length.
        DWORD chars = sizeof name;
        const LONG result = key.EnumValue(index, name, &chars);
        if (result == ERROR_NO_MORE_ITEMS) break;
        if (result != ERROR_SUCCESS) {
            // A value that cannot even be listed still counts as something stored.
            facts.others = true;
            continue;
        }
        if (!IsProfileValueName(name)) continue;
        // Only the exact name counts as first; "Profile00" is one of the others.
        if (std::strcmp(name, "Profile0") == 0)
            firstPresent = true;
        else
            facts.others = true;
    }
    // Settles absence first, so a failed read below can only mean a damaged value.
    if (!firstPresent) return facts;
    ProfileRecord first;
    if (!ReadProfileValue("Profile0", nullptr, &first))
        facts.first = FirstProfileValue::Damaged;
    else if (std::strncmp(first.szProfileName, kSurveyConnectProfileName, sizeof first.szProfileName) == 0)
        facts.first = FirstProfileValue::Hidden;
    else
        facts.first = FirstProfileValue::Real;
    return facts;
}

bool StorePlaceholderProfile()
{
    if (!bProtocolDriverInitialized || GetAdapterKey().IsEmpty()) return false;
    ProfileRecord records[2];
    int count = 0;
    {
        CSingleLock lock(&ProfileStoreLock(), TRUE);
        const PlaceholderStep step = ChoosePlaceholderStep(ReadPlaceholderStoreFacts());
        if (step == PlaceholderStep::Leave) return false;
        if (step == PlaceholderStep::AddAfterHidden) {
            if (!ReadProfileValue("Profile0", nullptr, &records[count])) return false;
            // The placeholder is the default; the hidden profile stays as it was otherwise.
            records[count++].dwFlags &= ~ProfileFlags::Default;
        }
        // Lands at index 0 in an empty store, or at index 1 behind the hidden profile, which is
        // why two records suffice.
        records[count++] = PlaceholderRecord();
        if (!EnsureProfileKeys() || !WriteProfile(records, count)) {
            DbgLogText("Placeholder default profile not stored");
            return false;
        }
    }
    StartLinkProfile(records, count, kPlaceholderDefaultProfileName);
    return true;
}

void CKavloPageProfileDlg::CreateDefaultProfile() { StorePlaceholderProfile(); }
