#pragma once
#include <windows.h>

// Whether the process runs with the built-in Administrators group in force. A group that the
// token carries only as deny-only (a filtered token) does not count: the system's membership
// test says so. Any failure answers FALSE. Tests swap the answer in through
// SetAdministratorTestForTests (null restores the real test), which returns the previous test.
typedef BOOL (*AdministratorTest)();
BOOL IsProcessAdministrator();
AdministratorTest SetAdministratorTestForTests(AdministratorTest test);
