/*
 * Searches and edits a caller-owned array of records in place; the caller keeps the count and must
 * store the one a deletion returns. Lookups by name end in an index, and the operations by index
 * check it against the count, so a failed search passes through harmlessly as -1. The only state
 * kept here is the installed deleter of service profiles.
 */
#include "ProfileList.h"

#include <cstring>

namespace {

ServiceProfileDeleter g_serviceProfileDeleter = nullptr;

// The length test refuses a name too long for the field, which strncmp alone would accept if its
// first 50 characters matched an unterminated field.
bool HasName(const ProfileRecord& record, const char* name)
{
    // The field is NUL-terminated by every writer; strncmp keeps a damaged record from
    // being read past its 50 bytes.
    return std::strncmp(record.szProfileName, name, sizeof record.szProfileName) == 0 &&
           std::strlen(name) < sizeof record.szProfileName;
}

} // namespace

ServiceProfileDeleter SetServiceProfileDeleter(ServiceProfileDeleter deleter)
{
    ServiceProfileDeleter previous = g_serviceProfileDeleter;
    g_serviceProfileDeleter = deleter;
    return previous;
}

int FindProfile(const ProfileRecord* records, int count, const char* name)
{
    if (records == nullptr || name == nullptr) return -1;
    for (int i = 0; i < count; ++i) {
        if (HasName(records[i], name)) return i;
    }
    return -1;
}

int FindDefaultProfile(const ProfileRecord* records, int count)
{
    if (records == nullptr) return -1;
    for (int i = 0; i < count; ++i) {
        if (records[i].dwFlags & ProfileFlags::Default) return i;
    }
    return -1;
}

void MarkDefaultProfile(ProfileRecord* records, int count, const char* name)
{
    if (records == nullptr) return;
    for (int i = 0; i < count; ++i) {
        // A null name matches no record, so Default is cleared everywhere.
        if (name != nullptr && HasName(records[i], name))
            records[i].dwFlags |= ProfileFlags::Default;
        else
            records[i].dwFlags &= ~ProfileFlags::Default;
    }
}

void MarkDefaultProfileAt(ProfileRecord* records, int count, int index)
{
    if (records == nullptr || index < 0 || index >= count) return;
    for (int i = 0; i < count; ++i) {
        if (i == index)
            records[i].dwFlags |= ProfileFlags::Default;
        else
            records[i].dwFlags &= ~ProfileFlags::Default;
    }
}

int DeleteProfile(ProfileRecord* records, int count, const char* name)
{
    // For an unknown name FindProfile gives -1, which DeleteProfileAt answers with the unchanged
    // count.
    return DeleteProfileAt(records, count, FindProfile(records, count, name));
}

int DeleteProfileAt(ProfileRecord* records, int count, int index)
{
    if (records == nullptr || index < 0 || index >= count) return count;

    if (g_serviceProfileDeleter != nullptr) {
        // The name is copied with a terminator and handed over before the move below overwrites
        // the record.
        char name[sizeof records[index].szProfileName + 1] = {};
        std::memcpy(name, records[index].szProfileName, sizeof records[index].szProfileName);
        g_serviceProfileDeleter(name);
    }

    // With 5 records and index 1, three records move from places 2-4 to 1-3 and 4 is returned. The
    // old last slot isn't cleared.
    const int later = count - index - 1;
    if (later > 0) std::memmove(&records[index], &records[index + 1], sizeof(ProfileRecord) * later);
    return count - 1;
}

int ProfileTwinPlace(const ProfileRecord* records, int count, int index)
{
    if (records == nullptr || index < 0 || index >= count) return -1;
    int place = 0;
    for (int i = 0; i < index; ++i)
        if (std::strncmp(records[i].szProfileName, records[index].szProfileName, sizeof records[i].szProfileName) == 0)
            ++place;
    return place;
}

int FindProfileTwin(const ProfileRecord* records, int count, const char* name, int place)
{
    if (records == nullptr || name == nullptr || place < 0) return -1;
    for (int i = 0; i < count; ++i) {
        // `place` drops only on a name match. For names A, B, A and place 1, the first A lowers it
        // to 0 and index 2 is returned.
        if (HasName(records[i], name) && place-- == 0) return i;
    }
    return -1;
}
