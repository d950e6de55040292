/*
 * Holds one callback slot and calls it only when it is set.
 */
#include "PendingProfileWrite.h"

void (*g_pfnWritePendingProfileChanges)() = nullptr;

void WritePendingProfileChanges()
{
    if (g_pfnWritePendingProfileChanges) g_pfnWritePendingProfileChanges();
}
