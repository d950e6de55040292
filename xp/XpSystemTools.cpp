#include "xp/XpSystemTools.h"

#include <windows.h>

#include <string>

#include "base/ExternalProgram.h"
#include "base/TraceLog.h"

void FlushArpCache()
{
    char folder[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryA(folder, sizeof folder);
    if (length == 0 || length >= sizeof folder) {
        DbgLogText("arp not started, no system folder");
        return;
    }
    const std::string path = std::string(folder) + "\\arp.exe";
    StartExternalProgram(path.c_str(), "-d *", SW_HIDE);
}
