#pragma once
// ZxlLib: the adapter maker's driver-access library, as the programs bind it. This header
// is the one place where its functions and binary records are fixed; the programs include
// it and link the import library of ZxlLib.dll.
//
// Where the callers pass an argument whose form they do not pin down (a length by value or
// by address, a buffer size, a result shape), the comment at the function says how it was
// settled here.

#include <cstddef>
#include <cstdint>

#include "ProfileRecord.h"
#pragma pack(push, 1)

// One scanned network (ZX_SiteSurveyEx, ZX_SiteSurvey_WS2, ZX_AutoCfgScan).
struct SiteSurveyRecord {
    uint8_t bssType; //   0 0 ad hoc (IBSS), 1 infrastructure, 2 mesh
    char ssid[33]; //   1 NUL-terminated, empty for a hidden network
    uint8_t bssid[6]; //  34
    uint8_t signal; //  40 percent 0-100
    uint8_t channel; //  41
    uint8_t privacy; //  42 non-zero: encryption required
    uint8_t rateCount; //  43 valid bytes in rates
    uint8_t rates[256]; //  44 units of 500 kbit/s, bit 7 = basic rate
    uint32_t wpaInfo; // 300 bit 1: WPA or RSN element present
    uint32_t groupCipher; // 304 4 TKIP, 0x10 AES
    uint32_t pairwiseCiphers; // 308 bits: 2 WEP-40, 4 TKIP, 0x10 AES
    uint32_t keyManagement; // 312 bits: 2 WPA-802.1X, 4 WPA-PSK, 0x20 WPA2-802.1X, 0x40 WPA2-PSK
    uint32_t phyType; // 316 1 b, 2 g, 3 a, 4/5 n at 2.4 GHz, 6 n at 5 GHz
    uint8_t wpsFlag; // 320 non-zero: the network offers WPS
    uint8_t reserved321[3]; // 321
    uint32_t cipherSuites; // 324 bits: 2 WPA-TKIP, 4 WPA-AES, 0x20 WPA2-TKIP, 0x40 WPA2-AES
};
static_assert(sizeof(SiteSurveyRecord) == 328, "SiteSurveyRecord is 328 bytes");
static_assert(offsetof(SiteSurveyRecord, ssid) == 1, "layout");
static_assert(offsetof(SiteSurveyRecord, bssid) == 34, "layout");
static_assert(offsetof(SiteSurveyRecord, signal) == 40, "layout");
static_assert(offsetof(SiteSurveyRecord, channel) == 41, "layout");
static_assert(offsetof(SiteSurveyRecord, privacy) == 42, "layout");
static_assert(offsetof(SiteSurveyRecord, rateCount) == 43, "layout");
static_assert(offsetof(SiteSurveyRecord, rates) == 44, "layout");
static_assert(offsetof(SiteSurveyRecord, wpaInfo) == 300, "layout");
static_assert(offsetof(SiteSurveyRecord, groupCipher) == 304, "layout");
static_assert(offsetof(SiteSurveyRecord, pairwiseCiphers) == 308, "layout");
static_assert(offsetof(SiteSurveyRecord, keyManagement) == 312, "layout");
static_assert(offsetof(SiteSurveyRecord, phyType) == 316, "layout");
static_assert(offsetof(SiteSurveyRecord, wpsFlag) == 320, "layout");
static_assert(offsetof(SiteSurveyRecord, cipherSuites) == 324, "layout");

constexpr int kMaxSurveyRecords = 100;

// The adapters the library knows (ZX_GetAdapterList), room for 50.
constexpr int kMaxAdapters = 50;
struct AdapterListRecord {
    uint32_t count; //     0
    char descriptions[kMaxAdapters][200]; //     4 adapter description texts
    uint8_t unusable[kMaxAdapters]; // 10004 non-zero: removed or disabled
    char guidNames[kMaxAdapters][50]; // 10054 "{GUID}" interface names
    char driverFileNames[kMaxAdapters][50]; // 12554 driver file names
};
static_assert(sizeof(AdapterListRecord) == 15054, "AdapterListRecord is 15054 bytes");
static_assert(offsetof(AdapterListRecord, descriptions) == 4, "layout");
static_assert(offsetof(AdapterListRecord, unusable) == 10004, "layout");
static_assert(offsetof(AdapterListRecord, guidNames) == 10054, "layout");
static_assert(offsetof(AdapterListRecord, driverFileNames) == 12554, "layout");

// The twelve 32-bit counters of ZX_GetStatistics.
enum StatisticsCounterIndex {
    kStatTxOk = 0,
    kStatTxError,
    kStatTxRetry,
    kStatTxBeaconOk,
    kStatTxBeaconError,
    kStatRxOk,
    kStatRxPacketCount,
    kStatRxRetry,
    kStatRxCrcError0,
    kStatRxCrcError500,
    kStatRxCrcError1000,
    kStatRxIcvError,
    kStatCount
};
struct StatisticsCounters {
    uint32_t counter[kStatCount];
};
static_assert(sizeof(StatisticsCounters) == 48, "StatisticsCounters is 48 bytes");

