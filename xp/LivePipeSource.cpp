/*
 * Answers each query by asking the driver library, the program's globals or the profile store at
 * the time of the call, keeping no state of its own. Text answers are cut to the caller's buffer.
 */
#include "xp/LivePipeSource.h"

#include <cstring>
#include <memory>

#include "base/Globals.h"
#include "base/XpClientSwitches.h"
#include "shell/SharingSteps.h"
#include "sim/include/ZxlLib.h"
#include "station/DefaultProfileLink.h"
#include "xp/StoredDefaultProfile.h"

namespace {
// The text need not end in a NUL within textRoom. With size 8 and textRoom 20 at most 7 characters
// are copied; with size 20 and textRoom 8, up to 8, and the NUL follows them.
void CopyBounded(char* out, size_t size, const char* text, size_t textRoom)
{
    if (size == 0) return;
    const size_t length = strnlen(text, textRoom < size ? textRoom : size - 1);
    std::memcpy(out, text, length);
    out[length < size ? length : size - 1] = 0;
}
} // namespace

bool LivePipeSource::DriverInitialised() { return bProtocolDriverInitialized != 0; }

uint8_t LivePipeSource::MediaStatus() { return static_cast<uint8_t>(ZX_GetStatusMediaStatus() & 0xFF); }

bool LivePipeSource::SsoDisabled() { return g_bDisableSso != FALSE; }

bool LivePipeSource::DefaultProfile(ProfileRecord* out) { return GetStoredDefaultProfile(out); }

void LivePipeSource::AddressText(char* out, size_t size)
{
    const CString address = ReadAdapterAddress();
    CopyBounded(out, size, address.GetString(), static_cast<size_t>(address.GetLength()));
}

void LivePipeSource::FirstPresentAdapterDescription(char* out, size_t size)
{
    if (size == 0) return;
    out[0] = 0;
    auto list = std::make_unique<AdapterListRecord>();
    // Zeroed first, so the count reads 0 if the library fills in nothing.
    std::memset(list.get(), 0, sizeof *list);
    ZX_GetAdapterList(list.get(), 0);
    // Capped at kMaxAdapters to keep the loop within the record's arrays.
    const uint32_t count = list->count < static_cast<uint32_t>(kMaxAdapters) ? list->count : kMaxAdapters;
    for (uint32_t i = 0; i < count; ++i) {
        if (list->unusable[i] != 0) continue;
        CopyBounded(out, size, list->descriptions[i], sizeof list->descriptions[i]);
        return;
    }
}

void LivePipeSource::LinkDefaultProfile() { UILinkDefaultProfile(); }

void LivePipeSource::Disassociate() { ZX_Disassociate(); }
