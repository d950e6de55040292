#include <cstring>

#include "sim/include/ZxlLib.h"
#include "skinui/DevicePinSource.h"
#include "skinui/WpsSessionRules.h"

bool MakeDevicePinText(char (&pin)[8])
{
    // Whatever the library leaves unwritten must not pass for digits of an earlier PIN.
    std::memset(pin, 0, sizeof pin);
    ZX_GEN_PIN(pin);
    return IsEightDigitPin(pin);
}