// Byte counters of ZX_GetExtendedStatistics.
struct ExtendedStatistics {
    uint64_t bytesSent; // 0
    uint64_t bytesReceived; // 8
};
static_assert(sizeof(ExtendedStatistics) == 16, "ExtendedStatistics is 16 bytes");
static_assert(offsetof(ExtendedStatistics, bytesReceived) == 8, "layout");

// Per-path signal of ZX_GetStatusSignalInfoMIMO.
struct SignalStrengthMimo {
    uint32_t pathMask; //  0 bit 0 path A ... bit 3 path D
    int32_t strength[4]; //  4 percent per path A-D
    int32_t overall; // 20 percent
};
static_assert(sizeof(SignalStrengthMimo) == 24, "SignalStrengthMimo is 24 bytes");
static_assert(offsetof(SignalStrengthMimo, overall) == 20, "layout");

struct SignalQualityMimo {
    int32_t quality[2]; // percent, paths A and B
};
static_assert(sizeof(SignalQualityMimo) == 8, "SignalQualityMimo is 8 bytes");

// Debug command blocks (ZX_DebugCmdSend, ZX_DebuggCmdReturn).
struct DebugCommandRequest {
    uint32_t kind; //  0
    uint32_t length; //  4 argument count x 16 + 8; the block size sent is length + 8
    uint32_t code; //  8
    uint32_t argumentCount; // 12
    char arguments[15][16]; // 16
};
static_assert(sizeof(DebugCommandRequest) == 256, "DebugCommandRequest is 256 bytes");
static_assert(offsetof(DebugCommandRequest, arguments) == 16, "layout");

struct DebugCommandReply {
    uint32_t reserved0; //  0
    uint32_t status; //  4 0 or 1: this is the last part; 2: more parts follow
    uint32_t reserved8; //  8
    uint32_t length; // 12 bytes of text in this part
    char text[240]; // 16
};
static_assert(sizeof(DebugCommandReply) == 256, "DebugCommandReply is 256 bytes");
static_assert(offsetof(DebugCommandReply, status) == 4, "layout");
static_assert(offsetof(DebugCommandReply, length) == 12, "layout");
static_assert(offsetof(DebugCommandReply, text) == 16, "layout");

// Settings handed over at the end of a WPS run (ZX_WSC_Connect) or given to the library for
// an access point (ZX_WPS_Registrar_APConfig).
namespace WpsAuthType {
constexpr uint32_t Open = 1, WpaPsk = 2, Shared = 4, Wpa2Psk = 0x20;
}
namespace WpsEncryptionType {
constexpr uint32_t None = 1, Wep = 2, Tkip = 4, Aes = 8;
}
struct WpsCredential {
    char ssid[33]; //   0
    uint8_t reserved33[3]; //  33
    uint32_t authType; //  36 WpsAuthType
    uint32_t encryptionType; //  40 WpsEncryptionType
    char networkKey[65]; //  44 passphrase or 64 hex digits
    char wepKeys[4][26]; // 109 hex texts
    uint8_t reserved213[3]; // 213
    uint32_t wepKeyIndex; // 216 0-based (this library counts WEP keys from 0)
    uint32_t wepKeyLength; // 220 bytes of the WEP key: 5 or 13
};
static_assert(sizeof(WpsCredential) == 224, "WpsCredential is 224 bytes");
static_assert(offsetof(WpsCredential, authType) == 36, "layout");
static_assert(offsetof(WpsCredential, encryptionType) == 40, "layout");
static_assert(offsetof(WpsCredential, networkKey) == 44, "layout");
static_assert(offsetof(WpsCredential, wepKeys) == 109, "layout");
static_assert(offsetof(WpsCredential, wepKeyIndex) == 216, "layout");
static_assert(offsetof(WpsCredential, wepKeyLength) == 220, "layout");

// One access point offering WPS (ZX_WPSAPSurvey).
struct WpsApRecord {
    uint8_t bssid[6]; // 0
    char ssid[32]; // 6 NUL-padded, not terminated when 32 characters long
};
static_assert(sizeof(WpsApRecord) == 38, "WpsApRecord is 38 bytes");
constexpr int kMaxWpsApRecords = 150;

// ZX_WSC_Connect progress states (second result).
namespace WpsStatus {
constexpr int Initial = 0, ApSurvey = 1, ApSelected = 2, Protocol = 3;
constexpr int MessageTimeout = 100;
constexpr int UpnpInit = 40, WaitSelectedRegistrar = 44;
constexpr int RegistrarUpnpFailure = 400, RegistrarMessageTimeout = 405;
} // namespace WpsStatus

// WPS method codes (ZX_Debug_Methodflag).
namespace WpsMethod {
constexpr int PinNoAp = 1, PushButton = 2, PinSelectedAp = 3, ExternalRegistrarConfigAp = 4, RegistrarAddDevice = 5,
              PinFromAp = 6;
}

// One soft-AP client (ZX_AP_GetStationList). The list is a 16-byte header followed by 64
// entries of kApStationEntrySize bytes (6416 bytes in all).
struct ApStationEntry {
    uint8_t valid; //  0 non-zero: slot in use
    uint8_t reserved1; //  1
    uint8_t mac[6]; //  2
    uint8_t reserved8[5]; //  8
    uint8_t associated; // 13 non-zero: associated
    uint16_t aid; // 14 association id
    uint64_t timeStamp; // 16 last activity, 100-ns units of the list's clock
    uint8_t reserved24[76]; // 24
};
static_assert(sizeof(ApStationEntry) == 100, "ApStationEntry is 100 bytes");
static_assert(offsetof(ApStationEntry, mac) == 2, "layout");
static_assert(offsetof(ApStationEntry, associated) == 13, "layout");
static_assert(offsetof(ApStationEntry, aid) == 14, "layout");
static_assert(offsetof(ApStationEntry, timeStamp) == 16, "layout");

