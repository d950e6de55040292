#pragma once

// The profile page writes a profile removal of the last moments only when its window goes.
// A shut-down that ends the process at once would lose it: the page fills this slot with its
// write, and such a shut-down runs it first. Empty: nothing pending to write.
extern void (*g_pfnWritePendingProfileChanges)();

// Runs the slot when it is filled.
void WritePendingProfileChanges();
