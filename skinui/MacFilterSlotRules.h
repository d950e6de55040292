#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "classlib/CString.h"

// The check of the skin MAC filter page's 16 address slots, apart from its window.

enum { kMacFilterSlots = 16, kMacFilterSlotChars = 17 };

enum class MacSlotFault {
    None,
    BadForm, // not HH:HH:HH:HH:HH:HH
    Multicast, // lowest bit of the first octet set (a group address)
    Broadcast, // FF:FF:FF:FF:FF:FF, the group of every device
    AllZero,
    Duplicate // same address (any case) as the later slot `other`
};

struct MacSlotVerdict {
    MacSlotFault fault = MacSlotFault::None;
    int slot = -1; // 0-based slot at fault
    int other = -1; // the later duplicate
};

// A text of the form HH:HH:HH:HH:HH:HH after its leading white space (hexadecimal digits of
// either case).
bool IsValidMacText(std::string text);

// Slots from the first: empty slots are skipped; a filled slot is checked for its form, a
// group address, the zero address, then against every later filled slot; the first fault wins.
MacSlotVerdict CheckMacFilterSlots(const std::vector<std::string>& slots);

class CLanguageTable;

// The refusal for a slot fault (slots counted from 1), one line: "<filter> No.<n>: <why>", why
// being the invalid-address text for a malformed entry (the XP edition's own), the multicast,
// broadcast or all-zero address text for those; "<filter> No.<n> <and> No.<m>: <duplicated>"
// for a duplicate; empty for None.
CString MacSlotFaultText(const MacSlotVerdict& verdict, const CLanguageTable& texts);
