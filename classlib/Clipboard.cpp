/*
 * Moves plain text between a std::string and the clipboard, which stays open only while a handle
 * is fetched or handed over. The writer fills its memory block before opening the clipboard, so a
 * failed allocation leaves the old content in place.
 */
#include "classlib/Clipboard.h"

#include <cstring>

bool ReadClipboardText(HWND owner, std::string& text)
{
    if (!::IsClipboardFormatAvailable(CF_TEXT) || !::OpenClipboard(owner)) return false;
    HANDLE data = ::GetClipboardData(CF_TEXT);
    bool read = false;
    if (const char* locked = data ? static_cast<const char*>(::GlobalLock(data)) : nullptr) {
        text.assign(locked, strnlen(locked, ::GlobalSize(data)));
        ::GlobalUnlock(data);
        read = true;
    }
    ::CloseClipboard();
    return read;
}

bool WriteClipboardText(HWND owner, const std::string& text)
{
    // The extra byte holds the terminating zero CF_TEXT needs: "abc" takes 4 bytes.
    // SetClipboardData requires a moveable block.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!memory) return false;
    if (void* locked = ::GlobalLock(memory)) {
        std::memcpy(locked, text.c_str(), text.size() + 1);
        ::GlobalUnlock(memory);
    }
    if (!::OpenClipboard(owner)) {
        ::GlobalFree(memory);
        return false;
    }
    ::EmptyClipboard();
    const bool set = ::SetClipboardData(CF_TEXT, memory) != nullptr;
    ::CloseClipboard();
    if (!set) ::GlobalFree(memory); // the clipboard owns the block only once it is set
    return set;
}
