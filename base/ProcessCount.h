#pragma once

// Number of running processes whose executable name begins with `prefix` (any case).
int CountProcessesByName(const char* prefix);
