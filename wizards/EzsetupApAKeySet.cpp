/*
 * Collects the access point's key and turns it into the form the encryption needs. OnInitDialog
 * arranges the controls for m_nEncryption, which therefore has to be set before the dialog opens,
 * and the two radio handlers switch between typed characters and a passphrase. OnNext passes the
 * text to the matching key rule, shows a message for a refused key, and otherwise stores the key
 * and its display text in the members and closes the dialog. The members hold the key until the
 * destructor wipes them.
 */
#include "wizards/EzsetupApAKeySet.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/AppConfig.h"
#include "base/TraceLog.h"
#include "wizards/EzsetupRules.h"

BEGIN_MESSAGE_MAP(EzsetupApAKeySet, EzsetupPage)
    ON_BN_CLICKED(IDC_EZ_KEY_ASCII, OnAscii)
    ON_BN_CLICKED(IDC_EZ_KEY_PASSPHRASE, OnPassphrase)
END_MESSAGE_MAP()

namespace {

// Limits the edit field and sizes the buffer OnNext reads it into, which has one more byte for the
// terminator.
constexpr int kKeyEditMaxChars = 99;

// Cuts text that doesn't fit and terminates the result for any size above zero.
void Copy(char* to, size_t size, const std::string& text) { std::snprintf(to, size, "%s", text.c_str()); }

} // namespace

EzsetupApAKeySet::EzsetupApAKeySet() : EzsetupPage(IDD) {}

EzsetupApAKeySet::~EzsetupApAKeySet() { WipeKeys(); }

void EzsetupApAKeySet::WipeKeys()
{
    SecureZeroMemory(m_szKeyText, sizeof m_szKeyText);
    SecureZeroMemory(m_szWepKeys, sizeof m_szWepKeys);
    SecureZeroMemory(m_szKeyDisplay, sizeof m_szKeyDisplay);
}

BOOL EzsetupApAKeySet::OnInitDialog()
{
    EzsetupPage::OnInitDialog();
    struct Text {
        int id;
        const char* key;
        const char* defaultText;
    };
    static const Text kTexts[] = {
        {IDC_EZ_KEY_ASCII, "RADIO_ASCII", "ASCII"},
        {IDC_EZ_KEY_ASCII_TEXT, "STATIC_ASCII", "Input character type is ASCII."},
        {IDC_EZ_KEY_PASSPHRASE, "RADIO_PASSPHRASE", "PASSPHRASE"},
        {IDC_EZ_KEY_PASSPHRASE_TEXT, "STATIC_PASSPHRASE", "Input character type is PASSPHRASE."},
        {IDC_EZ_KEY_LENGTH_LABEL, "STATIC_KEYLENGTH", "Key Length:"},
        {IDC_EZ_KEY_LABEL, "STATIC_Networkkey", "Network key:"},
    };
    for (const Text& text : kTexts)
        SetDlgItemText(text.id, ReadStringIni("EzsetupApAKeySet", text.key, text.defaultText));
    SendDlgItemMessage(IDC_EZ_KEY_LENGTH, CB_RESETCONTENT, 0, 0);
    for (const char* length : {"64 bits", "128 bits"})
        SendDlgItemMessage(IDC_EZ_KEY_LENGTH, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(length));
    SendDlgItemMessage(IDC_EZ_KEY_LENGTH, CB_SETCURSEL, 0, 0);
    SendDlgItemMessage(IDC_EZ_KEY, EM_LIMITTEXT, kKeyEditMaxChars, 0);
    // WEP offers both ways of entry and starts with ASCII. TKIP and AES take only a passphrase, so
    // the ASCII and key length controls are hidden. The handlers are called directly because
    // CheckDlgButton sends no click notification.
    if (m_nEncryption == kEzEncryptionWep) {
        EnableItem(IDC_EZ_KEY_PASSPHRASE, true);
        for (int id : {IDC_EZ_KEY_PASSPHRASE_TEXT, IDC_EZ_KEY_LENGTH_LABEL, IDC_EZ_KEY_LENGTH, IDC_EZ_KEY_ASCII_TEXT})
            ShowItem(id, true);
        ShowItem(IDC_EZ_KEY_WPA_HINT, false);
        CheckDlgButton(IDC_EZ_KEY_ASCII, BST_CHECKED);
        OnAscii();
    } else if (m_nEncryption == kEzEncryptionTkip || m_nEncryption == kEzEncryptionAes) {
        for (int id : {IDC_EZ_KEY_ASCII, IDC_EZ_KEY_ASCII_TEXT, IDC_EZ_KEY_LENGTH_LABEL, IDC_EZ_KEY_LENGTH,
                       IDC_EZ_KEY_PASSPHRASE_TEXT})
            ShowItem(id, false);
        ShowItem(IDC_EZ_KEY_WPA_HINT, true);
        CheckDlgButton(IDC_EZ_KEY_PASSPHRASE, BST_CHECKED);
        EnableItem(IDC_EZ_KEY_PASSPHRASE, true);
        OnPassphrase();
    }
    return TRUE;
}

