/*
 * Ties five in-memory switches to registry strings through one table: reading walks the whole
 * table, writing takes a single entry.
 */
#include "xp/CcxSwitches.h"

#include "base/AppConfig.h"

BYTE g_bCcxTxPowerShown = 0;

const CcxSwitch kCcxSwitches[5] = {
    {&g_bShowErrorMessage, "ERRORMESSAGE", TRUE},
    {&g_bDisableSso, "DisableSso", FALSE},
    {&g_bShowAutoProvisionMessage, "ShowAutoProvisionMessage", TRUE},
    {&g_bShowAidErrorMessage, "ShowAidErrorMessage", TRUE},
    {&g_bAutoProvisionWoPac, "AutoProvisionWoPac", TRUE},
};

void ReadCcxSwitches()
{
    for (const CcxSwitch& entry : kCcxSwitches) {
        // Starts empty on each pass, so a read that delivers nothing leaves the switch alone.
        char text[10] = {};
        DWORD size = sizeof text;
        ReadAppRegString(kAppRegKey, entry.registryName, text, &size);
        text[sizeof text - 1] = '\0';
        if (text[0] == '\0') continue;
        // Only exactly "1" turns a switch on; "10" stores 0.
        entry.value->store(text[0] == '1' && text[1] == '\0' ? 1 : 0);
    }
}

void WriteCcxSwitch(const CcxSwitch& entry, bool on)
{
    entry.value->store(on ? 1 : 0);
    WriteAppRegString(kAppRegKey, entry.registryName, on ? "1" : "0");
}
