#pragma once

// Work that the shut-down must not skip, handed to it by lower folders. The profile page
// installs the write of a delayed profile-list change here, so that a shut-down within the
// delay (also one that ends the process early) still stores the change.
using PendingWriteHook = void (*)();
PendingWriteHook SetPendingProfileWriteHook(PendingWriteHook hook); // returns the previous one
void WritePendingProfileChange(); // runs the hook when one is installed
