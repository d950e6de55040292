/*
 * Identifies users by the SID in their tokens. The process's SID goes into the pipe's access list,
 * so that Windows screens connections, and is compared with the connected client's SID, obtained
 * by briefly impersonating that client. A step that fails yields an empty SID, null attributes or
 * false, so a failure does not count as a match.
 */
#include "xp/PipeSecurity.h"

#include "base/TraceLog.h"
#include "classlib/CHandle.h"

namespace {

std::vector<BYTE> TokenUserSid(HANDLE token)
{
    DWORD size = 0;
    // The first call passes no buffer and only learns the size; it is expected to fail.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size == 0) return {};
    std::vector<BYTE> buffer(size);
    if (!GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) return {};
    PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    if (!IsValidSid(sid)) return {};
    // The SID lies inside buffer, which dies on return, so its bytes are copied out.
    const BYTE* first = static_cast<const BYTE*>(sid);
    return std::vector<BYTE>(first, first + GetLengthSid(sid));
}

PipeClientSidQuery g_clientSidQuery = QueryPipeClientUserSid;

} // namespace

std::vector<BYTE> ProcessUserSid()
{
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return {};
    CHandle token(raw);
    return TokenUserSid(token);
}

OwnerOnlyPipeSecurity::OwnerOnlyPipeSecurity() : m_userSid(ProcessUserSid())
{
    if (m_userSid.empty()) {
        DbgLogText("Pipe: the program's user is unknown, no pipe security\r\n");
        return;
    }
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    BYTE networkSid[SECURITY_MAX_SID_SIZE] = {};
    PSID network = networkSid;
    if (!InitializeSid(network, &ntAuthority, 1)) return;
    *GetSidSubAuthority(network, 0) = SECURITY_NETWORK_RID;

    const DWORD aclSize = sizeof(ACL) + 2 * sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(network) +
                          static_cast<DWORD>(m_userSid.size());
    m_acl.assign(aclSize, 0);
    PACL acl = reinterpret_cast<PACL>(m_acl.data());
    // The denial comes first because Windows checks entries in order: the program's user logged on
    // over the network matches both entries and must meet the denial first.
    m_ok = InitializeAcl(acl, aclSize, ACL_REVISION) && AddAccessDeniedAce(acl, ACL_REVISION, GENERIC_ALL, network) &&
           AddAccessAllowedAce(acl, ACL_REVISION, GENERIC_READ | GENERIC_WRITE, m_userSid.data()) &&
           InitializeSecurityDescriptor(&m_descriptor, SECURITY_DESCRIPTOR_REVISION) &&
           SetSecurityDescriptorDacl(&m_descriptor, TRUE, acl, FALSE);
    m_attributes.nLength = sizeof m_attributes;
    // The attributes point at m_descriptor, which points into m_acl, so the object must stay in
    // place while they are used.
    m_attributes.lpSecurityDescriptor = &m_descriptor;
    m_attributes.bInheritHandle = FALSE;
    if (!m_ok) DbgLogNumber("Pipe: security descriptor not built, error", static_cast<long>(GetLastError()));
}

bool QueryPipeClientUserSid(HANDLE pipe, std::vector<BYTE>* sid)
{
    sid->clear();
    if (!ImpersonateNamedPipeClient(pipe)) return false;
    HANDLE raw = nullptr;
    // TRUE checks access to the token as the process, since the impersonated client might lack it.
    const BOOL opened = OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &raw);
    // Back to the program's own identity before anything else happens on this thread.
    const BOOL reverted = RevertToSelf();
    CHandle token(opened ? raw : nullptr);
    if (!reverted || !opened) return false;
    *sid = TokenUserSid(token);
    return !sid->empty();
}

PipeClientSidQuery SetPipeClientSidQuery(PipeClientSidQuery query)
{
    PipeClientSidQuery previous = g_clientSidQuery;
    g_clientSidQuery = query ? query : QueryPipeClientUserSid;
    return previous;
}

bool PipeClientIsOwnUser(HANDLE pipe)
{
    std::vector<BYTE> client;
    if (!g_clientSidQuery(pipe, &client)) {
        DbgLogText("Pipe: the client's user could not be checked\r\n");
        return false;
    }
    const std::vector<BYTE> own = ProcessUserSid();
    // EqualSid runs only on two non-empty SIDs of equal size; without the emptiness test two empty
    // ones would pass the size comparison.
    return !own.empty() && client.size() == own.size() && EqualSid(client.data(), const_cast<BYTE*>(own.data()));
}
