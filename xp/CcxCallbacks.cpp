#include "xp/CcxCallbacks.h"

#include <cstdio>

#include "base/CcxCallbackSlot.h"
#include "classlib/MessageBox.h"
#include "xp/CcxSwitches.h"
#include "xp/XpProfileStore.h"

namespace {

bool AskYesNo(const char* text)
{
    // No owner: the library's thread has no window of ours.
    return KvaMessageBox(nullptr, text, "Wireless configuration", MB_YESNO | MB_ICONQUESTION | MB_SETFOREGROUND) ==
           IDYES;
}

const CcxCallbackTable kCcxCallbacks = {
    &CcxPasswordChangedCallback,
    &CcxConfirmPacSaveCallback,
    &CcxConfirmServerCallback,
    &CcxAutoProvisionCallback,
};

// The XP program hands the shared adapter view its table as it starts (static initialisation
// of this always-linked file), before any adapter start can ask for it.
[[maybe_unused]] const bool kCcxTableInSlot = (SetCcxCallbackTableSlot(&kCcxCallbacks), true);

} // namespace

const CcxCallbackTable* GetCcxCallbackTable() { return &kCcxCallbacks; }

void FormatPacSaveQuestion(const char* pacPath, char (&out)[kCcxMessageSize])
{
    std::snprintf(out, sizeof out, "Save the PAC file: %s?", pacPath ? pacPath : "");
}

void FormatServerQuestion(const char* serverAid, char (&out)[kCcxMessageSize])
{
    std::snprintf(out, sizeof out,
                  "Your are trying to connect to a server (%s) that is not selected as default server for this "
                  "profile.\nDo you want to connect and make this your default server?",
                  serverAid ? serverAid : "");
}

int CcxPasswordChangedCallback(const char* password)
{
    if (!password) return FALSE;
    return SaveDefaultProfilePassword(password) ? TRUE : FALSE;
}

int CcxConfirmPacSaveCallback(const char* pacPath)
{
    if (g_bUserLoggedOff.load() || !g_bShowAutoProvisionMessage.load()) return TRUE;
    char text[kCcxMessageSize];
    FormatPacSaveQuestion(pacPath, text);
    return AskYesNo(text) ? TRUE : FALSE;
}

int CcxConfirmServerCallback(const char* serverAid)
{
    // Without a user nobody may accept a server other than the profile's default.
    if (g_bUserLoggedOff.load()) return FALSE;
    if (!g_bShowAidErrorMessage.load()) return TRUE;
    char text[kCcxMessageSize];
    FormatServerQuestion(serverAid, text);
    return AskYesNo(text) ? TRUE : FALSE;
}

int CcxAutoProvisionCallback() { return g_bAutoProvisionWoPac.load() ? TRUE : FALSE; }
