/*
 * Starts the system's ARP tool hidden to empty the cache, or just logs when no system folder is
 * found.
 */
#include "xp/XpSystemTools.h"

#include <windows.h>


#include "base/ExternalProgram.h"
#include "base/TraceLog.h"
#include "classlib/SystemFolder.h"

void FlushArpCache()
{
    const CString path = SystemFolderPath("arp.exe");
    if (path.IsEmpty()) {
        DbgLogText("arp not started, no system folder");
        return;
    }
    StartExternalProgram(path, "-d *", SW_HIDE);
}
