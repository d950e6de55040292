#pragma once
// ProfileRecord: one network description of the station side (a user profile, the soft-AP
// profile, a mesh-role profile, the record the link engine programs). A flat 1088-byte block
// without pointers: the same bytes go to the registry, to the driver-access library and
// between pages, so every offset below is part of a binary format and must never move.
//
// Plain data only: this header is shared with the driver-access library and includes
// nothing from Windows or from the program.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#pragma pack(push, 4)
struct ProfileRecord {
    char szProfileName[50]; //    0 name, the key by which records are found
    char szSsid[36]; //   50 network name, at most 32 characters
    unsigned char bssid[6]; //   86 all zero: any access point
    uint32_t dwFlags; //   92 ProfileFlags bits
    uint16_t wChannel; //   96 kProfileChannelAuto: automatic
    uint16_t wKeyIndex; //   98 default WEP key 0-3, or kProfileKeyIndexFromSurvey
    uint16_t wWepKeyLength[4]; //  100 5 (64-bit) or 13 (128-bit)
    unsigned char wepKey[4][16]; //  108 binary WEP keys
    uint32_t dwWpaInfo; //  172 kWpaInfoUsed for WPA/WPA2/802.1X
    uint32_t dwGroupCipher; //  176 WpaCipherSuite value
    uint32_t dwPairwiseCipher; //  180 WpaCipherSuite value
    uint32_t dwAkmSuite; //  184 AkmSuite value
    char szKeyText[256]; //  188 passphrase (8-63) or 64 hex digits
    uint32_t dwKeyTextLength; //  444 64 means szKeyText is a hexadecimal key
    unsigned char pmk[32]; //  448 pairwise master key
    char szIdentity[50]; //  480 802.1X outer identity; bridge marker in the soft-AP profile
    char szPassword[100]; //  530 802.1X password
    char szCertificateName[256]; //  630 802.1X certificate text
    char reserved886[50]; //  886 unused, zero
    char reserved936[50]; //  936 unused, zero
    unsigned char padding986[2]; //  986 zero
    uint32_t dwCertificateIndex; //  988 index in the wrapper library's certificate list
    char szUserName[50]; //  992 802.1X user name passed to the wrapper library
    unsigned char padding1042[2]; // 1042 zero
    uint32_t dwUseCertificate; // 1044 1: use-certificate box on
    char szMeshId[36]; // 1048 mesh identifier of a mesh-role profile
    uint32_t dwSurveyCipherSuites; // 1084 SurveyCipherSuite bits from the scan
};
#pragma pack(pop)

static_assert(sizeof(ProfileRecord) == 1088, "ProfileRecord is a fixed 1088-byte format");
static_assert(std::is_standard_layout<ProfileRecord>::value, "ProfileRecord must be plain data");
static_assert(std::is_trivially_copyable<ProfileRecord>::value, "ProfileRecord must be plain data");
static_assert(offsetof(ProfileRecord, szProfileName) == 0, "layout");
static_assert(offsetof(ProfileRecord, szSsid) == 50, "layout");
static_assert(offsetof(ProfileRecord, bssid) == 86, "layout");
static_assert(offsetof(ProfileRecord, dwFlags) == 92, "layout");
static_assert(offsetof(ProfileRecord, wChannel) == 96, "layout");
static_assert(offsetof(ProfileRecord, wKeyIndex) == 98, "layout");
static_assert(offsetof(ProfileRecord, wWepKeyLength) == 100, "layout");
static_assert(offsetof(ProfileRecord, wepKey) == 108, "layout");
static_assert(offsetof(ProfileRecord, dwWpaInfo) == 172, "layout");
static_assert(offsetof(ProfileRecord, dwGroupCipher) == 176, "layout");
static_assert(offsetof(ProfileRecord, dwPairwiseCipher) == 180, "layout");
static_assert(offsetof(ProfileRecord, dwAkmSuite) == 184, "layout");
static_assert(offsetof(ProfileRecord, szKeyText) == 188, "layout");
static_assert(offsetof(ProfileRecord, dwKeyTextLength) == 444, "layout");
static_assert(offsetof(ProfileRecord, pmk) == 448, "layout");
static_assert(offsetof(ProfileRecord, szIdentity) == 480, "layout");
static_assert(offsetof(ProfileRecord, szPassword) == 530, "layout");
static_assert(offsetof(ProfileRecord, szCertificateName) == 630, "layout");
static_assert(offsetof(ProfileRecord, reserved886) == 886, "layout");
static_assert(offsetof(ProfileRecord, reserved936) == 936, "layout");
static_assert(offsetof(ProfileRecord, padding986) == 986, "layout");
static_assert(offsetof(ProfileRecord, dwCertificateIndex) == 988, "layout");
static_assert(offsetof(ProfileRecord, szUserName) == 992, "layout");
static_assert(offsetof(ProfileRecord, padding1042) == 1042, "layout");
static_assert(offsetof(ProfileRecord, dwUseCertificate) == 1044, "layout");
static_assert(offsetof(ProfileRecord, szMeshId) == 1048, "layout");
static_assert(offsetof(ProfileRecord, dwSurveyCipherSuites) == 1084, "layout");

// Bits of ProfileRecord::dwFlags. Multi-bit fields have a mask and a shift; read and write
// them with GetProfileFlagField / SetProfileFlagField. Bits 8 and 24-31 are never set.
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
constexpr const char kPlaceholderDefaultProfileName[] = "IbavnskVammciyIroa_6207240";
constexpr const char kPlaceholderDefaultSsid[] = "VnxptomSelbjnqNfsz_3544285";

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