constexpr int kApStationListSize = 6416;
constexpr int kApStationListHeader = 16;
constexpr int kApStationListEntries = 64;
constexpr int kApStationEntrySize = static_cast<int>(sizeof(ApStationEntry));
static_assert(kApStationListHeader + kApStationListEntries * kApStationEntrySize == kApStationListSize,
              "the station list fills its 6416 bytes");

// WPA key block of private request kZxRequestSetPsk (572 bytes).
struct PskConnectRequest {
    uint32_t zero; //   0
    uint32_t ssidLength; //   4
    uint8_t ssid[36]; //   8
    uint8_t bssid[6]; //  44
    uint8_t reserved50[2]; //  50
    uint32_t keyLength; //  52 32
    uint8_t pmk[32]; //  56
    uint8_t reserved88[482]; //  88
    uint8_t isWpa2; // 570 0 WPA-PSK, 1 WPA2-PSK
    uint8_t reserved571; // 571
};
static_assert(sizeof(PskConnectRequest) == 572, "PskConnectRequest is 572 bytes");
static_assert(offsetof(PskConnectRequest, bssid) == 44, "layout");
static_assert(offsetof(PskConnectRequest, keyLength) == 52, "layout");
static_assert(offsetof(PskConnectRequest, pmk) == 56, "layout");
static_assert(offsetof(PskConnectRequest, isWpa2) == 570, "layout");

constexpr uint32_t kZxRequestClearPsk = 0x813BFE20u; // sent before every station link
constexpr uint32_t kZxRequestSetPsk = 0x813BFE1Cu; // PskConnectRequest

// Ad hoc group key given with ZX_SetOID(OID_802_11_ADD_KEY): the key structure starts 8
// bytes into a 1000-byte buffer.
struct AdhocGroupKeyBlock {
    uint8_t reserved0[8]; //   0
    uint32_t length; //   8 71
    uint32_t keyIndex; //  12
    uint32_t keyLength; //  16 32
    uint8_t bssid[6]; //  20 broadcast
    uint8_t reserved26[6]; //  26
    uint64_t keyRsc; //  32
    uint8_t keyMaterial[32]; //  40
    uint8_t reserved72[928]; //  72
};
static_assert(sizeof(AdhocGroupKeyBlock) == 1000, "AdhocGroupKeyBlock is 1000 bytes");
static_assert(offsetof(AdhocGroupKeyBlock, keyLength) == 16, "layout");
static_assert(offsetof(AdhocGroupKeyBlock, bssid) == 20, "layout");
static_assert(offsetof(AdhocGroupKeyBlock, keyMaterial) == 40, "layout");

// NDIS object identifiers the library answers (ZX_QueryOID, ZX_SetOID).
namespace ZxOid {
constexpr uint32_t LinkSpeed = 0x00010107u; // 4 bytes, units of 100 bit/s
constexpr uint32_t MediaConnectStatus = 0x00010114u; // 4 bytes, 0 connected, 1 disconnected
constexpr uint32_t CurrentAddress = 0x01010102u; // 6 bytes
constexpr uint32_t Bssid = 0x0D010101u; // 6 bytes
constexpr uint32_t Ssid = 0x0D010102u; // 4-byte length + 32 bytes
constexpr uint32_t Rssi = 0x0D010206u; // 4 bytes, dBm
constexpr uint32_t AuthenticationMode = 0x0D010118u; // 4 bytes, NDIS 802.11 code
constexpr uint32_t EncryptionStatus = 0x0D01011Bu; // 4 bytes, NDIS 802.11 code
constexpr uint32_t AddKey = 0x0D01011Du; // AdhocGroupKeyBlock + 8
} // namespace ZxOid

// Server-certificate check of the XP edition's 802.1X settings (ZX_credServerVerify, by value):
// the block of XpProfileRecord (ProfileRecord.h).
using ZxServerVerification = ServerVerification;

// PAC file description (ZX_GetPacFileInfo).
struct ZxPacFileInfo {
    char aid[128]; //   0
    char iid[128]; // 128
    uint32_t valid; // 256 1: usable
};
static_assert(sizeof(ZxPacFileInfo) == 260, "ZxPacFileInfo is 260 bytes");

// Certificate lists (ZX_GetUserCertList, ZX_Get_Cert_CA_List): singly linked, owned by the
// library, valid until the next call of the same function.
struct ZxUserCertEntry {
    ZxUserCertEntry* next;
    char issuedTo[128];
    char issuedBy[128];
};

struct ZxCaCertEntry {
    ZxCaCertEntry* next;
    char name[128];
};

