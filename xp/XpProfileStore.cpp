#include "xp/XpProfileStore.h"

#include "classlib/Sync.h"
#include "sim/include/ZxlLib.h"
#include "station/ProfileList.h"
#include "station/ProfileStore.h"

ProfileRecord g_XpProfileList[kMaxProfiles];
int g_nXpProfileCount = 0;

const char* GetProfileEapName(const ProfileRecord* record)
{
    if (record == nullptr || (record->dwFlags & ProfileFlags::Ieee8021x) == 0) return "";
    static const char* const kNames[] = {"EAP-MD5",  "EAP-GTC",  "EAP-TLS", "EAP-LEAP",
                                         "EAP-TTLS", "EAP-PEAP", "EAP-FAST"};
    const uint32_t method = GetProfileFlagField(record->dwFlags, ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift);
    return method < sizeof kNames / sizeof kNames[0] ? kNames[method] : "802.1x";
}

bool SaveDefaultProfilePassword(const char* password)
{
    if (password == nullptr) return false;
    // The callback runs on the driver library's thread: the whole load-change-write holds
    // the store lock, so a list written meanwhile by the user interface is not lost.
    CSingleLock lock(&ProfileStoreLock(), TRUE);
    g_nXpProfileCount = LoadProfileList(g_XpProfileList, kMaxProfiles);
    if (g_nXpProfileCount <= 0) return false;
    const int index = FindDefaultProfile(g_XpProfileList, g_nXpProfileCount);
    if (index < 0) return false;
    ProfileRecord& record = g_XpProfileList[index];
    if (record.dwCredentialSource == CredentialSource::WindowsLogon) {
        // The logon password belongs to Windows, not to the record: it is never stored.
        char user[sizeof record.szUserName];
        char domain[sizeof record.szDomain];
        CopyTextToField(user, record.szUserName);
        CopyTextToField(domain, record.szDomain);
        ZX_SetLoginInfo(user, password, domain);
    } else {
        CopyTextToField(record.szPassword, password);
    }
    return WriteProfile(g_XpProfileList, g_nXpProfileCount);
}
