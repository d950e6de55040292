#include "XpClientSwitches.h"

BOOL g_bShowErrorMessage = TRUE;
BOOL g_bDisableSso = FALSE;
BOOL g_bShowAutoProvisionMessage = TRUE;
BOOL g_bShowAidErrorMessage = TRUE;
BOOL g_bAutoProvisionWoPac = TRUE;
BOOL g_bUserLoggedOff = FALSE;
BOOL g_bShowCCXPage = FALSE;
