// Exports whose work is not built yet: each answers its failure value and touches no output,
// the same answer it gives before a session or an interface selection.

#include <windows.h>

#define PEL_PENDING_INT(name)                                                                                          \
    extern "C" int name() { return -1; }
#define PEL_PENDING_FALSE(name)                                                                                        \
    extern "C" int name() { return 0; }

PEL_PENDING_FALSE(PelActiveProfile)
PEL_PENDING_INT(PelConnect)
PEL_PENDING_INT(PelDeleteAllProfiles)
PEL_PENDING_INT(PelDeleteProfile)
PEL_PENDING_INT(PelDeleteWZCProfile)
PEL_PENDING_INT(PelDisConnect)
PEL_PENDING_FALSE(PelDisconnectRequest)
PEL_PENDING_INT(PelExecConnect)
PEL_PENDING_INT(PelGetAssociateAttriBSSID)
PEL_PENDING_INT(PelGetAssociateAttriSSID)
PEL_PENDING_INT(PelGetAssociateAuthType)
PEL_PENDING_INT(PelGetAssociateConnectionMode)
PEL_PENDING_INT(PelGetAssociateEncrypType)
PEL_PENDING_INT(PelGetAssociateNetworkType)
PEL_PENDING_INT(PelGetCurrChannel)
PEL_PENDING_INT(PelGetRadioState)
PEL_PENDING_INT(PelGetScanBssidList)
PEL_PENDING_INT(PelGetWZCCurrentProfileName)
PEL_PENDING_INT(PelGetWZCTotalProfile)
PEL_PENDING_FALSE(PelInitCertList)
PEL_PENDING_FALSE(PelIsAdhocSupportWPA2AES)
PEL_PENDING_FALSE(PelIsConnect)
PEL_PENDING_INT(PelIsWindowsProfileExistBySSID)
PEL_PENDING_INT(PelLink802_1xProfile)
PEL_PENDING_INT(PelLinkAny)
PEL_PENDING_FALSE(PelLinkInfoList)
PEL_PENDING_INT(PelScanBssid)
PEL_PENDING_FALSE(PelSetDesiredBSSIDList)
PEL_PENDING_INT(PelSetRadioState)
PEL_PENDING_INT(PelSetWZCProfile)
PEL_PENDING_FALSE(PelStatsticsList)
PEL_PENDING_FALSE(OidQueryInformation)
PEL_PENDING_FALSE(OidSetInformation)

// Pointer results: no device path yet.
extern "C" const char* PelDeviceName() { return nullptr; }
// 50: the query did not work.
extern "C" int PelIsSupportAMode() { return 50; }
