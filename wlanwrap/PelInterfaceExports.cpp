// The session exports: interface enumeration and selection, notification subscriptions.

#include <windows.h>

#include <cstring>

#include "PelMessages.h"
#include "PelOsCode.h"
#include "PelSession.h"
#include "PellumExports.h"

namespace {

// PelEnumInterface stops at this many adapters, so it writes at most 10 strings of up to 256
// bytes, 2560 bytes in all.
constexpr int kDescriptionSlots = 10;
char g_descriptions[kDescriptionSlots][256];

constexpr SIZE_T kImageBlockSize = 65536;

// The two work blocks each enumeration allocates: the last BSSID-list image and the network
// list of the open-network pick. The previous call's pair is freed first.
struct WorkBlock {
    HGLOBAL handle = nullptr;
    void* data = nullptr;
};
WorkBlock g_bssidImage;
WorkBlock g_networkList;

// The block stays locked between calls, so data can be read directly until the next renewal frees
// it. A failed allocation leaves data null, and readers of PelBssidImageBlock and
// PelNetworkListBlock must expect that.
void Renew(WorkBlock& block)
{
    if (block.handle) {
        ::GlobalUnlock(block.handle);
        ::GlobalFree(block.handle);
    }
    block.handle = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kImageBlockSize);
    block.data = block.handle ? ::GlobalLock(block.handle) : nullptr;
}

} // namespace

void* PelBssidImageBlock() { return g_bssidImage.data; }
void* PelNetworkListBlock() { return g_networkList.data; }

// Writes the descriptions back to back, each with its terminating zero, and returns how many there
// are. Adapters "AB" and "C" fill five bytes and give 2. Every call discards the earlier session,
// so an interface has to be selected again afterwards.
extern "C" int PelEnumInterface(char* out)
{
    Renew(g_bssidImage);
    Renew(g_networkList);
    DetectOSCode();
    PelCloseSession();

    PelSession* session = new PelSession;
    // The session becomes global before the service is opened. If opening fails it remains with a
    // null client, which PelSelectInterface tests and refuses.
    g_pPelSession = session;
    DWORD version = 0;
    if (::WlanOpenHandle(2, nullptr, &version, &session->client) != ERROR_SUCCESS) {
        session->client = nullptr;
        return -1;
    }
    if (::WlanEnumInterfaces(session->client, nullptr, &session->interfaces) != ERROR_SUCCESS) {
        session->interfaces = nullptr;
        return -1;
    }
    const DWORD count = session->interfaces->dwNumberOfItems;
    if (count == 0 || !out) return -1;

    int written = 0;
    for (DWORD i = 0; i < count && written < kDescriptionSlots; ++i, ++written) {
        char(&slot)[256] = g_descriptions[written];
        PelDescriptionToAnsi(session->interfaces->InterfaceInfo[i].strInterfaceDescription, slot);
        const size_t length = std::strlen(slot) + 1;
        std::memcpy(out, slot, length);
        out += length;
    }
    return written;
}

// Must follow PelEnumInterface. The first adapter whose text matches wins when descriptions
// repeat; if none matches, session->selected stays as it was and the rest still runs.
extern "C" int PelSelectInterface(const char* description, HWND window)
{
    PelSession* session = g_pPelSession;
    if (!session || !session->client) return -1;
    // The connector goes first because it was given a raw pointer to the store.
    session->connector.reset();
    session->store.reset();

    if (session->interfaces && description) {
        for (DWORD i = 0; i < session->interfaces->dwNumberOfItems; ++i) {
            char slot[256];
            // The same conversion as in PelEnumInterface, so a string returned there compares
            // equal byte for byte.
            PelDescriptionToAnsi(session->interfaces->InterfaceInfo[i].strInterfaceDescription, slot);
            if (std::strcmp(slot, description) == 0) {
                session->selected = session->interfaces->InterfaceInfo[i];
                break;
            }
        }
    }
    session->window = window;
    session->autoConfig = 1;
    // The store must exist before the connector, which receives its address.
    session->store.reset(new PelProfileStore(session->client, session->selected));
    session->connector.reset(new PelConnector(window, session->client, session->selected, session->store.get()));

    // The new table takes over the registration before the old one is retired.
    std::unique_ptr<PelSubscriberTable> table(
        new PelSubscriberTable(session, session->client, session->selected, window));
    ::WlanRegisterNotification(session->client, WLAN_NOTIFICATION_SOURCE_ACM | WLAN_NOTIFICATION_SOURCE_MSM, TRUE,
                               PelNotificationCallback, table.get(), nullptr, nullptr);
    // The old table was handed to the service as a raw callback context, so it is kept alive in
    // the retired list instead of being destroyed here.
    if (session->subscribers) session->retiredSubscribers.push_back(std::move(session->subscribers));
    session->subscribers = std::move(table);
    return 0;
}

// Reports the flag that PelSelectInterface sets; the service is not asked.
extern "C" int PelIsAutoConfigRunning() { return g_pPelSession ? g_pPelSession->autoConfig : 0; }

extern "C" int PelRegisterMessage(HWND window, UINT message)
{
    if (!PelHasSelection()) return -1;
    return g_pPelSession->subscribers->Add(window, message);
}

extern "C" int PelUnRegisterMessage(HWND window, UINT message)
{
    if (!PelHasSelection()) return -1;
    return g_pPelSession->subscribers->Remove(window, message);
}
