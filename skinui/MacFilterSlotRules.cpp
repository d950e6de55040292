/*
 * Checks a list of typed MAC addresses and words the first fault found. CheckMacFilterSlots
 * returns a verdict with 0-based slot numbers, and MacSlotFaultText turns it into one line with
 * numbers from 1. Duplicates are sought while each slot is checked, so a duplicate of an early
 * slot is reported before a malformed slot in between.
 */
#include "skinui/MacFilterSlotRules.h"

#include <cctype>

#include "base/Edition.h"
#include "classlib/CString.h"
#include "skinkit/LanguageTable.h"

#include "wpsap/MacFilterRules.h"

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    // Equal lengths let one index serve both texts in the loop. The casts there matter because
    // toupper is undefined for negative char values.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

bool IsValidMacText(std::string text)
{
    // For a text of white space alone, start ends at its size and the parser gets an empty string.
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    BYTE address[6];
    return ParseMacFilterAddress(text.c_str() + start, address);
}

MacSlotVerdict CheckMacFilterSlots(const std::vector<std::string>& slots)
{
    MacSlotVerdict verdict;
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string& text = slots[i];
        if (text.empty()) continue;
        verdict.slot = static_cast<int>(i);
        BYTE address[6] = {};
        // The exact length is tested first because IsValidMacText skips leading white space. The
        // last call parses the unshifted text and fills address for the tests below.
        if (text.size() != kMacFilterSlotChars || !IsValidMacText(text) ||
            !ParseMacFilterAddress(text.c_str(), address)) {
            verdict.fault = MacSlotFault::BadForm;
            return verdict;
        }
        bool zero = true, broadcast = true;
        for (BYTE octet : address) {
            zero = zero && octet == 0;
            broadcast = broadcast && octet == 0xFF;
        }
        // Broadcast also has the group bit set, so it is named before multicast. 01:00:5E:00:00:01
        // is refused as multicast, while a first octet of 02 passes.
        if (broadcast || (address[0] & 0x01) || zero) {
            verdict.fault = broadcast ? MacSlotFault::Broadcast
                            : zero    ? MacSlotFault::AllZero
                                      : MacSlotFault::Multicast;
            return verdict;
        }
        // Looking forward is enough, since earlier slots were already compared with this one.
        // Equal slots 2 and 5 give slot 2 and other 5, worded as No.3 and No.6.
        for (size_t j = i + 1; j < slots.size(); ++j) {
            if (!slots[j].empty() && SameIgnoringCase(text, slots[j])) {
                verdict.fault = MacSlotFault::Duplicate;
                verdict.other = static_cast<int>(j);
                return verdict;
            }
        }
    }
    // A new verdict is returned because the working one still holds the number of the last filled
    // slot.
    return MacSlotVerdict{};
}

CString MacSlotFaultText(const MacSlotVerdict& verdict, const CLanguageTable& texts)
{
    // The entry numbers lead as the label of the sentence the language text makes.
    CString text;
    // Stays null for a duplicate, which writes its own text, and for None, so the last step leaves
    // text alone in both cases.
    const CString* why = nullptr;
    switch (verdict.fault) {
    case MacSlotFault::BadForm:
        why = kXpEdition ? &texts.IDS_INVALIDMACADDR : &texts.IDS_AP_INVALID_MAC;
        break;
    case MacSlotFault::Multicast:
        why = &texts.IDS_AP_MULTICAST_MAC;
        break;
    case MacSlotFault::Broadcast:
        why = &texts.IDS_AP_BROADCAST_MAC;
        break;
    case MacSlotFault::AllZero:
        why = &texts.IDS_AP_ZERO_MAC;
        break;
    case MacSlotFault::Duplicate:
        text.Format("%s No.%d %s No.%d: %s", texts.IDS_AP_FILTER.GetString(), verdict.slot + 1,
                    texts.IDS_AP_AND.GetString(), verdict.other + 1, texts.IDS_AP_DUPLICATED_MAC.GetString());
        break;
    case MacSlotFault::None:
        break;
    }
    if (why) text.Format("%s No.%d: %s", texts.IDS_AP_FILTER.GetString(), verdict.slot + 1, why->GetString());
    return text;
}
