#pragma once
#include <windows.h>

#include "classlib/CString.h"

// The program's side of the bridge tool Spanbind.exe (program folder): in access-point mode
// the adapter can be bridged with another network adapter of the computer. The tool is
// started hidden with a bind or unbind parameter string; for a bind it answers once through a
// named file mapping (BridgeSharedState) and a named event.

// What the tool writes into its mapping.
struct BridgeSharedState {
    LONG status;
    LONG flag;
    LONG value; // the owner value, echoed; not used here
};
constexpr char kBridgeMappingName[] = "Znrnj_871797EhwcCgfikkj_xzt";
constexpr char kBridgeEventName[] = "Ybzre_457544VpgtsOtmtjq_vor";
// Room of the parameter string the tool takes.
constexpr size_t kBridgeParameterSize = 512;
// CheckBridgeServerState without a block.
constexpr int kBridgeNoState = 100;

// The skinned main window passes its owner value once at start; every bind sends it.
void SetBridgeOwnerValue(DWORD value);
DWORD GetBridgeOwnerValue();

// "BIND+<own driver description>+<other adapter>+<owner value>+" into out. False (out then
// empty) when a name holds '+' (the tool splits at '+') or the text does not fit `size` bytes.
bool BuildBridgeBindParameters(const char* ownDescription, const char* otherAdapter, DWORD owner, char* out,
                               size_t size);

// Starts the tool with a bind and a client thread that waits for its answer: 0 started, -1
// not (with the warning "Can not Call The Spanbind.exe, You will be limited").
int BridgeBind(const char* otherAdapterName, const char* ownDriverDescription);
// Starts the tool with "UNBINDALL+": 0 started, -1 not; shows nothing in the main edition,
// the not-started warning in the XP edition.
int BridgeUnbindAll();

// The client thread's check of the tool's answer: kBridgeNoState without a block, else 0;
// shows the busy warning for status 1 with flag 0.
int CheckBridgeServerState(const BridgeSharedState* state);
// Status 1 with flag 0: the tool's sharing service is busy.
bool IsBridgeBusyAnswer(const BridgeSharedState& state);

// Client threads that have not ended yet.
int BridgeClientThreadsRunning();

// The program folder with its trailing backslash.
CString GetModuleDirectory();