// The key length list is disabled because WepAsciiKey gets only the text: the number of characters
// typed, 5 or 13, settles the key size. The field is emptied so that text entered for the other
// kind isn't taken over.
void EzsetupApAKeySet::OnAscii()
{
    ShowItem(IDC_EZ_KEY_LENGTH_LABEL, true);
    SetDlgItemText(IDC_EZ_KEY, "");
    EnableItem(IDC_EZ_KEY_LENGTH, false);
}

// A passphrase doesn't tell the key size, so here the user picks 64 or 128 bits from the list.
void EzsetupApAKeySet::OnPassphrase()
{
    SetDlgItemText(IDC_EZ_KEY, "");
    EnableItem(IDC_EZ_KEY_LENGTH, true);
}

void EzsetupApAKeySet::OnNext()
{
    char typed[kKeyEditMaxChars + 1] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_EZ_KEY, typed, sizeof typed);
    std::string text(typed);
    SecureZeroMemory(typed, sizeof typed);
    // Cleared ahead of the check, so that neither a refused key nor a single key leaves an earlier
    // set of four behind.
    m_bFourWepKeys = 0;
    SecureZeroMemory(m_szWepKeys, sizeof m_szWepKeys);

    EzKeyResult result;
    if (m_nEncryption == kEzEncryptionWep) {
        const LRESULT length = SendDlgItemMessage(IDC_EZ_KEY_LENGTH, CB_GETCURSEL, 0, 0);
        // No selection counts as index 0, 64 bits; index 1 makes WepPassphraseKeys build 128-bit
        // keys.
        m_nKeyLengthIndex = length == CB_ERR ? 0 : static_cast<int>(length);
        if (IsDlgButtonChecked(IDC_EZ_KEY_ASCII) == BST_CHECKED)
            result = WepAsciiKey(text);
        else
            result = WepPassphraseKeys(text, m_nKeyLengthIndex == 1, ZX_Passphrase64, ZX_Passphrase128);
    } else {
        result = WpaKey(text);
    }
    // Wiped only now because the key rules above read it. For an empty string the size is 0 and
    // nothing is written.
    SecureZeroMemory(&text[0], text.size());
    DbgLogSecret("EzsetupApAKeySet key", result.keyText.c_str());

    const CString caption = EzsetupBoxText("Msg13_Title", "Wireless configuration");
    // Each refusal returns without EndDialog, so the page stays open with the typed text still in
    // the field.
    switch (result.verdict) {
    case EzKeyVerdict::WepEmpty:
        ShowBox(EzsetupBoxText("Msg27_Value", "Please enter the WEP key."), caption, MB_OK | MB_ICONERROR);
        return;
    case EzKeyVerdict::AsciiLength:
        ShowBox(EzsetupBoxText("Msg13_Value", "ASCII key length error! It should be 5 or 13."), caption,
                MB_OK | MB_ICONERROR);
        return;
    case EzKeyVerdict::WpaTooShort:
        ShowBox(EzsetupBoxText("Msg14_Value", "You must set key with 8 characters at least!"), caption,
                MB_OK | MB_ICONERROR);
        return;
    case EzKeyVerdict::WpaTooLong: {
        CString message;
        message.Format("%s \n%s \n",
                       static_cast<const char*>(EzsetupBoxText("Msg15_Value1", "AP mode passphrase length invalid:")),
                       static_cast<const char*>(EzsetupBoxText("Msg18_Value2", "Key length can not be more than 64!")));
        ShowBox(message, caption, MB_OK | MB_ICONERROR);
        return;
    }
    case EzKeyVerdict::Accepted:
        break;
    }
    // Only one of the two forms is written: the four WEP keys or the single key text.
    // m_bFourWepKeys says which one holds the result.
    if (result.fourKeys) {
        m_bFourWepKeys = 1;
        for (int i = 0; i < 4; ++i) Copy(m_szWepKeys[i], sizeof m_szWepKeys[i], result.wepKeys[i]);
    } else {
        Copy(m_szKeyText, sizeof m_szKeyText, result.keyText);
    }
    Copy(m_szKeyDisplay, sizeof m_szKeyDisplay, KeyDisplay(result));
    EndDialog(IDC_BUTTON_EZSETUP_NEXT);
}