// Callbacks the XP edition's 802.1X supplicant asks (ZX_CCX_InitCallback), in this order.
typedef int (*ZxCcxTextCallback)(const char* text);
typedef int (*ZxCcxQuestionCallback)(void);
struct CcxCallbackTable {
    ZxCcxTextCallback passwordChanged; // new password text
    ZxCcxTextCallback confirmPacSave; // PAC file path
    ZxCcxTextCallback confirmServer; // server (A-ID) text
    ZxCcxQuestionCallback autoProvision;
};

// Message the library posts to the window given to ZX_RegisterMessageHandler; wParam is the
// event code below, lParam 0.
constexpr unsigned kZxDriverEventMessage = 0x1920;
namespace ZxDriverEvent {
constexpr int MediaDisconnect = 0, Authenticating = 8, NotAuthenticated = 10, Authenticated = 11, AddressChanged = 13,
              Text = 21;
}

#pragma pack(pop)

// ---------------------------------------------------------------------------------------
// Functions. Plain C functions; BOOL-like answers are tested by callers on their low byte.
// Texts are ANSI. Rates are in units of 100 bit/s. Where a caller passes a buffer whose size
// the library must respect, the size is given in the comment.
// ---------------------------------------------------------------------------------------

#ifdef SIMAIR_BUILD
#define ZXLAPI extern "C" __declspec(dllexport)
#else
#define ZXLAPI extern "C" __declspec(dllimport)
#endif
#define ZXLCALL __cdecl

typedef int ZXBOOL; // 0 or 1

// Link states of ZX_GetStatusLinkInfo.
namespace ZxLinkState {
constexpr int Gone = -1; // the adapter was unplugged
constexpr int Checking = 0; // association in progress
constexpr int Associated = 1; // infrastructure link up
constexpr int AdhocOrAp = 2; // ad hoc cell joined or started, or own access point running
constexpr int NotAssociated = 3;
constexpr int RadioOff = 4; // software or hardware radio off
} // namespace ZxLinkState

// Soft-AP (hosted network) status of ZX_ACM_SoftAP_GetStatus.
namespace ZxSoftApStatus {
constexpr int NotSupported = 0, Stopped = 1, Running = 2;
}

// --- life cycle -------------------------------------------------------------------------
ZXLAPI ZXBOOL ZXLCALL ZX_GetAdapterList(AdapterListRecord* list, int reserved);
ZXLAPI ZXBOOL ZXLCALL ZX_SetDefaultAdapterIndex(int index);
ZXLAPI ZXBOOL ZXLCALL ZX_Initialize(int reserved);
ZXLAPI ZXBOOL ZXLCALL ZX_Stop(void);
ZXLAPI ZXBOOL ZXLCALL ZX_IsUnplug(void);
// Writes the driver path (a text of exactly 8 characters, "ZXK_" and the four-character
// adapter key, so that both its last four characters and the text without its first four
// name the key) into a buffer of at least 300 bytes.
ZXLAPI ZXBOOL ZXLCALL ZX_GetDriverPath(char* path);
ZXLAPI ZXBOOL ZXLCALL ZX_GetDriverDescription(char* description /* 260 bytes */);
// The selected adapter's "{GUID}" name; the text stays valid for the life of the process.
ZXLAPI const char* ZXLCALL ZX_GetNicGuid(void);
ZXLAPI ZXBOOL ZXLCALL ZX_NicChangeState(const char* adapterName, int enable);
ZXLAPI ZXBOOL ZXLCALL ZX_ZeroConfigService(void);
ZXLAPI ZXBOOL ZXLCALL ZX_IsXPConfig(void);
ZXLAPI ZXBOOL ZXLCALL ZX_EnableZeroConfig(int enable);
ZXLAPI ZXBOOL ZXLCALL ZX_RegisterMessageHandler(void* window /* HWND */);
ZXLAPI ZXBOOL ZXLCALL ZX_SaveLog(const char* path);

