#include "xp/CcxSwitches.h"

#include "base/AppConfig.h"

BYTE g_bCcxTxPowerShown = 0;

const CcxSwitch kCcxSwitches[5] = {
    {&g_bShowErrorMessage, "ERRORMESSAGE"},
    {&g_bDisableSso, "DisableSso"},
    {&g_bShowAutoProvisionMessage, "ShowAutoProvisionMessage"},
    {&g_bShowAidErrorMessage, "ShowAidErrorMessage"},
    {&g_bAutoProvisionWoPac, "AutoProvisionWoPac"},
};

void ReadCcxSwitches()
{
    for (const CcxSwitch& entry : kCcxSwitches) {
        char text[10] = {};
        DWORD size = sizeof text;
        ReadAppRegString(kAppRegKey, entry.registryName, text, &size);
        text[sizeof text - 1] = '\0';
        if (text[0] == '\0') continue;
        entry.value->store(text[0] == '1' && text[1] == '\0' ? 1 : 0);
    }
}

void WriteCcxSwitch(const CcxSwitch& entry, bool on)
{
    entry.value->store(on ? 1 : 0);
    WriteAppRegString(kAppRegKey, entry.registryName, on ? "1" : "0");
}
