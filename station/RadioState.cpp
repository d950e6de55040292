#include "station/RadioState.h"

#include "sim/include/ZxlLib.h"

RadioState ReadRadioState()
{
    // The library answers bytes: only the low byte counts.
    const bool software = (ZX_GetIsRadioOff() & 0xFF) != 0;
    const bool hardware = (ZX_GetStatusHardwareRadioOff() & 0xFF) != 0;
    if (hardware) return RadioState::HardwareOff;
    return software ? RadioState::SoftwareOff : RadioState::On;
}
