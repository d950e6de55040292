/*
 * Pairs each command to the DHCP tool with a registry value recording its state.
 */
#include "DhcpServerTool.h"

#include "base/AppConfig.h"
#include "wpsap/SoftApWorker.h"

void StopDhcpServerTool()
{
    RunDhcpTool("-q");
    WriteAppRegString(kAppRegKey, "DoICS", "0");
}

void StartDhcpServerTool()
{
    WriteAppRegString(kAppRegKey, "DoICS", "1");
    RunDhcpTool("-v");
}
