// Winsock before windows.h.
#include <winsock2.h>

#include "wizards/EzsetupApSettings.h"

#include <cstring>
#include <string>

#include "base/AppConfig.h"
#include "classlib/CWinApp.h"
#include "station/NetworkPropertyIds.h"
#include "wizards/EzsetupRules.h"

namespace {

// gethostname works only once Winsock is started, so it is started for this one call. The cleanup
// is paired only with a start that succeeded, and a failed lookup gives an empty name.
std::string SystemHostName()
{
    WSADATA data;
    const bool started = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    char name[256] = {};
    if (::gethostname(name, sizeof name) != 0) name[0] = '\0';
    name[sizeof name - 1] = '\0';
    if (started) ::WSACleanup();
    return name;
}

HostNameReader g_hostNameReader = nullptr;

} // namespace

// Hands back the reader that was in place, so that a caller can restore it afterwards. With null,
// ProposeSsid falls back to SystemHostName.
HostNameReader SetHostNameReader(HostNameReader reader)
{
    HostNameReader previous = g_hostNameReader;
    g_hostNameReader = reader;
    return previous;
}

bool ApWpaPskOffered()
{
    CString value = ReadUIConfig("AP_Mode_WPA_PSK_ENABLE");
    if (value.IsEmpty()) {
        char text[16] = {};
        ::LoadStringA(AfxGetResourceHandle(), IDS_NETPROP_AP_WPA_PSK_DEFAULT, text, sizeof text);
        // The resource text passes the same test as a configured value, so a resource of "0" also
        // switches WPA-PSK off.
        value = text;
    }
    return value != "0";
}

bool ApWpa2PskOffered()
{
    const CString value = ReadUIConfig("AP_WPA2_ENABLE");
    // Empty means off here, the reverse of the WPA-PSK switch when its resource text is empty.
    return !value.IsEmpty() && value != "0";
}

CString ApAuthenticationName(int authentication)
{
    switch (authentication) {
    case kEzAuthOpen:
        return ReadStringIni("WLanStatusPage", "Open", "Open System");
    case kEzAuthShared:
        return ReadStringIni("WLanStatusPage", "Shared", "Shared Key");
    case kEzAuthWpaPsk:
        return "WPA-PSK";
    // Any value other than the three above is named WPA2-PSK, not only a known one.
    default:
        return "WPA2-PSK";
    }
}

CString ApEncryptionName(int encryption, bool statusPageDisabledText)
{
    static const char* const kNames[] = {"Disabled", "WEP", "TKIP", "AES"};
    if (encryption == kEzEncryptionNone && statusPageDisabledText)
        return ReadStringIni("WLanStatusPage", "Disabled", "Disabled");
    // The value is the index into kNames, so the order of the names must follow the encryption
    // constants. A value such as -1 gives an empty text.
    return (encryption >= 0 && encryption <= kEzEncryptionAes) ? kNames[encryption] : "";
}

void EzsetupApSettingsPage::ProposeSsid()
{
    const std::string host = g_hostNameReader ? g_hostNameReader() : SystemHostName();
    // The limit binds typing and pasting but not the SetDlgItemText below, so TakeSsid cuts the
    // text again.
    SendDlgItemMessage(IDC_EZ_AP_SSID, EM_LIMITTEXT, kEzSsidMaxChars, 0);
    SetDlgItemText(IDC_EZ_AP_SSID, ProposedApSsid(host.c_str()).c_str());
}

bool EzsetupApSettingsPage::TakeSsid()
{
    std::memset(m_szSsid, 0, sizeof m_szSsid);
    ::GetDlgItemTextA(m_hWnd, IDC_EZ_AP_SSID, m_szSsid, sizeof m_szSsid);
    // The profile's SSID field takes 32 characters, whatever reached the edit.
    m_szSsid[kEzSsidMaxChars] = '\0';
    if (m_szSsid[0] == '\0') {
        ShowError("Msg3_Title", "Wireless configuration", EzsetupBoxText("Msg26_Value", "SSID  empty !"));
        return false;
    }
    for (const char* p = m_szSsid; *p; ++p) {
        // Where char is signed, the byte 0xE9 reads as -23 and would pass the comparison without
        // the cast.
        if (static_cast<unsigned char>(*p) >= 0x80) {
            ShowBox("SSID must is ASCII !\n", "Input SSID", MB_OK | MB_ICONERROR, m_hWnd);
            return false;
        }
    }
    return true;
}

void EzsetupApSettingsPage::FillEncryptions(const int* values, int count, int selected, bool statusPageDisabledText)
{
    SendDlgItemMessage(IDC_EZ_AP_ENCRYPTION, CB_RESETCONTENT, 0, 0);
    int selectedItem = 0;
    for (int i = 0; i < count; ++i) {
        const CString name = ApEncryptionName(values[i], statusPageDisabledText);
        // A sorted combo box may place the text elsewhere than at i, so the value and the
        // selection both go by the returned index. If `selected` is not among the values, item 0
        // is chosen.
        const LRESULT item = SendDlgItemMessage(IDC_EZ_AP_ENCRYPTION, CB_ADDSTRING, 0,
                                                reinterpret_cast<LPARAM>(static_cast<const char*>(name)));
        SendDlgItemMessage(IDC_EZ_AP_ENCRYPTION, CB_SETITEMDATA, static_cast<WPARAM>(item), values[i]);
        if (values[i] == selected) selectedItem = static_cast<int>(item);
    }
    SendDlgItemMessage(IDC_EZ_AP_ENCRYPTION, CB_SETCURSEL, static_cast<WPARAM>(selectedItem), 0);
}

int EzsetupApSettingsPage::ChosenEncryption() const
{
    const LRESULT item = ::SendDlgItemMessageA(m_hWnd, IDC_EZ_AP_ENCRYPTION, CB_GETCURSEL, 0, 0);
    // An empty list or one without a selection counts as no encryption.
    if (item == CB_ERR) return kEzEncryptionNone;
    return static_cast<int>(
        ::SendDlgItemMessageA(m_hWnd, IDC_EZ_AP_ENCRYPTION, CB_GETITEMDATA, static_cast<WPARAM>(item), 0));
}
