/*
 * Defines the client's switches with their start values; g_bShowCCXPage alone is not atomic.
 */
#include "XpClientSwitches.h"

std::atomic<BOOL> g_bShowErrorMessage{TRUE};
std::atomic<BOOL> g_bDisableSso{FALSE};
std::atomic<BOOL> g_bShowAutoProvisionMessage{TRUE};
std::atomic<BOOL> g_bShowAidErrorMessage{TRUE};
std::atomic<BOOL> g_bAutoProvisionWoPac{TRUE};
std::atomic<BOOL> g_bUserLoggedOff{FALSE};
BOOL g_bShowCCXPage = FALSE;
