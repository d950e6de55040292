#pragma once
// Overwrites secrets in a way the optimiser cannot drop: the wipe of this digest library's own
// working state. The library is portable (bench/ builds it natively, where the platform's
// SecureZeroMemory does not exist); the program's code wipes with SecureZeroMemory.

#include <cstddef>

void WipeSecret(void* data, std::size_t size);
