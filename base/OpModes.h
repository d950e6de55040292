#pragma once

// The adapter's operating mode (g_nOpMode). None until the first start restores a mode.
enum OpMode {
    kOpModeNone = 0,
    kOpModeStation = 1,
    kOpModeAccessPoint = 2,
    kOpModeAccessPointWds = 3,
    kOpModeMesh = 4,
};

// Both access-point modes: most of the program only asks whether the adapter serves clients.
inline bool IsAccessPointMode(int opMode) { return opMode == kOpModeAccessPoint || opMode == kOpModeAccessPointWds; }

// The kind of access point (g_nAPType); the registry value nAPtype "2" chooses WDS.
enum ApType {
    kApTypePlain = 0,
    kApTypeWds = 1,
};

// The interface X432.ini [WLan Utility] UIType asks for (g_nUIType).
enum UiType {
    // The program's own windows; the only type that may hand the adapter to Zero Config.
    kUiTypeOwnWindows = 0,
    // A companion program is the interface: the frame stays hidden, the adapter starts as an
    // access point and the soft-AP profile has its own registry place.
    kUiTypeHiddenCompanion = 1,
    // The program's windows, and a companion program that is told of starts and unplugs.
    kUiTypeCompanion = 2,
    // The last byte of the MAC address starts the adapter as access point (odd) or station;
    // the menu offers no switch to the other mode.
    kUiTypeModeByMacAddress = 3,
};

// The types whose companion window hears of starts and unplugs.
inline bool HasCompanionWindow(int uiType) { return uiType == kUiTypeHiddenCompanion || uiType == kUiTypeCompanion; }
