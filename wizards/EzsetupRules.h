#pragma once
// The VI-Zed wizard's rules over plain data: the profile made from a scanned network, the
// access point's key input, the summary texts and the TCP/IP texts. The pages gather their
// controls' state and ask these.
#include <windows.h>

#include <string>

#include "sim/include/ProfileRecord.h"
#include "sim/include/ZxlLib.h"

// The profile the network page hands the editor for scanned network `record`.
ProfileRecord WizardProfileFromSurvey(const SiteSurveyRecord& record);

// Encryptions and authentications of the access point, by the value the soft-AP profile takes.
enum EzEncryption { kEzEncryptionNone = 0, kEzEncryptionWep = 1, kEzEncryptionTkip = 2, kEzEncryptionAes = 3 };
enum EzAuthentication { kEzAuthOpen = 0, kEzAuthShared = 1, kEzAuthWpaPsk = 2, kEzAuthWpa2Psk = 3 };

// The authentication the normal page's encryption implies.
int NormalAuthenticationFor(int encryption);
// The encryptions offered, in list order, for an authentication of the advanced page, and the
// one preselected.
struct EncryptionChoice {
    int items[2];
    int count;
    int preselected;
};
EncryptionChoice EncryptionsForAuthentication(int authentication);

// The access point's SSID as the profile takes it: at most 32 characters.
enum { kEzSsidMaxChars = 32 };
std::string ProposedApSsid(const char* hostName);

// Why a key typed on the key page is refused.
enum class EzKeyVerdict { Accepted, WepEmpty, AsciiLength, WpaTooShort, WpaTooLong };

// The key page's result for one Next.
struct EzKeyResult {
    EzKeyVerdict verdict = EzKeyVerdict::Accepted;
    std::string keyText; // WEP hex digits or the WPA passphrase; unchanged for four keys
    bool fourKeys = false;
    std::string wepKeys[4];
    std::string display;
};

// Passphrase-to-key functions of the driver-access library (seam for tests).
typedef ZXBOOL(ZXLCALL* EzPassphraseFunction)(const char* passphrase, unsigned char* out);

// The WEP key from ASCII characters (5 or 13) as upper-case hex, or a refusal (an empty key
// apart from one of a wrong length).
EzKeyResult WepAsciiKey(const std::string& text);
// The WEP keys from a passphrase: 64 bits four keys, 128 bits one key.
EzKeyResult WepPassphraseKeys(const std::string& text, bool bits128, EzPassphraseFunction passphrase64,
                              EzPassphraseFunction passphrase128);
// A WPA passphrase: 8 to 63 characters, or 64 hexadecimal digits (a raw key).
EzKeyResult WpaKey(const std::string& text);
// The key as the summary pages show it.
std::string KeyDisplay(const EzKeyResult& result);

// The TCP/IP page's DNS text: empty with automatic DNS; else the servers that are not 0.0.0.0,
// joined by a comma.
std::string DnsServersText(bool dnsAuto, DWORD first, DWORD second);
// "%d.%d.%d.%d", first byte first, of an IP address control's value.
std::string DottedQuad(DWORD address);

// The summary texts: every label and value on a line of its own with a space before and after
// it, the pairs separated by an empty line (the show-info page leaves out the last space).
std::string SummaryText(const char* const labels[], const char* const values[], int pairs, bool spaceAfterLast);
