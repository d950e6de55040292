#include "XpAppSwitches.h"

#include <cstdlib>
#include <cstring>

#include "base/AppConfig.h"
#include "base/TraceLog.h"
#include "base/XpClientSwitches.h"
#include "classlib/CRegKey.h"
#include "shell/ZxWLanApp.h"
#include "sim/include/ZxlLib.h"
#include "xp/CcxSwitches.h"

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
    // The same five values the CCX page reads, with the start-up rule: a missing value takes its start value.
    for (const CcxSwitch& entry : kCcxSwitches) entry.value->store(ReadSwitch(entry.registryName, entry.startValue));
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
