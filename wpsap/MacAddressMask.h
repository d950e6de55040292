#pragma once
#include <string>

// The over-typing rules of the MAC address edit (CMACAddrEdit) on its mask
// "##:##:##:##:##:##": '#' takes a hexadecimal digit, every other mask character is a fixed
// separator the control fills in. Each rule takes the text and the selection (start, end;
// caret when equal) and gives the text and selection to set. Positions at or past the mask's
// length have no mask character: the rules never write there (a longer text can only come
// from the window text set directly).

constexpr char kMacMask[] = "##:##:##:##:##:##";
constexpr int kMacMaskLength = 17;

struct MacEditState {
    std::string text;
    int start = 0;
    int end = 0;
};

// '0'-'9' and 'A'-'F'.
bool IsMacAcceptedChar(unsigned ch);

// A typed character (converted to upper case): digits land on digit positions, a separator
// typed at its position steps over it; anything else changes nothing (unchanged state).
MacEditState MacTypeChar(const MacEditState& state, unsigned ch);
// Backspace: at the end of the text it shortens it; inside, the digits before the caret (or
// of the selection) become '0'.
MacEditState MacBackspace(const MacEditState& state);
// Cut and clear: a selection reaching the end is removed; one inside becomes '0's (separators
// stay). The selection is kept.
MacEditState MacClearSelection(const MacEditState& state);
// Paste of `pasted` from the selection start, one pasted character per position, over the
// selection or, without one, into the room left up to the mask's length.
MacEditState MacPaste(const MacEditState& state, const std::string& pasted);
