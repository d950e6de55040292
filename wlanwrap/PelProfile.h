#pragma once
// The connection profile record that PelConnect takes and PelLink802_1xProfile fills: the fields
// the library reads or writes, in record order (codes are those of the NDIS 802.11 interface).

#include <windows.h>

// One WEP key slot: the NDIS 802.11 key record in movable global memory and whether it is set.
struct PelWepKeySlot {
    HGLOBAL keyRecord;
    DWORD present;
};

// The NDIS 802.11 key record a slot refers to: bit 31 of the index marks the transmit key.
struct PelNdisWepKey {
    DWORD length;
    DWORD keyIndex;
    DWORD keyLength;
    BYTE bssid[6];
    ULONGLONG keyRsc;
    BYTE keyMaterial[32];
};
constexpr DWORD kPelTransmitKeyBit = 0x80000000u;

enum PelInfrastructureMode { kPelAdhoc = 0, kPelInfrastructure = 1, kPelAutoUnknown = 2 };
enum PelAuthMode {
    kPelAuthOpen = 0,
    kPelAuthShared = 1,
    kPelAuthAutoSwitch = 2,
    kPelAuthWpa = 3,
    kPelAuthWpaPsk = 4,
    kPelAuthWpaNone = 5,
    kPelAuthWpa2 = 6,
    kPelAuthWpa2Psk = 7,
};
enum PelEncryptionStatus {
    kPelWepEnabled = 0,
    kPelEncryptionDisabled = 1,
    kPelWepKeyAbsent = 2,
    kPelEncryptionNotSupported = 3,
    kPelTkipEnabled = 4,
    kPelTkipKeyAbsent = 5,
    kPelAesEnabled = 6,
    kPelAesKeyAbsent = 7,
};
enum PelOuterEap { kPelOuterPeap = 0, kPelOuterEapTls = 1 };
enum PelInnerEap { kPelInnerNone = 0, kPelInnerTls = 13, kPelInnerMsChapV2 = 26 };
// The driver's network value for an infrastructure link.
constexpr DWORD kPelDriverNetworkInfrastructure = 2;

constexpr size_t kPelSsidBytes = 32;
constexpr size_t kPelIdentityField = 128;
constexpr size_t kPelServerNamesField = 256;
constexpr size_t kPelWpaKeyField = 64;
constexpr size_t kPelTrustedRootField = 152;
constexpr size_t kPelUserCertField = 64;

struct PelProfile {
    DWORD connectSelector; // 0: store and connect by name; else discovery (1: with the desired BSSID)
    DWORD ssidLength;
    BYTE ssid[kPelSsidBytes];
    BYTE bssid[6];
    BYTE unused1[2];
    DWORD infrastructureMode;
    DWORD driverNetworkValue;
    BYTE unused2[8];
    int authMode;
    int encryptionStatus;
    int powerSaveLevel;
    BYTE unused3[8];
    PelWepKeySlot wepKeys[4];
    BYTE unused4[8];
    DWORD driverConfigValue;
    BYTE unused5[88];
    DWORD ieee8021x;
    DWORD outerEap;
    DWORD innerEap;
    BYTE unused6[8];
    DWORD fastReconnect;
    DWORD tlsInUse;
    DWORD smartCard;
    DWORD serverValidation;
    BYTE unused7[272];
    char identity[kPelIdentityField];
    char password[kPelIdentityField];
    char userName[kPelIdentityField];
    char credentialPassword[kPelIdentityField];
    char serverNames[kPelServerNamesField];
    char wpaKey[kPelWpaKeyField];
    DWORD wpaKeyLength;
    DWORD passwordPresent;
    DWORD trustedRootHashLength;
    BYTE trustedRootHash[kPelTrustedRootField];
    DWORD userCertHashLength;
    BYTE userCertHash[kPelUserCertField];
};

// Releases the key record of the first present slot and clears that slot, so that the
// caller's record holds no reference to freed memory.
void PelReleaseFirstWepKey(PelProfile& profile);
