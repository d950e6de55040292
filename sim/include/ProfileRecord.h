#pragma once
// ProfileRecord: one network description of the station side (a user profile, the soft-AP
// profile, a mesh-role profile, the record the link engine programs). A flat block without
// pointers: the same bytes go to the registry, to the driver-access library and between
// pages, so every offset below is part of a binary format and must never move.
//
// Two editions of it: MainProfileRecord (1088 bytes, KVA4410.exe and the driver-access
// library's record) and XpProfileRecord (1776 bytes, KVA-4410.exe). Both share bytes 0-1047;
// ProfileRecord names the one of the edition being compiled (KVA_XP_EDITION).
//
// Plain data only: this header is shared with the driver-access library and includes
// nothing from Windows or from the program.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#pragma pack(push, 4)

// Server-certificate check of the XP edition's 802.1X settings: part of XpProfileRecord and
// handed by value to the driver-access library (ZX_credServerVerify).
struct ServerVerification {
    uint32_t zero0; //   0 0; cleared when validation is switched off
    char trustedRootCa[100]; //   4 CA reference text of the checked trusted root
    char reserved104[100]; // 104 0
    uint32_t zero204; // 204 0
    char serverNames[100]; // 208 "Connect to these servers"
    uint32_t zero308; // 308 0
};

// Bytes 0-1047, the same in both editions.
#define KVA_PROFILE_RECORD_HEAD_FIELDS                                                                                 \
    char szProfileName[50]; /*    0 name, the key by which records are found */                                        \
    char szSsid[36]; /*   50 network name, at most 32 characters */                                                    \
    unsigned char bssid[6]; /*   86 all zero: any access point */                                                      \
    uint32_t dwFlags; /*   92 ProfileFlags bits */                                                                     \
    uint16_t wChannel; /*   96 kProfileChannelAuto: automatic */                                                       \
    uint16_t wKeyIndex; /*   98 default WEP key 0-3, or kProfileKeyIndexFromSurvey */                                  \
    uint16_t wWepKeyLength[4]; /*  100 5 (64-bit) or 13 (128-bit) */                                                   \
    unsigned char wepKey[4][16]; /*  108 binary WEP keys */                                                            \
    uint32_t dwWpaInfo; /*  172 kWpaInfoUsed for WPA/WPA2/802.1X */                                                    \
    uint32_t dwGroupCipher; /*  176 WpaCipherSuite value */                                                            \
    uint32_t dwPairwiseCipher; /*  180 WpaCipherSuite value */                                                         \
    uint32_t dwAkmSuite; /*  184 AkmSuite value */                                                                     \
    char szKeyText[256]; /*  188 passphrase (8-63) or 64 hex digits */                                                 \
    uint32_t dwKeyTextLength; /*  444 64 means szKeyText is a hexadecimal key */                                       \
    unsigned char pmk[32]; /*  448 pairwise master key */                                                              \
    char szIdentity[50]; /*  480 802.1X outer identity; bridge marker in the soft-AP profile */                        \
    char szPassword[100]; /*  530 802.1X password */                                                                   \
    char szCertificateName[256]; /*  630 802.1X certificate text */                                                    \
    char szCertEntryText1[50]; /*  886 XP: first text of the chosen user-certificate entry; main: zero */              \
    char szCertEntryText2[50]; /*  936 XP: second text of that entry; main: zero */                                    \
    unsigned char padding986[2]; /*  986 zero */                                                                       \
    uint32_t dwCertificateIndex; /*  988 index in the certificate list */                                              \
    char szUserName[50]; /*  992 802.1X user name */                                                                   \
    unsigned char padding1042[2]; /* 1042 zero */                                                                      \
    uint32_t dwUseCertificate; /* 1044 1: use-certificate box on */

struct MainProfileRecord {
    KVA_PROFILE_RECORD_HEAD_FIELDS
    char szMeshId[36]; // 1048 mesh identifier of a mesh-role profile
    uint32_t dwSurveyCipherSuites; // 1084 SurveyCipherSuite bits from the scan
};

struct XpProfileRecord {
    KVA_PROFILE_RECORD_HEAD_FIELDS
    uint32_t dwCredentialSource; // 1048 CredentialSource
    char szDomain[50]; // 1052 domain of the saved credentials
    char szLogonUserName[100]; // 1102 Windows logon user name (ZX_GetLoginInfo)
    char szLogonDomain[100]; // 1202 Windows logon domain
    char szLogonPassword[100]; // 1302 Windows logon password; never stored (zeroed on write)
    unsigned char padding1402[2]; // 1402 zero
    uint32_t dwPacListPosition; // 1404 chosen entry of the editor's PAC list
    uint32_t dwPacFileIndex; // 1408 position in the driver library's PAC file name list
    uint32_t dwPacAutomatic; // 1412 1: choose the PAC automatically
    char szMeshId[36]; // 1416 mesh identifier, at most 32 characters
    unsigned char bValidateServerCert; // 1452 1: validate the server certificate
    unsigned char padding1453[3]; // 1453 zero
    ServerVerification serverVerification; // 1456
    unsigned char bRadioMeasurement; // 1768 1: CCX radio measurement on
    unsigned char padding1769[3]; // 1769 zero
    uint32_t dwSurveyCipherSuites; // 1772 SurveyCipherSuite bits from the scan (an unused gap of the format)
};
#undef KVA_PROFILE_RECORD_HEAD_FIELDS

