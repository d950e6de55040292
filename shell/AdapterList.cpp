/*
 * Reads entries of an adapter list record, with the count limited to the arrays' size and each
 * text to its field.
 */
#include "AdapterList.h"

#include <cstring>

namespace {

int EntryCount(const AdapterListRecord& list)
{
    // Compared while still unsigned: 0xFFFFFFFF becomes kMaxAdapters, where a cast first would
    // give -1.
    return list.count > static_cast<uint32_t>(kMaxAdapters) ? kMaxAdapters : static_cast<int>(list.count);
}

CString FieldText(const char (&field)[50])
{
    const void* end = std::memchr(field, 0, sizeof field);
    // A field without a NUL gives all its 50 characters.
    const int length = end ? static_cast<int>(static_cast<const char*>(end) - field) : static_cast<int>(sizeof field);
    return CString(field, length);
}

} // namespace

int FindAdapterIndex(const AdapterListRecord& list, const char* guidName)
{
    if (!guidName || !*guidName) return -1;
    for (int i = 0; i < EntryCount(list); ++i) {
        if (FieldText(list.guidNames[i]) == guidName) return i;
    }
    return -1;
}

CString AdapterDriverFileName(const AdapterListRecord& list, int index)
{
    if (index < 0 || index >= EntryCount(list)) return CString();
    return FieldText(list.driverFileNames[index]);
}
