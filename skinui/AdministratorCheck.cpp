/*
 * Answers IsProcessAdministrator through a replaceable function pointer, which starts out at a
 * check of the caller's token against the built-in Administrators group.
 */
#include "skinui/AdministratorCheck.h"

namespace {

BOOL TokenHasAdministrators()
{
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    if (!::AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0,
                                    0, 0, &administrators))
        return FALSE;
    BOOL member = FALSE;
    // With a null token the system checks the calling thread's own token. A failed call resets the
    // result, so an error counts as no membership.
    if (!::CheckTokenMembership(nullptr, administrators, &member)) member = FALSE;
    ::FreeSid(administrators);
    return member ? TRUE : FALSE;
}

AdministratorTest g_administratorTest = TokenHasAdministrators;

} // namespace

BOOL IsProcessAdministrator() { return g_administratorTest(); }

AdministratorTest SetAdministratorTestForTests(AdministratorTest test)
{
    AdministratorTest previous = g_administratorTest;
    g_administratorTest = test ? test : TokenHasAdministrators;
    return previous;
}
