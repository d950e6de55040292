/*
 * Zeroes a buffer through a volatile pointer, keeping every store.
 */
#include "WipeSecret.h"

void WipeSecret(void* data, std::size_t size)
{
    volatile unsigned char* p = static_cast<volatile unsigned char*>(data);
    while (size-- > 0) *p++ = 0;
}
