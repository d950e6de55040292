#pragma once

// A replacement logon component (GinaDLL, before Vista) is installed: the adapter view then
// leaves console connects and disconnects to it.
bool HasReplacementLogon();
