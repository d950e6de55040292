/*
 * Copies a dialog template and changes the style bits in the copy, so the caller's data, which may
 * be read-only resource memory, stays untouched.
 */
#include "DialogTemplateForm.h"

#include <windows.h>

#include <cstring>

std::vector<unsigned char> PopupFormOfDialogTemplate(const void* data, size_t size)
{
    std::vector<unsigned char> copy;
    if (!data || size < sizeof(DLGTEMPLATE)) return copy;
    copy.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
    // DLGTEMPLATEEX starts with version 1 and the signature 0xFFFF; its style follows the
    // help id and the extended style.
    WORD version = 0;
    WORD signature = 0;
    std::memcpy(&version, copy.data(), sizeof version);
    std::memcpy(&signature, copy.data() + 2, sizeof signature);
    // Version and signature take 2 bytes each, help id and extended style 4 each, so the extended
    // form's style sits at 12; the plain form starts with its style.
    const size_t styleOffset = (version == 1 && signature == 0xFFFF) ? 12 : 0;
    if (copy.size() < styleOffset + sizeof(DWORD)) return {};
    DWORD style = 0;
    std::memcpy(&style, copy.data() + styleOffset, sizeof style);
    style &= ~static_cast<DWORD>(WS_CHILD | DS_CONTROL);
    style |= WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    std::memcpy(copy.data() + styleOffset, &style, sizeof style);
    return copy;
}
