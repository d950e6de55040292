#include "XpAppSwitches.h"

#include <cstdlib>
#include <cstring>

#include "base/AppConfig.h"
#include "base/TraceLog.h"
#include "base/XpClientSwitches.h"
#include "classlib/CRegKey.h"
#include "shell/ZxWLanApp.h"
#include "sim/include/ZxlLib.h"

BOOL ClientSwitchValue(const char* text, BOOL defaultValue)
{
    if (!text || !*text) return defaultValue;
    return std::atoi(text) == 1 ? TRUE : FALSE;
}

bool IsLogOffCommandLine(const char* commandLine) { return commandLine && ::lstrcmpiA(commandLine, "/LogOff") == 0; }

namespace {

BOOL ReadSwitch(const char* valueName, BOOL defaultValue)
{
    char text[512];
    std::memset(text, 0, sizeof text);
    DWORD size = sizeof text;
    ReadAppRegString(kAppRegKey, valueName, text, &size);
    return ClientSwitchValue(text, defaultValue);
}

} // namespace

void CZxWLanApp::ReadClientSwitches()
{
    g_bShowErrorMessage = ReadSwitch("ERRORMESSAGE", TRUE);
    g_bDisableSso = ReadSwitch("DisableSso", FALSE);
    g_bShowAutoProvisionMessage = ReadSwitch("ShowAutoProvisionMessage", TRUE);
    g_bShowAidErrorMessage = ReadSwitch("ShowAidErrorMessage", TRUE);
    g_bAutoProvisionWoPac = ReadSwitch("AutoProvisionWoPac", TRUE);
}

void CZxWLanApp::ApplyLogOffSwitch(const char* commandLine)
{
    if (!IsLogOffCommandLine(commandLine)) return;
    DbgLogText("ZxlWlan /LogOff");
    // The client's cached data belongs to the user who logs off.
    CRegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, "Software\\ZxWLan\\") == ERROR_SUCCESS) key.DeleteValue("CCXData");
    g_bUserLoggedOff = TRUE;
    if (ZX_GetUserLogOff() != g_bUserLoggedOff) ZX_SetUserLogOff(TRUE);
}
