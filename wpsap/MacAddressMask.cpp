#include "MacAddressMask.h"

#include <cctype>

namespace {

bool IsDigitPosition(int position) { return position >= 0 && position < kMacMaskLength && kMacMask[position] == '#'; }

unsigned UpperCase(unsigned ch) { return ch < 0x80 ? static_cast<unsigned>(std::toupper(static_cast<int>(ch))) : ch; }

// Replaces the character at `position`, or appends when it is the text's end.
void WriteAt(std::string& text, int position, char ch)
{
    if (position < static_cast<int>(text.size()))
        text[static_cast<size_t>(position)] = ch;
    else
        text.push_back(ch);
}

MacEditState Caret(std::string text, int position)
{
    MacEditState result;
    result.text = std::move(text);
    result.start = result.end = position;
    return result;
}

} // namespace

bool IsMacAcceptedChar(unsigned ch) { return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F'); }

MacEditState MacTypeChar(const MacEditState& state, unsigned typed)
{
    const unsigned ch = UpperCase(typed);
    int start = state.start;
    if (start < 0 || start >= kMacMaskLength || start > static_cast<int>(state.text.size())) return state;
    std::string text = state.text;
    if (IsMacAcceptedChar(ch)) {
        if (!IsDigitPosition(start)) {
            WriteAt(text, start, kMacMask[start]);
            ++start;
        }
        if (IsDigitPosition(start)) {
            WriteAt(text, start, static_cast<char>(ch));
            ++start;
        }
        return Caret(text, start);
    }
    if (ch == static_cast<unsigned char>(kMacMask[start])) {
        WriteAt(text, start, kMacMask[start]);
        return Caret(text, start + 1);
    }
    return state;
}

MacEditState MacBackspace(const MacEditState& state)
{
    std::string text = state.text;
    const int length = static_cast<int>(text.size());
    int start = state.start;
    const int end = state.end;
    if (start == end && start > 0) --start;
    if (end == length) {
        text.erase(static_cast<size_t>(start));
    } else {
        for (int p = start; p < end && p < length; ++p)
            if (IsDigitPosition(p)) text[static_cast<size_t>(p)] = '0';
    }
    return Caret(text, start);
}

MacEditState MacClearSelection(const MacEditState& state)
{
    MacEditState result = state;
    const int length = static_cast<int>(result.text.size());
    if (state.start == state.end) return result;
    if (state.end == length) {
        result.text.erase(static_cast<size_t>(state.start));
    } else {
        for (int p = state.start; p < state.end && p < length && p < kMacMaskLength; ++p)
            result.text[static_cast<size_t>(p)] = IsDigitPosition(p) ? '0' : kMacMask[p];
    }
    return result;
}

MacEditState MacPaste(const MacEditState& state, const std::string& pasted)
{
    MacEditState result = state;
    const int start = state.start;
    const bool selection = state.start != state.end;
    const int room = kMacMaskLength - static_cast<int>(state.text.size());
    const int last = selection ? state.end - 1 : start + room - 1;
    for (int p = start; p <= last && p < kMacMaskLength; ++p) {
        const int d = p - start;
        if (d >= static_cast<int>(pasted.size())) break;
        char ch = kMacMask[p];
        if (IsDigitPosition(p)) {
            const unsigned upper = UpperCase(static_cast<unsigned char>(pasted[static_cast<size_t>(d)]));
            ch = IsMacAcceptedChar(upper) ? static_cast<char>(upper) : '0';
        }
        WriteAt(result.text, p, ch);
    }
    if (!selection) {
        result.start = start;
        result.end = room > 0 ? last : start;
    }
    return result;
}
