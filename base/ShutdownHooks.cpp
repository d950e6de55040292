/*
 * Holds a single write hook for the shut-down to run; installing another replaces it, and null
 * switches it off.
 */
#include "base/ShutdownHooks.h"

namespace {
PendingWriteHook g_pendingProfileWrite = nullptr;
} // namespace

PendingWriteHook SetPendingProfileWriteHook(PendingWriteHook hook)
{
    const PendingWriteHook previous = g_pendingProfileWrite;
    g_pendingProfileWrite = hook;
    return previous;
}

void WritePendingProfileChange()
{
    if (g_pendingProfileWrite) g_pendingProfileWrite();
}
