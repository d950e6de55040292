#pragma once
#include <windows.h>

// Sets a BYTE flag for the life of a scope and clears it on every way out of it: the guard
// of a handler that must not run twice at once, whatever return it takes. It clears rather
// than restores, as the handlers did by hand.
class CScopedFlag {
public:
    explicit CScopedFlag(BYTE& flag) : m_flag(flag) { m_flag = 1; }
    ~CScopedFlag() { m_flag = 0; }
    CScopedFlag(const CScopedFlag&) = delete;
    CScopedFlag& operator=(const CScopedFlag&) = delete;

private:
    BYTE& m_flag;
};
