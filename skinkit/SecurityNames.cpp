/*
 * Fills the caller's array, which must have room for kSecurityNameCount entries, from fixed names
 * and three language texts; a null table is left alone.
 */
#include "SecurityNames.h"

#include "LanguageTable.h"

void FillSecurityNameTable(CString* table)
{
    if (!table) return;
    const char* const fixed[] = {
        nullptr, nullptr, "WEP",     "WPA", "WPA-PSK",  "WPA2", "WPA2-PSK", "802.1X", "None", "WEP", "TKIP",      "AES",
        nullptr, "WEP",   "WPA-PSK", "WPA", "WPA2-PSK", "WPA2", "802.1X",   "TLS",    "PEAP", "TLS", "MS-CHAPII",
        // The XP edition's TTLS method and its inner methods.
        "TTLS",  "CHAP",  "MSCHAP",  "MSCHAP-V2", "PAP",
    };
    // There may be more names than entries: a smaller count takes only the front ones.
    static_assert(kSecurityNameCount <= sizeof fixed / sizeof fixed[0], "a name for every entry");
    for (int i = 0; i < kSecurityNameCount; ++i)
        if (fixed[i]) table[i] = fixed[i];
    table[0] = g_LangTable.IDS_VAL_OPEN;
    table[1] = g_LangTable.IDS_VAL_SHARE;
    table[12] = g_LangTable.IDS_VAL_DISABLE;
}