// --- status -----------------------------------------------------------------------------
// state: ZxLinkState; networkType: 0 ad hoc, 1 infrastructure; ssid: at least 33 bytes;
// bssid: 6 bytes. Null pointers are skipped.
ZXLAPI ZXBOOL ZXLCALL ZX_GetStatusLinkInfo(int* state, int* networkType, char* ssid, unsigned char* bssid);
ZXLAPI ZXBOOL ZXLCALL ZX_GetStatusMediaStatus(void);
// signal and quality in percent; both -1 while not connected.
ZXLAPI ZXBOOL ZXLCALL ZX_GetStatusSignalInfo(int* signal, int* quality);
ZXLAPI ZXBOOL ZXLCALL ZX_GetStatusSignalInfoMIMO(SignalStrengthMimo* strength, SignalQualityMimo* quality);
ZXLAPI ZXBOOL ZXLCALL ZX_GetStatusHardwareRadioOff(void);
ZXLAPI ZXBOOL ZXLCALL ZX_GetIsRadioOff(void);
ZXLAPI ZXBOOL ZXLCALL ZX_GetStatusWEPKeyMisMatch(void);
// version: at least 64 bytes; upTime: tenths of a second since ZX_Initialize.
ZXLAPI ZXBOOL ZXLCALL ZX_GetStatusDriverInfo(char* version, int* upTime);
// shortRadioHeader: non-zero when the short radio header (short preamble) is in use;
// text: a short description, at least 32 bytes.
ZXLAPI ZXBOOL ZXLCALL ZX_GetStatusPerformanceInfo(int* shortRadioHeader, char* text);
// NDIS 802.11 encryption status (0 WEP, 1 disabled, 4 TKIP, 6 AES) and authentication mode
// (0 open, 1 shared, 3 WPA, 4 WPA-PSK, 5 WPA-None, 6 WPA2, 7 WPA2-PSK) of the current link.
ZXLAPI ZXBOOL ZXLCALL ZX_GetStatusSecurityInfo(int* encryptionStatus, int* authenticationMode);
ZXLAPI ZXBOOL ZXLCALL ZX_GetStatusChannelInfo(int* channelPlan, int* channel);
ZXLAPI int ZXLCALL ZX_GetStatusChannel(void);
ZXLAPI unsigned ZXLCALL ZX_GetStatusDynamicRate(void);
ZXLAPI unsigned ZXLCALL ZX_GetStatus_11N_Rxrate(void);
ZXLAPI unsigned ZXLCALL ZX_GetStatus_11N_Txrate(void);
ZXLAPI unsigned ZXLCALL ZX_GetInitial_11N_Txrate(void);
ZXLAPI int ZXLCALL ZX_Get_11N_Retry_Count(void);
ZXLAPI int ZXLCALL ZX_GetStatusPowerMode(void);
ZXLAPI ZXBOOL ZXLCALL ZX_GetStatistics(StatisticsCounters* counters);
ZXLAPI ZXBOOL ZXLCALL ZX_GetExtendedStatistics(ExtendedStatistics* counters);
// Writes the 6 raw address bytes (no terminator).
ZXLAPI ZXBOOL ZXLCALL ZX_GetMacAddress(unsigned char* mac);
// "00:1D:7A:44:10:01" (17 characters and NUL) into a buffer of at least 32 bytes.
ZXLAPI ZXBOOL ZXLCALL ZX_GetMacAddressString(char* text);
// The adapter's current SSID (the linked network, or its own in access-point mode), at
// least 33 bytes.
ZXLAPI ZXBOOL ZXLCALL ZX_GetSSID(char* ssid);
ZXLAPI ZXBOOL ZXLCALL ZX_QueryOID(unsigned oid, void* buffer, unsigned length);
ZXLAPI ZXBOOL ZXLCALL ZX_SetOID(unsigned oid, const void* buffer, unsigned length);
ZXLAPI int ZXLCALL ZX_GetPort_Auth_State(void);

// --- station set-up ----------------------------------------------------------------------
ZXLAPI ZXBOOL ZXLCALL ZX_Disassociate(void);
ZXLAPI ZXBOOL ZXLCALL ZX_SetNetworkType(int infrastructure);
ZXLAPI ZXBOOL ZXLCALL ZX_SetChannel(int channel);
ZXLAPI ZXBOOL ZXLCALL ZX_SetAUTOChannel(int automatic);
ZXLAPI ZXBOOL ZXLCALL ZX_GetAUTOChannel(void);
ZXLAPI ZXBOOL ZXLCALL ZX_SetBSSID(const unsigned char* bssid);
// Reads at most 32 bytes; a 32-byte name needs no terminator. In station mode this starts
// the association with the settings programmed before; in access-point mode it starts the
// access point.
ZXLAPI ZXBOOL ZXLCALL ZX_SetSSID(const char* ssid);
ZXLAPI ZXBOOL ZXLCALL ZX_SetPrivacy(int enable, int keyBits);
// Library authentication codes: 0 open, 1 shared, 3 or 6 WPA-PSK, 4 or 7 WPA2-PSK,
// 5 WPA-None (ad hoc), 8/9 WPA 802.1X, 10/11 WPA2 802.1X, 12 WEP 802.1X.
ZXLAPI ZXBOOL ZXLCALL ZX_SetAuthenticaionMode(int mode);
// NDIS 802.11 encryption status: 0 WEP, 4 TKIP, 6 AES.
ZXLAPI ZXBOOL ZXLCALL ZX_SetEncryptionStatus(int status);
ZXLAPI ZXBOOL ZXLCALL ZX_SetDefaultKeyID(int index);
ZXLAPI ZXBOOL ZXLCALL ZX_SetWEPKey(int index, int length, const unsigned char* key);
ZXLAPI int ZXLCALL ZX_GetDefaultEncryptionAlgorithm(void);
ZXLAPI ZXBOOL ZXLCALL ZX_SetMHSecurityInfo(int infrastructure, int value1, int value2);
ZXLAPI ZXBOOL ZXLCALL ZX_Set802_1xStatus(int enable);
// Private requests kZxRequestClearPsk and kZxRequestSetPsk; the length is passed by address
// (in: bytes in the buffer).
ZXLAPI ZXBOOL ZXLCALL ZX_CustomRequest(unsigned code, void* buffer, unsigned* length);
ZXLAPI ZXBOOL ZXLCALL ZX_REMOVE_PSK_CONX(void);
// The passphrase and a pointer to its length.
ZXLAPI ZXBOOL ZXLCALL ZX_ADD_PSK_CONX(const char* passphrase, const unsigned* length);
ZXLAPI ZXBOOL ZXLCALL ZX_ADD_PMK_CONX(const unsigned char* pmk, int length);
// Up to 100 records; newResults (may be null) is set to 1 when the records are fresh.
// Returns the number of records.
ZXLAPI int ZXLCALL ZX_SiteSurveyEx(SiteSurveyRecord* records, unsigned char* newResults, int reserved);
ZXLAPI ZXBOOL ZXLCALL ZX_Rescan(void);
// Room for 128 records; also finds a hidden network of that SSID. Returns the count.
ZXLAPI int ZXLCALL ZX_AutoCfgScan(SiteSurveyRecord* records, int reserved, const char* ssid);
ZXLAPI ZXBOOL ZXLCALL ZX_SetNicTcpipAddr(const char* adapterName, int dhcp, const char* address, const char* mask,
                                         const char* gateway, const char* dns);
