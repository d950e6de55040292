#pragma once
#include <vector>

// Which tabs the station, access-point and mesh set views get, in their order: the pure rule
// behind the frame's tab rebuilds, which gather the state and add the pages.

enum class SetViewTab {
    General,
    Profile,
    AvailableNetwork,
    Advanced,
    Status,
    Statistics,
    EzConfig,
    SimpleConfig,
    NormalSC,
    Ccx, // XP edition
    DbgWnd,
    VirtualWiFi,
    NetworkProperty,
    ApGeneral,
    ApAdvanced,
    Wds,
    Ics,
    MacFilter,
    MapGeneral, // the soft-AP general page as the MAP role's General tab
    MeshGeneral,
};

struct StationTabFacts {
    bool keepsFirstTab = false; // the view still has a first tab (kept by the rebuild)
    bool xpOrLater = false;
    bool zeroConfigRunning = false; // Windows Zero Config manages the adapter
    bool ezConfigShown = false;
    bool simpleConfigShown = false;
    bool debugPageShown = false;
    bool ccxPageShown = false; // XP edition: CCXSetPage_SHOW
    bool hostedNetworkEnabled = false;
};

struct ApTabFacts {
    bool wds = false; // access point with WDS
    bool xpOrLater = false;
    bool icsPageShown = false;
};

std::vector<SetViewTab> StationTabPlan(const StationTabFacts& facts);
std::vector<SetViewTab> ApTabPlan(const ApTabFacts& facts);
// meshType 2 (MAP) has the soft-AP general page as its General tab.
std::vector<SetViewTab> MeshTabPlan(int meshType);
