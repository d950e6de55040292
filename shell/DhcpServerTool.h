#pragma once
// The XP edition's DHCP server tool for a shared access point (DODODOD of the program folder)
// and its state in the registry value DoICS, which the sharing page reads at start-up.

// Stops the tool ("-q") and records "0".
void StopDhcpServerTool();
// Records "1" and starts the tool ("-v").
void StartDhcpServerTool();