ZXLAPI ZXBOOL ZXLCALL ZX_ReNewIPAddress(void);

// --- radio settings ----------------------------------------------------------------------
ZXLAPI ZXBOOL ZXLCALL ZX_SetRadioOff(int off);
ZXLAPI int ZXLCALL ZX_GetPowerSaveMode(void);
ZXLAPI ZXBOOL ZXLCALL ZX_SetPowerSaveMode(int mode);
// Automatic flag and one flag each for 1, 2, 5.5 and 11 Mbps (2 marks a fixed rate).
ZXLAPI ZXBOOL ZXLCALL ZX_GetRates(int* automatic, int* rate1, int* rate2, int* rate5_5, int* rate11);
ZXLAPI ZXBOOL ZXLCALL ZX_SetRates(int automatic, int rate1, int rate2, int rate5_5, int rate11);
// 0 long, 1 or 2 short.
ZXLAPI int ZXLCALL ZX_GetPreambleMode(void);
ZXLAPI ZXBOOL ZXLCALL ZX_SetPreambleMode(int mode);
ZXLAPI int ZXLCALL ZX_GetTurboMode(void);
ZXLAPI ZXBOOL ZXLCALL ZX_SetTurboMode(int mode);
// Bits: 1 b, 2 g, 4 a, 8 n at 2.4 GHz, 0x10 n at 5 GHz.
ZXLAPI int ZXLCALL ZX_GetSupportedWirelessMode(void);
// Codes: 0 auto, 1 b, 2 g, 3 a, 4 n/g 20 MHz, 5 n/g 20/40 MHz, 6 n/a.
ZXLAPI int ZXLCALL ZX_GetWirelessMode(void);
ZXLAPI ZXBOOL ZXLCALL ZX_SetWirelessMode(int mode);
ZXLAPI ZXBOOL ZXLCALL ZX_SetAdhocDefaultWirelessMode(int mode);
ZXLAPI ZXBOOL ZXLCALL ZX_EnableWirelessMode(int a, int b, int g, int n24, int n5);
ZXLAPI ZXBOOL ZXLCALL ZX_SetChannelPlan(int plan);
// Writes the allowed channel numbers (room for 64) and returns their count.
ZXLAPI int ZXLCALL ZX_GetChannelList(unsigned char* channels);
ZXLAPI int ZXLCALL ZX_GetFragmentationThreshold(void);
ZXLAPI ZXBOOL ZXLCALL ZX_SetFragmentationThreshold(int threshold);
ZXLAPI int ZXLCALL ZX_GetRTSThreshold(void);
ZXLAPI ZXBOOL ZXLCALL ZX_SetRTSThreshold(int threshold);
ZXLAPI ZXBOOL ZXLCALL ZX_GetIsXlink(void);
ZXLAPI ZXBOOL ZXLCALL ZX_SetIsXlink(int enable);
ZXLAPI ZXBOOL ZXLCALL ZX_Get_WMM_QoS_APSD(unsigned char* qos, int* apsd);
ZXLAPI ZXBOOL ZXLCALL ZX_Set_WMM_QoS_APSD(unsigned char qos, int apsd);
ZXLAPI ZXBOOL ZXLCALL ZX_SendMagicPacket(const unsigned char* mac);
ZXLAPI int ZXLCALL ZX_GetBeaconInterval(void);
ZXLAPI ZXBOOL ZXLCALL ZX_SetBeaconInterval(int interval);
ZXLAPI int ZXLCALL ZX_GetDTIMPeriod(void);
ZXLAPI ZXBOOL ZXLCALL ZX_SetDTIMPeriod(int period);
// WEP keys from a passphrase: four 5-byte keys at a 16-byte stride (64 bytes), or one
// 13-byte key.
ZXLAPI ZXBOOL ZXLCALL ZX_Passphrase64(const char* passphrase, unsigned char* keys);
ZXLAPI ZXBOOL ZXLCALL ZX_Passphrase128(const char* passphrase, unsigned char* key);

// --- Windows WLAN service profiles --------------------------------------------------------
// Connects through the WLAN service with the whole record; name and ssid are the caller's
// 33-byte copies. apDown 1 (adapter in access-point mode) brings up an open access point
// with that SSID. The link follows the record's network type, SSID, BSSID (when not zero)
// and security; for WPA/WPA2 the record's pmk is the key handed to the service.
ZXLAPI ZXBOOL ZXLCALL ZX_ACM_LinkZxlProfileNew(const MainProfileRecord* record, const char* name, const char* ssid,
                                               int infrastructure, int apDown);
