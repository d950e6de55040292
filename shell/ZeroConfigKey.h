#pragma once
#include <windows.h>

// TRUE on Windows XP/2003 with the adapter started when Windows Zero Configuration has no
// interface list (HKLM Software\Microsoft\WZCSVC\Parameters\Interfaces opens in neither
// registry view); FALSE from Vista on and without XP or the started adapter.
BYTE IsWzcKeyMissing();