#pragma pack(pop)

#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
using ProfileRecord = XpProfileRecord;
#else
using ProfileRecord = MainProfileRecord;
#endif

static_assert(sizeof(ServerVerification) == 312, "ServerVerification is a fixed 312-byte format");
static_assert(offsetof(ServerVerification, zero0) == 0, "layout");
static_assert(offsetof(ServerVerification, trustedRootCa) == 4, "layout");
static_assert(offsetof(ServerVerification, reserved104) == 104, "layout");
static_assert(offsetof(ServerVerification, zero204) == 204, "layout");
static_assert(offsetof(ServerVerification, serverNames) == 208, "layout");
static_assert(offsetof(ServerVerification, zero308) == 308, "layout");

// The shared head sits at the same offsets in both records.
#define KVA_PROFILE_RECORD_HEAD_ASSERTS(Record)                                                                        \
    static_assert(std::is_standard_layout<Record>::value, #Record " must be plain data");                              \
    static_assert(std::is_trivially_copyable<Record>::value, #Record " must be plain data");                           \
    static_assert(offsetof(Record, szProfileName) == 0, "layout");                                                     \
    static_assert(offsetof(Record, szSsid) == 50, "layout");                                                           \
    static_assert(offsetof(Record, bssid) == 86, "layout");                                                            \
    static_assert(offsetof(Record, dwFlags) == 92, "layout");                                                          \
    static_assert(offsetof(Record, wChannel) == 96, "layout");                                                         \
    static_assert(offsetof(Record, wKeyIndex) == 98, "layout");                                                        \
    static_assert(offsetof(Record, wWepKeyLength) == 100, "layout");                                                   \
    static_assert(offsetof(Record, wepKey) == 108, "layout");                                                          \
    static_assert(offsetof(Record, dwWpaInfo) == 172, "layout");                                                       \
    static_assert(offsetof(Record, dwGroupCipher) == 176, "layout");                                                   \
    static_assert(offsetof(Record, dwPairwiseCipher) == 180, "layout");                                                \
    static_assert(offsetof(Record, dwAkmSuite) == 184, "layout");                                                      \
    static_assert(offsetof(Record, szKeyText) == 188, "layout");                                                       \
    static_assert(offsetof(Record, dwKeyTextLength) == 444, "layout");                                                 \
    static_assert(offsetof(Record, pmk) == 448, "layout");                                                             \
    static_assert(offsetof(Record, szIdentity) == 480, "layout");                                                      \
    static_assert(offsetof(Record, szPassword) == 530, "layout");                                                      \
    static_assert(offsetof(Record, szCertificateName) == 630, "layout");                                               \
    static_assert(offsetof(Record, szCertEntryText1) == 886, "layout");                                                \
    static_assert(offsetof(Record, szCertEntryText2) == 936, "layout");                                                \
    static_assert(offsetof(Record, padding986) == 986, "layout");                                                      \
    static_assert(offsetof(Record, dwCertificateIndex) == 988, "layout");                                              \
    static_assert(offsetof(Record, szUserName) == 992, "layout");                                                      \
    static_assert(offsetof(Record, padding1042) == 1042, "layout");                                                    \
    static_assert(offsetof(Record, dwUseCertificate) == 1044, "layout")

KVA_PROFILE_RECORD_HEAD_ASSERTS(MainProfileRecord);
KVA_PROFILE_RECORD_HEAD_ASSERTS(XpProfileRecord);
#undef KVA_PROFILE_RECORD_HEAD_ASSERTS

static_assert(sizeof(MainProfileRecord) == 1088, "MainProfileRecord is a fixed 1088-byte format");
static_assert(offsetof(MainProfileRecord, szMeshId) == 1048, "layout");
static_assert(offsetof(MainProfileRecord, dwSurveyCipherSuites) == 1084, "layout");

static_assert(sizeof(XpProfileRecord) == 1776, "XpProfileRecord is a fixed 1776-byte format");
static_assert(offsetof(XpProfileRecord, dwCredentialSource) == 1048, "layout");
static_assert(offsetof(XpProfileRecord, szDomain) == 1052, "layout");
static_assert(offsetof(XpProfileRecord, szLogonUserName) == 1102, "layout");
static_assert(offsetof(XpProfileRecord, szLogonDomain) == 1202, "layout");
static_assert(offsetof(XpProfileRecord, szLogonPassword) == 1302, "layout");
static_assert(offsetof(XpProfileRecord, padding1402) == 1402, "layout");
static_assert(offsetof(XpProfileRecord, dwPacListPosition) == 1404, "layout");
static_assert(offsetof(XpProfileRecord, dwPacFileIndex) == 1408, "layout");
static_assert(offsetof(XpProfileRecord, dwPacAutomatic) == 1412, "layout");
static_assert(offsetof(XpProfileRecord, szMeshId) == 1416, "layout");
static_assert(offsetof(XpProfileRecord, bValidateServerCert) == 1452, "layout");
static_assert(offsetof(XpProfileRecord, padding1453) == 1453, "layout");
static_assert(offsetof(XpProfileRecord, serverVerification) == 1456, "layout");
static_assert(offsetof(XpProfileRecord, bRadioMeasurement) == 1768, "layout");
static_assert(offsetof(XpProfileRecord, padding1769) == 1769, "layout");
static_assert(offsetof(XpProfileRecord, dwSurveyCipherSuites) == 1772, "layout");

// XpProfileRecord::dwCredentialSource: where the 802.1X credentials come from at link time.
namespace CredentialSource {
constexpr uint32_t Saved = 0; // this record's user name, password and domain
constexpr uint32_t WindowsLogon = 1; // the Windows logon texts (ZX_GetLoginInfo)
constexpr uint32_t Prompt = 2; // ask the user (the credentials prompt)
} // namespace CredentialSource

// Bits of ProfileRecord::dwFlags. Multi-bit fields have a mask and a shift; read and write
// them with GetProfileFlagField / SetProfileFlagField. Bit 8 is never set; bits 24-29 only
// by the XP edition (EAP-FAST).
namespace ProfileFlags {
constexpr uint32_t Privacy = 0x00000001u; // encryption on (WEP or WPA)
constexpr uint32_t AuthModeMask = 0x00000006u; // ProfileAuthMode
constexpr int AuthModeShift = 1;
constexpr uint32_t Infrastructure = 0x00000008u; // 1 access point, 0 ad hoc
constexpr uint32_t Ieee8021x = 0x00000010u; // 802.1X (AuthMode then unused)
constexpr uint32_t Ieee8021xModeMask = 0x000000E0u; // ProfileIeee8021xMode
constexpr int Ieee8021xModeShift = 5;
constexpr uint32_t Default = 0x00000200u; // the list's default profile
constexpr uint32_t CipherMask = 0x00000C00u; // ProfileCipher
constexpr int CipherShift = 10;
constexpr uint32_t EapTypeMask = 0x0000F000u; // ProfileEapType
constexpr int EapTypeShift = 12;
constexpr uint32_t TtlsInnerMask = 0x000F0000u; // ProfileTtlsInner (EapType TTLS)
constexpr int TtlsInnerShift = 16;
constexpr uint32_t PeapInnerMask = 0x00F00000u; // ProfilePeapInner (other EapTypes)
constexpr int PeapInnerShift = 20;
constexpr uint32_t FastInnerMask = 0x0F000000u; // ProfileFastInner (XP edition, EapType FAST)
constexpr int FastInnerShift = 24;
constexpr uint32_t FastProvisioningMask = 0x30000000u; // ProfileFastProvisioning (XP edition)
constexpr int FastProvisioningShift = 28;

// Bits that builders of default records (soft AP, mesh, "ANY") clear before setting
// exactly Infrastructure: Privacy, AuthMode, Ieee8021x and Cipher.
constexpr uint32_t OpenNetworkClearMask = Privacy | AuthModeMask | Ieee8021x | CipherMask;
} // namespace ProfileFlags

namespace ProfileAuthMode {
constexpr uint32_t OpenSystem = 0;
constexpr uint32_t SharedKey = 1;
constexpr uint32_t WpaPsk = 2;
constexpr uint32_t Wpa2Psk = 3;
} // namespace ProfileAuthMode

namespace ProfileIeee8021xMode {
constexpr uint32_t Wpa = 0;
constexpr uint32_t Wpa2 = 1;
constexpr uint32_t Wep = 2;
constexpr uint32_t WpaCckm = 3; // XP edition
constexpr uint32_t Wpa2Cckm = 4; // XP edition
} // namespace ProfileIeee8021xMode

namespace ProfileCipher {
constexpr uint32_t None = 0;
constexpr uint32_t Wep = 1;
constexpr uint32_t Tkip = 2;
constexpr uint32_t Aes = 3;
} // namespace ProfileCipher

namespace ProfileEapType {
constexpr uint32_t Md5 = 0;
constexpr uint32_t Gtc = 1;
constexpr uint32_t Tls = 2;
constexpr uint32_t Leap = 3;
constexpr uint32_t Ttls = 4;
constexpr uint32_t Peap = 5;
constexpr uint32_t Fast = 6; // XP edition
} // namespace ProfileEapType

namespace ProfileTtlsInner {
constexpr uint32_t Chap = 0;
constexpr uint32_t Mschap = 1;
constexpr uint32_t MschapV2 = 2;
constexpr uint32_t Pap = 3;
} // namespace ProfileTtlsInner

namespace ProfilePeapInner {
constexpr uint32_t Md5 = 0;
constexpr uint32_t Gtc = 1;
constexpr uint32_t Tls = 2;
constexpr uint32_t MschapV2 = 3;
} // namespace ProfilePeapInner

namespace ProfileFastInner {
constexpr uint32_t Auto = 0;
constexpr uint32_t Gtc = 1;
constexpr uint32_t Tls = 2;
constexpr uint32_t MschapV2 = 3;
} // namespace ProfileFastInner

namespace ProfileFastProvisioning {
constexpr uint32_t Auto = 0;
constexpr uint32_t AuthTlsServer = 1;
constexpr uint32_t UnauthTlsServer = 2;
constexpr uint32_t Anonymous = 3;
} // namespace ProfileFastProvisioning

// Values of dwGroupCipher / dwPairwiseCipher.
namespace WpaCipherSuite {
constexpr uint32_t None = 0;
constexpr uint32_t Tkip = 0x04;
constexpr uint32_t Aes = 0x10; // CCMP
} // namespace WpaCipherSuite

// Values of dwAkmSuite.
namespace AkmSuite {
constexpr uint32_t Wpa8021x = 0x02;
constexpr uint32_t WpaPsk = 0x04;
constexpr uint32_t Wpa28021x = 0x20;
constexpr uint32_t Wpa2Psk = 0x40;
} // namespace AkmSuite

// Bits of dwSurveyCipherSuites (may be combined).
namespace SurveyCipherSuite {
constexpr uint32_t WpaTkip = 0x02;
constexpr uint32_t WpaAes = 0x04;
constexpr uint32_t Wpa2Tkip = 0x20;
constexpr uint32_t Wpa2Aes = 0x40;
} // namespace SurveyCipherSuite

constexpr uint16_t kProfileChannelAuto = 99; // wChannel: automatic channel selection
constexpr uint16_t kProfileKeyIndexFromSurvey = 0xFFFF; // wKeyIndex: record just built from a scan
constexpr uint32_t kWpaInfoUsed = 2; // dwWpaInfo for WPA-PSK, WPA2-PSK, 802.1X
constexpr uint32_t kKeyTextHexLength = 64; // dwKeyTextLength of a hexadecimal key
constexpr uint16_t kWep64KeyLength = 5;
constexpr uint16_t kWep128KeyLength = 13;
constexpr int kMaxProfiles = 100; // capacity of every profile list

// Reserved profile names, never shown as such.
constexpr const char kSurveyConnectProfileName[] = "SbsyTuveexjDeci_93525817";
// The placeholder default profile ("any network") that the skin stores into an empty list: the
// XP edition stores it under plain words.
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
constexpr const char kPlaceholderDefaultProfileName[] = "Default";
constexpr const char kPlaceholderDefaultSsid[] = "Any";
#else
constexpr const char kPlaceholderDefaultProfileName[] = "IbavnskVammciyIroa_6207240";
constexpr const char kPlaceholderDefaultSsid[] = "VnxptomSelbjnqNfsz_3544285";
#endif

inline uint32_t GetProfileFlagField(uint32_t flags, uint32_t mask, int shift) { return (flags & mask) >> shift; }

inline uint32_t SetProfileFlagField(uint32_t flags, uint32_t mask, int shift, uint32_t value)
{
    return (flags & ~mask) | ((value << shift) & mask);
}

// The soft-AP profile keeps the access-point page's bridge marker in the first four bytes of
// szIdentity: bit 16 = bridged, low 16 bits = byte sum of the bridged adapter's name.
constexpr uint32_t kBridgeMarkerBridged = 0x00010000u;
constexpr uint32_t kBridgeMarkerSumMask = 0x0000FFFFu;

inline uint32_t GetBridgeMarker(const ProfileRecord& record)
{
    uint32_t marker;
    std::memcpy(&marker, record.szIdentity, sizeof marker);
    return marker;
}

inline void SetBridgeMarker(ProfileRecord& record, uint32_t marker)
{
    std::memcpy(record.szIdentity, &marker, sizeof marker);
}
