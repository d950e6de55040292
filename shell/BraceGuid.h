#pragma once

// True for an interface name in the registry's brace form "{8-4-4-4-12}" of hexadecimal
// digits and nothing else: the only text that is put on another program's command line as
// an adapter name.
bool IsBraceGuid(const char* text);
