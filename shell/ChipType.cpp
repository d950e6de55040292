/*
 * Finds the chip code by substring search in an ordered table; the second function also keeps the
 * USB property in a global for the rest of the program.
 */
#include "ChipType.h"

#include <cctype>
#include <cstring>
#include <string>

#include "base/ViewGlobals.h"

namespace {

struct ChipName {
    const char* names[2]; // either name is a hit
    int code;
    bool usb;
};

// Searched in this order; several driver names carry more than one chip name.
const ChipName kChipNames[] = {
    {{"X420", "X419"}, 7, false},   {{"X418", nullptr}, 4, true},   {{"X416", nullptr}, 3, false},
    {{"X415", nullptr}, 1, false},  {{"X417", "X421"}, 2, true},    {{"X429", nullptr}, 5, false},
    {{"X436", "X409"}, 6, true},    {{"X433", nullptr}, 8, false},  {{"X435", nullptr}, 11, true},
    {{"X434", nullptr}, 10, false}, {{"X431", nullptr}, 12, false}, {{"X432", nullptr}, 13, true},
};

} // namespace

int ChipCodeOf(const char* driverFileName, bool* usbChip)
{
    // Building a std::string from a null pointer is undefined, so null is replaced first.
    std::string upper = driverFileName ? driverFileName : "";
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const ChipName& chip : kChipNames) {
        for (const char* name : chip.names) {
            // The table order decides, not the position in the name: a name with both X415 and
            // X420 gives 7, because the X420 row comes first.
            if (name && upper.find(name) != std::string::npos) {
                *usbChip = chip.usb;
                return chip.code;
            }
        }
    }
    *usbChip = false;
    return 13;
}

int ChipTypeFromDriverName(const char* driverFileName)
{
    bool usb = false;
    const int code = ChipCodeOf(driverFileName, &usb);
    g_bUsbChip = usb ? 1 : 0;
    return code;
}