ZXLAPI ZXBOOL ZXLCALL ZX_ACM_Delete_Profile(const char* name);
ZXLAPI ZXBOOL ZXLCALL ZX_ACM_Delete_AllProfiles(void);

// --- modes and soft AP --------------------------------------------------------------------
ZXLAPI ZXBOOL ZXLCALL ZX_AP_IsSupported(void);
ZXLAPI ZXBOOL ZXLCALL ZX_AP_GetIsAPMode(void);
ZXLAPI ZXBOOL ZXLCALL ZX_AP_SwitchToAPMode(void);
ZXLAPI ZXBOOL ZXLCALL ZX_AP_SwitchToStationMode(void);
// key: the passphrase text with its length, or 32 key bytes with the length 64.
ZXLAPI ZXBOOL ZXLCALL ZX_AP_SetPassphrase(const void* key, int length);
// buffer: kApStationListSize bytes. count, entrySize, firstEntry and now (100-ns units,
// the clock of the entries' time stamps) may each be null.
ZXLAPI ZXBOOL ZXLCALL ZX_AP_GetStationList(void* buffer, int size, int* count, int* entrySize,
                                           ApStationEntry** firstEntry, unsigned long long* now);
// Seconds a client stays listed without activity.
ZXLAPI int ZXLCALL ZX_GetLiveTime(void);
ZXLAPI ZXBOOL ZXLCALL ZX_Set_Filter_Type(int type);
ZXLAPI ZXBOOL ZXLCALL ZX_SetFILTER_STA_ADDRESS(const unsigned char* macs, unsigned char count);
ZXLAPI ZXBOOL ZXLCALL ZX_SetLOCKED_STA_ADDRESS(const unsigned char* macs, unsigned char count);
ZXLAPI ZXBOOL ZXLCALL ZX_SetIsHidden_SSID(int hidden);
// count entries of 8 bytes each.
ZXLAPI ZXBOOL ZXLCALL ZX_SetDATA_RATE_STA(const unsigned char* rates, unsigned char count);
ZXLAPI ZXBOOL ZXLCALL ZX_ACM_SoftAP_IsEnable(void);
ZXLAPI ZXBOOL ZXLCALL ZX_ACM_SoftAP_Enable(int enable);
ZXLAPI int ZXLCALL ZX_ACM_SoftAP_GetStatus(void);
ZXLAPI ZXBOOL ZXLCALL ZX_ACM_SoftAP_Start(void);
ZXLAPI ZXBOOL ZXLCALL ZX_ACM_SoftAP_Stop(void);
ZXLAPI ZXBOOL ZXLCALL ZX_ACM_SoftAP_Set_connection(const char* ssid, const char* key, int keyLength, int hexKey);
// ssid: at least 50 bytes; channel, stationCount and maxStations may be null.
ZXLAPI ZXBOOL ZXLCALL ZX_ACM_SoftAP_Query_connection(char* ssid, int* channel, int* stationCount, int* maxStations);
// GUID of the hosted network's virtual adapter without braces; empty when there is none.
ZXLAPI const char* ZXLCALL ZX_ACM_SoftAP_GetGUID(void);
ZXLAPI ZXBOOL ZXLCALL ZX_ACM_SoftAP_GetMacAddress(unsigned char* mac);
ZXLAPI ZXBOOL ZXLCALL ZX_ACM_SoftAP_GetMacAddressString(char* text /* 50 bytes */);
// Writes the hosted network's profile XML; returns 0 on success, 1 when the buffer is too
// small, 2 when there is no hosted network.
ZXLAPI int ZXLCALL ZX_ACM_SoftAP_GetProfile(char* xml, int length);
ZXLAPI ZXBOOL ZXLCALL ZX_ACM_XMLtoProfile(const char* xml, MainProfileRecord* record);
// Gives the virtual adapter its address and brings the hosted network up when it is enabled.
ZXLAPI ZXBOOL ZXLCALL ZX_SetVWiFi_TcpIpAddress(const char* address, const char* mask);

// --- WPS ----------------------------------------------------------------------------------
ZXLAPI ZXBOOL ZXLCALL ZX_Debug_Methodflag(int method);
ZXLAPI ZXBOOL ZXLCALL ZX_WS2_init(const char* ssid, const unsigned char* bssid);
ZXLAPI ZXBOOL ZXLCALL ZX_WS2_stop(void);
// Starts the run of the announced method and writes this device's 8-digit PIN (8 characters,
// no terminator). Non-zero: the run started.
ZXLAPI unsigned char ZXLCALL ZX_GetPIN_WS2(char* pin);
ZXLAPI ZXBOOL ZXLCALL ZX_WPS(const char* pin);
ZXLAPI ZXBOOL ZXLCALL ZX_WPS_External_Registrar(const char* apPin);
ZXLAPI ZXBOOL ZXLCALL ZX_WPS_External_Registrar_Add_New_Device(const char* devicePin);
ZXLAPI ZXBOOL ZXLCALL ZX_WPS_Registrar_APConfig(WpsCredential credential);
// 1: the run succeeded and credential holds the settings; otherwise status (WpsStatus) and
// apName (33 bytes) describe the progress.
ZXLAPI unsigned char ZXLCALL ZX_WSC_Connect(WpsCredential* credential, int* status, char* apName);
ZXLAPI int ZXLCALL ZX_Check_Session_Overlap(void);
ZXLAPI unsigned char ZXLCALL ZX_Get_HW_PBCStatus(void);
ZXLAPI ZXBOOL ZXLCALL ZX_Set_HW_PBCStatus(void);
// 8 digits with a valid checksum, no terminator.
ZXLAPI ZXBOOL ZXLCALL ZX_GEN_PIN(char* pin);
ZXLAPI ZXBOOL ZXLCALL ZX_VERIFY_PIN(const char* pin);
ZXLAPI int ZXLCALL ZX_WPSAPSurvey(WpsApRecord* records /* room for kMaxWpsApRecords */);
ZXLAPI int ZXLCALL ZX_SiteSurvey_WS2(SiteSurveyRecord* records, int reserved);

