#pragma once
// The four questions the driver library's 802.1X supplicant asks (ZX_CCX_InitCallback). They
// run on the library's thread: they read the CCX switches (xp/CcxSwitches.h), ask the user
// with an ownerless box and store through the profile store's lock.
#include "sim/include/ZxlLib.h"

// The static table handed to ZX_CCX_InitCallback; valid for the whole run.
const CcxCallbackTable* GetCcxCallbackTable();

int CcxPasswordChangedCallback(const char* password);
int CcxConfirmPacSaveCallback(const char* pacPath);
int CcxConfirmServerCallback(const char* serverAid);
int CcxAutoProvisionCallback();

// The boxes' texts, cut to the 512-byte buffer however long the library's text is.
enum { kCcxMessageSize = 512 };
void FormatPacSaveQuestion(const char* pacPath, char (&out)[kCcxMessageSize]);
void FormatServerQuestion(const char* serverAid, char (&out)[kCcxMessageSize]);
