#pragma once
// Secrets kept at rest for the current user: the platform's data protection turns bytes into a
// blob that only the same user on the same machine turns back. Registry values under HKLM are
// readable by every local user; what they must not read goes through here.
#include <windows.h>

#include <cstddef>
#include <vector>

// Protects `size` bytes; `description` is stored in the blob in the clear (a label, never the
// secret). False, with *blob emptied, when the platform refuses.
bool ProtectForUser(const void* data, size_t size, const wchar_t* description, std::vector<BYTE>* blob);

// Turns a blob back into at most `capacity` bytes at `out`; *length gets their number. False,
// with `out` zeroed and *length 0, when the blob is not this user's, is damaged, or holds more
// than `capacity` bytes. The platform's copy of the secret is wiped before it is freed.
bool UnprotectForUser(const BYTE* blob, size_t blobSize, void* out, size_t capacity, size_t* length);
