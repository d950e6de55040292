#pragma once
// Windows' own tools that the XP edition's mode switches run.

// Runs "arp -d *" hidden from the system folder (by its full path; never a copy elsewhere),
// without waiting: the ARP cache forgets the access point's neighbours.
void FlushArpCache();