// --- 802.1X, CCX and logon (XP edition) ----------------------------------------------------
// slot: 1 certificate reference, 2 identity, 3 password, 4 user name, 5 outer identity.
ZXLAPI ZXBOOL ZXLCALL ZX_Set_8021x_conf(const char* text, int slot);
ZXLAPI ZXBOOL ZXLCALL ZX_Set_8021x_tunnle(int method, int value1, int value2);
ZXLAPI ZXBOOL ZXLCALL ZX_SetPacFileIndex(int index);
ZXLAPI ZXBOOL ZXLCALL ZX_RefreshPacFileNameList(void);
// names: receives the library's array of names (valid until the next refresh).
ZXLAPI ZXBOOL ZXLCALL ZX_GetPacFileNameList(const char* const** names, int* count);
ZXLAPI ZXBOOL ZXLCALL ZX_GetPacFileInfo(const char* name, ZxPacFileInfo* info);
ZXLAPI ZXBOOL ZXLCALL ZX_credServerVerify(ZxServerVerification verification);
ZXLAPI ZxUserCertEntry* ZXLCALL ZX_GetUserCertList(void);
ZXLAPI ZxCaCertEntry* ZXLCALL ZX_Get_Cert_CA_List(void);
ZXLAPI ZXBOOL ZXLCALL ZX_Get_Cert_CA_URL(const ZxCaCertEntry* entry, char* text, int length);
ZXLAPI ZXBOOL ZXLCALL ZX_CertUrlWin32String(const ZxUserCertEntry* entry, char* text, int length);
ZXLAPI ZXBOOL ZXLCALL ZX_UIDlgView_Cert(const ZxCaCertEntry* entry);
// user, password and domain: 100 bytes each.
ZXLAPI ZXBOOL ZXLCALL ZX_GetLoginInfo(char* user, char* password, char* domain);
ZXLAPI ZXBOOL ZXLCALL ZX_SetLoginInfo(const char* user, const char* password, const char* domain);
ZXLAPI ZXBOOL ZXLCALL ZX_GetUserLogOff(void);
ZXLAPI ZXBOOL ZXLCALL ZX_SetUserLogOff(int loggedOff);
ZXLAPI int ZXLCALL ZX_GetEapFastVersion(int reserved);
ZXLAPI ZXBOOL ZXLCALL ZX_SetEapFastVersion(int version);
ZXLAPI ZXBOOL ZXLCALL ZX_CCX_InitCallback(const CcxCallbackTable* table);
ZXLAPI ZXBOOL ZXLCALL ZX_ConfigCCX(int value);
ZXLAPI ZXBOOL ZXLCALL ZX_CCX_ENABLE_RM(int enable);
ZXLAPI int ZXLCALL ZX_CCX_GetTpower(void);
ZXLAPI ZXBOOL ZXLCALL ZX_CCX_SetTpower(int dbm);
ZXLAPI ZXBOOL ZXLCALL ZX_CCX_GetTxPowerRange(int* minimumDbm, int* maximumDbm);
ZXLAPI int ZXLCALL ZX_CCX_GetTxPowerPercentage(void);
ZXLAPI ZXBOOL ZXLCALL ZX_CCX_SetTxPowerPercentage(int percent);

// --- mesh and WDS ---------------------------------------------------------------------------
// Roles: 0 none, 1 MP, 2 MAP, 3 MPP, 4 MSTA.
ZXLAPI ZXBOOL ZXLCALL ZX_SetMeshMode(int role);
ZXLAPI int ZXLCALL ZX_GetMeshMode(void);
ZXLAPI ZXBOOL ZXLCALL ZX_SetMeshID(const char* meshId);
ZXLAPI ZXBOOL ZXLCALL ZX_GetMeshID(char* meshId /* 50 bytes */);
ZXLAPI ZXBOOL ZXLCALL ZX_GetIsWDS_MODE(void);
ZXLAPI ZXBOOL ZXLCALL ZX_SetIsWDS_MODE(int enable);
ZXLAPI ZXBOOL ZXLCALL ZX_SetWDS_AP_LIST(const unsigned char* macs, unsigned char count);

// --- debug ----------------------------------------------------------------------------------
// Returns 1 when the request was taken.
ZXLAPI int ZXLCALL ZX_DebugCmdSend(unsigned size, const DebugCommandRequest* request);
ZXLAPI ZXBOOL ZXLCALL ZX_DebugCmdCheck(unsigned* ready);
ZXLAPI ZXBOOL ZXLCALL ZX_DebuggCmdReturn(DebugCommandReply* reply);
