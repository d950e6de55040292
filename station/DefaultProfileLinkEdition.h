#pragma once
// What the two editions do differently in UILinkDefaultProfile (station/DefaultProfileLink.cpp):
// the main edition's versions are in station/MainLinkEntries.cpp, the XP edition's in
// xp/XpLinkEntries.cpp. Each runs inside the default link's re-entry guard.

// Runs first; true when it linked what the mode calls for (the XP edition's mesh roles), so
// that neither the soft-AP profile nor the stored default is linked.
bool LinkEditionDefaultFirst();

// Whether the soft-AP profile is what the adapter's state calls for.
bool DefaultLinkWantsSoftAp();

// No station profile is stored: joins any open network or drops the link.
void LinkWithoutProfiles();
