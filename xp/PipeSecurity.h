#pragma once
// Who may use the message pipe: only the program's own user, never a client over the network.
#include <windows.h>

#include <vector>

// The user SID of the process's own token (empty on failure).
std::vector<BYTE> ProcessUserSid();

// A security descriptor for the pipe: a DACL that denies NETWORK everything and allows read
// and write to the program's user, nothing else. Attributes() is null when it could not be
// built (the caller then makes no pipe).
class OwnerOnlyPipeSecurity {
public:
    OwnerOnlyPipeSecurity();
    SECURITY_ATTRIBUTES* Attributes() { return m_ok ? &m_attributes : nullptr; }

private:
    std::vector<BYTE> m_userSid;
    std::vector<BYTE> m_acl;
    SECURITY_DESCRIPTOR m_descriptor = {};
    SECURITY_ATTRIBUTES m_attributes = {};
    bool m_ok = false;
};

// The user SID of the client connected to `pipe` (impersonates it, reads the thread token,
// reverts). False when the check itself fails.
bool QueryPipeClientUserSid(HANDLE pipe, std::vector<BYTE>* sid);

// Seam for tests: the query the peer check uses (nullptr restores QueryPipeClientUserSid).
using PipeClientSidQuery = bool (*)(HANDLE pipe, std::vector<BYTE>* sid);
PipeClientSidQuery SetPipeClientSidQuery(PipeClientSidQuery query);

// True only when the client's user SID could be read and equals the program's own.
bool PipeClientIsOwnUser(HANDLE pipe);
