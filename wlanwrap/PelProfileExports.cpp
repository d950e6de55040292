// WLAN profiles of the selected interface by name, stored for all users.

#include <windows.h>
#include <wlanapi.h>

#include <cwchar>
#include <string>

#include "PelInterfaceQuery.h"

namespace {

constexpr int kNameCharacters = 255;
// Names are cut to this length before the comparison, so a stored profile with a longer name is
// not found.
constexpr int kLookupCharacters = 39;

// ANSI text as wide text, cut to `characters`.
std::wstring Widened(const char* text, int characters)
{
    // The zeroed buffer has one character more than the conversion may fill, so the text ends in a
    // NUL even when the conversion stops for lack of room. A null text gives an empty string.
    std::wstring wide(static_cast<size_t>(characters) + 1, L'\0');
    if (text) ::MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], characters);
    wide[static_cast<size_t>(characters)] = L'\0';
    wide.resize(std::wcslen(wide.c_str()));
    return wide;
}

// The whole text: a WLAN profile is far longer than any name.
std::wstring WidenedWhole(const char* text)
{
    if (!text) return std::wstring();
    // With -1 as the input length the count includes the terminator: "abc" gives 4, and the last
    // resize brings the string back to 3.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], length);
    wide.resize(static_cast<size_t>(length - 1));
    return wide;
}

} // namespace

extern "C" void PelDeleteAllProfiles()
{
    HANDLE client = nullptr;
    const GUID* guid = nullptr;
    if (!PelTarget(client, guid)) return;
    PWLAN_PROFILE_INFO_LIST list = nullptr;
    // The list is a snapshot, so deleting profiles inside the loop does not shift the entries
    // still to come.
    if (::WlanGetProfileList(client, guid, nullptr, &list) != ERROR_SUCCESS || !list) return;
    for (DWORD i = 0; i < list->dwNumberOfItems; ++i)
        ::WlanDeleteProfile(client, guid, list->ProfileInfo[i].strProfileName, nullptr);
    ::WlanFreeMemory(list);
}

extern "C" DWORD PelDeleteProfile(const wchar_t* name)
{
    HANDLE client = nullptr;
    const GUID* guid = nullptr;
    if (!PelTarget(client, guid)) return ERROR_INVALID_HANDLE;
    return ::WlanDeleteProfile(client, guid, name, nullptr);
}

extern "C" DWORD PelDeleteWZCProfile(const char* name)
{
    HANDLE client = nullptr;
    const GUID* guid = nullptr;
    if (!PelTarget(client, guid)) return ERROR_INVALID_HANDLE;
    // The widened temporary lives until the end of the full expression, so its pointer stays valid
    // throughout the call.
    return ::WlanDeleteProfile(client, guid, Widened(name, kNameCharacters).c_str(), nullptr);
}

// The answer is 0 both for an unknown name and when no interface or list can be had. The
// comparison is exact, including case.
extern "C" int PelIsWindowsProfileExistBySSID(const char* name)
{
    HANDLE client = nullptr;
    const GUID* guid = nullptr;
    if (!PelTarget(client, guid)) return 0;
    const std::wstring wanted = Widened(name, kLookupCharacters);
    PWLAN_PROFILE_INFO_LIST list = nullptr;
    if (::WlanGetProfileList(client, guid, nullptr, &list) != ERROR_SUCCESS || !list) return 0;
    int found = 0;
    for (DWORD i = 0; i < list->dwNumberOfItems && !found; ++i)
        found = wanted == list->ProfileInfo[i].strProfileName ? 1 : 0;
    ::WlanFreeMemory(list);
    return found;
}

extern "C" DWORD PelSetWZCProfile(const char* xml)
{
    HANDLE client = nullptr;
    const GUID* guid = nullptr;
    if (!PelTarget(client, guid)) return ERROR_INVALID_HANDLE;
    DWORD reason = 0;
    // Flags of 0 store the profile for all users, and TRUE replaces a profile of the same name.
    // The caller gets the error code only; the reason code stays here.
    return ::WlanSetProfile(client, guid, 0, WidenedWhole(xml).c_str(), nullptr, TRUE, nullptr, &reason);
}
