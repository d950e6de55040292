// Exports whose work is not built yet: each answers its failure value and touches no output,
// the same answer it gives before a session or an interface selection.

#include <windows.h>

#define PEL_PENDING_INT(name)                                                                                          \
    extern "C" int name() { return -1; }
#define PEL_PENDING_FALSE(name)                                                                                        \
    extern "C" int name() { return 0; }

PEL_PENDING_INT(PelConnect)
PEL_PENDING_INT(PelExecConnect)
PEL_PENDING_FALSE(PelInitCertList)
PEL_PENDING_INT(PelLink802_1xProfile)
