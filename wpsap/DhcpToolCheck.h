#pragma once
#include <string>

// The XP edition's sharing page makes sure the DHCP tool serves a shared access point: the
// mode and sharing threads start it, but it may have ended since (a crash, a user who ended
// it); each forced refresh of the page starts it again when the access point is up and serving.

// What the check looks at.
struct DhcpToolFacts {
    // Registry value DoICS (HKLM Software\ZxWLan); a missing value reads as empty.
    std::string doIcs;
    // Running processes whose name begins with "dododod.exe" (any case).
    int toolsRunning = 0;
    // The adapter's first address as the address library reports it ("" when unknown).
    std::string adapterAddress;
    bool driverInitialized = false;
};

// The rule: DoICS missing, empty or "1" (the sharing wants the tool), no tool running, the
// adapter at the access point's serving address 192.168.100.1 (any case) and the driver up.
bool ShouldStartDhcpTool(const DhcpToolFacts& facts);

// Reads the facts (registry, process list, driver and address libraries).
DhcpToolFacts ReadDhcpToolFacts();

// Seam for tests: how the check counts running tools by the start of their names (any case).
// nullptr restores the system's process list (CountProcessesByName); returns the previous one.
using DhcpToolCounter = int (*)(const char* namePrefix);
DhcpToolCounter SetDhcpToolCounter(DhcpToolCounter counter);

// Reads the facts and, when the rule says so, starts "DODODOD -v" from the program folder
// (hidden, by its full path). True when it started the tool.
bool StartDhcpToolWhenServing();
