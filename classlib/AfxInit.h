#pragma once
#include <windows.h>

// Start-up of the system services the program uses (each undone at process exit).

// Windows Sockets 2.2; FALSE when it cannot start.
BOOL AfxSocketInit();
// OLE on the calling thread; FALSE when it cannot start.
BOOL AfxOleInit();
// Hosting of ActiveX controls: nothing to do in this library.
inline void AfxEnableControlContainer() {}
