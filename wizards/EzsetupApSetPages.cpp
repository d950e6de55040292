/*
 * Holds two pages for the access point's settings, one with network name and encryption, the other
 * with channel and authentication as well. Both fill their lists when they open, adding the
 * WPA-PSK and WPA2-PSK entries only where the matching check offers them, and both have a network
 * name proposed. On the second page a change of authentication refills the encryption list. OnNext
 * reads the choices into members and closes the dialog only if TakeSsid accepts the name.
 */
#include "wizards/EzsetupApSetPages.h"

#include <cstdio>

#include "base/AppConfig.h"
#include "wizards/EzsetupRules.h"

namespace {

constexpr int kChannelCount = 11;

} // namespace

EzsetupApNset::EzsetupApNset() : EzsetupApSettingsPage(IDD) {}

BOOL EzsetupApNset::OnInitDialog()
{
    EzsetupApSettingsPage::OnInitDialog();
    SetDlgItemText(IDC_EZ_AP_SSID_LABEL, ReadStringIni("EzsetupApNset", "NetworkName", "Network Name(SSID):"));
    SetDlgItemText(IDC_EZ_AP_ENCRYPTION_LABEL, ReadStringIni("EzsetupApASet", "Encryption", "Encryption:"));
    SetDlgItemText(IDC_EZ_AP_SSID_HINT,
                   ReadStringIni("EzsetupApNset", "SSID_String",
                                 "The SSID can be discovered by network sniffing. By default, the SSID is part of the "
                                 "packet header for every packet sent over the WLAN."));
    SetDlgItemText(
        IDC_EZ_AP_ENCRYPTION_HINT,
        ReadStringIni("EzsetupApNset", "Encryption_String",
                      "Wired Equivalent Privacy - makes 802.11b wireless LANs more secure. WEP is a protocol "
                      "that adds security to wireless local area networks (WLANs) based on the 802.11b "
                      "standard."));
    // Two fixed entries plus at most two optional ones, so count never passes the array's 4. If
    // only WPA2-PSK is offered, the list is none, WEP and AES, and count is 3.
    int values[4] = {kEzEncryptionNone, kEzEncryptionWep};
    int count = 2;
    if (ApWpaPskOffered()) values[count++] = kEzEncryptionTkip;
    if (ApWpa2PskOffered()) values[count++] = kEzEncryptionAes;
    FillEncryptions(values, count, kEzEncryptionNone, false);
    ProposeSsid();
    return TRUE;
}

void EzsetupApNset::OnNext()
{
    m_nEncryption = ChosenEncryption();
    // A refused name leaves the dialog open; the encryption stored above is simply read again at
    // the next try.
    if (!TakeSsid()) return;
    EndDialog(IDC_BUTTON_EZSETUP_NEXT);
}

BEGIN_MESSAGE_MAP(EzsetupApASet, EzsetupApSettingsPage)
    ON_CBN_SELCHANGE(IDC_EZ_AP_AUTH, OnAuthenticationChange)
END_MESSAGE_MAP()

EzsetupApASet::EzsetupApASet() : EzsetupApSettingsPage(IDD) {}

BOOL EzsetupApASet::OnInitDialog()
{
    EzsetupApSettingsPage::OnInitDialog();
    SetDlgItemText(IDC_EZ_AP_SSID_LABEL, ReadStringIni("BUTTON", "NetworkName", "Network Name(SSID):"));
    SetDlgItemText(IDC_EZ_AP_CHANNEL_LABEL, ReadStringIni("BUTTON", "ChannelSelectio", "Channel Selection:"));
    SetDlgItemText(IDC_EZ_AP_AUTH_LABEL, ReadStringIni("BUTTON", "Authentication", "Authentication:"));
    SetDlgItemText(IDC_EZ_AP_ENCRYPTION_LABEL2, ReadStringIni("BUTTON", "Encryption", "Encryption:"));
    SendDlgItemMessage(IDC_EZ_AP_CHANNEL, CB_RESETCONTENT, 0, 0);
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", channel);
        SendDlgItemMessage(IDC_EZ_AP_CHANNEL, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SendDlgItemMessage(IDC_EZ_AP_CHANNEL, CB_SETCURSEL, 0, 0);
    SendDlgItemMessage(IDC_EZ_AP_AUTH, CB_RESETCONTENT, 0, 0);
    int authentications[4] = {kEzAuthOpen, kEzAuthShared};
    int count = 2;
    if (ApWpaPskOffered()) authentications[count++] = kEzAuthWpaPsk;
    if (ApWpa2PskOffered()) authentications[count++] = kEzAuthWpa2Psk;
    for (int i = 0; i < count; ++i) {
        const CString name = ApAuthenticationName(authentications[i]);
        const LRESULT item = SendDlgItemMessage(IDC_EZ_AP_AUTH, CB_ADDSTRING, 0,
                                                reinterpret_cast<LPARAM>(static_cast<const char*>(name)));
        // The item data holds the authentication value because a row number isn't fixed: WPA2-PSK
        // is added fourth when WPA-PSK is offered and third when it isn't.
        SendDlgItemMessage(IDC_EZ_AP_AUTH, CB_SETITEMDATA, static_cast<WPARAM>(item), authentications[i]);
    }
    SendDlgItemMessage(IDC_EZ_AP_AUTH, CB_SETCURSEL, 0, 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so OnAuthenticationChange doesn't run for the initial
    // choice and the encryption list has to be filled here.
    const int encryptions[] = {kEzEncryptionNone, kEzEncryptionWep};
    FillEncryptions(encryptions, 2, kEzEncryptionNone, true);
    ProposeSsid();
    return TRUE;
}

// Falls back to open authentication when no row is selected, so callers always get a usable value.
int EzsetupApASet::ChosenAuthentication() const
{
    const LRESULT item = ::SendDlgItemMessageA(m_hWnd, IDC_EZ_AP_AUTH, CB_GETCURSEL, 0, 0);
    if (item == CB_ERR) return kEzAuthOpen;
    return static_cast<int>(
        ::SendDlgItemMessageA(m_hWnd, IDC_EZ_AP_AUTH, CB_GETITEMDATA, static_cast<WPARAM>(item), 0));
}

// Replaces the whole encryption list, so an encryption picked earlier gives way to the one
// preselected for the new authentication.
void EzsetupApASet::OnAuthenticationChange()
{
    const EncryptionChoice choice = EncryptionsForAuthentication(ChosenAuthentication());
    FillEncryptions(choice.items, choice.count, choice.preselected, true);
}

void EzsetupApASet::OnNext()
{
    const LRESULT channel = SendDlgItemMessage(IDC_EZ_AP_CHANNEL, CB_GETCURSEL, 0, 0);
    // This is the list position, not the channel number. Channels are added from 1 upwards, so
    // position 0 stands for channel 1 and position 5 for channel 6. No selection also gives 0.
    m_nChannelIndex = channel == CB_ERR ? 0 : static_cast<int>(channel);
    m_nAuthentication = ChosenAuthentication();
    m_nEncryption = ChosenEncryption();
    if (!TakeSsid()) return;
    EndDialog(IDC_BUTTON_EZSETUP_NEXT);
}
