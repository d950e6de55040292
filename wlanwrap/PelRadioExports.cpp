// The radio state of the selected interface: read, and switched on or off on every PHY.

#include <windows.h>
#include <wlanapi.h>

#include "PelInterfaceQuery.h"

namespace {

// The initial values stand when the query yields no data: the radio reads as off, but hardwareOn
// stays 1, so a failed query is not taken for a hardware switch that is off.
struct RadioState {
    DWORD error = ERROR_INVALID_HANDLE;
    int on = 0;
    int hardwareOn = 1;
};

// The first PHY that tells decides; PHYs whose software switch is off are passed over.
RadioState QueryRadioState()
{
    RadioState state;
    PelQueried radio(wlan_intf_opcode_radio_state);
    state.error = radio.Error();
    const auto* r = radio.As<WLAN_RADIO_STATE>();
    if (!r) return state;
    // The reported count is held to the size of the PhyRadioState array.
    const DWORD phys = r->dwNumberOfPhys < WLAN_MAX_PHY_INDEX ? r->dwNumberOfPhys : WLAN_MAX_PHY_INDEX;
    for (DWORD i = 0; i < phys; ++i) {
        const WLAN_PHY_RADIO_STATE& phy = r->PhyRadioState[i];
        // An unknown software state reads as on, yet with hardwareOn at 0, so PelSetRadioState
        // declines to switch it.
        if (phy.dot11SoftwareRadioState == dot11_radio_state_unknown) {
            state.hardwareOn = 0;
            state.on = 1;
            break;
        }
        // This ends the search with the radio off, even if a later PHY is on.
        if (phy.dot11HardwareRadioState == dot11_radio_state_off) {
            state.hardwareOn = 0;
            break;
        }
        // If the first PHY is switched off by software and the second is on, the result is on; if
        // all are off, it stays 0.
        if (phy.dot11SoftwareRadioState == dot11_radio_state_off) continue;
        state.on = 1;
        break;
    }
    return state;
}

constexpr int kHardwareSwitchOff = -1;
constexpr int kAlreadySo = 1;

} // namespace

extern "C" DWORD PelGetRadioState(int* on)
{
    const RadioState state = QueryRadioState();
    // The caller's value is written only on success and otherwise keeps its content.
    if (state.error == ERROR_SUCCESS) *on = state.on;
    return state.error;
}

extern "C" int PelSetRadioState(int on)
{
    const RadioState state = QueryRadioState();
    // The hardware switch is tested first, since software cannot override it; even a request for
    // the present state then gives -1.
    if (state.hardwareOn == 0) return kHardwareSwitchOff;
    if (on == state.on) return kAlreadySo;
    HANDLE client = nullptr;
    const GUID* guid = nullptr;
    if (!PelTarget(client, guid)) return static_cast<int>(ERROR_INVALID_HANDLE);
    PelQueried radio(wlan_intf_opcode_radio_state);
    if (const auto* r = radio.As<WLAN_RADIO_STATE>()) {
        const DWORD phys = r->dwNumberOfPhys < WLAN_MAX_PHY_INDEX ? r->dwNumberOfPhys : WLAN_MAX_PHY_INDEX;
        for (DWORD i = 0; i < phys; ++i) {
            // The copy keeps the PHY's index, by which the service knows the PHY to switch; each
            // call sets one PHY.
            WLAN_PHY_RADIO_STATE phy = r->PhyRadioState[i];
            phy.dot11SoftwareRadioState = on ? dot11_radio_state_on : dot11_radio_state_off;
            ::WlanSetInterface(client, guid, wlan_intf_opcode_radio_state, sizeof phy, &phy, nullptr);
        }
    }
    return static_cast<int>(radio.Error());
}
