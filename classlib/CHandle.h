#pragma once
#include <windows.h>

#include <utility>

// Owns one kernel handle (file, process, thread, event, mapping...) and closes it when it
// goes out of scope. Both null and INVALID_HANDLE_VALUE count as "no handle", so it can
// hold CreateFile's result as well as OpenProcess's.
class CHandle {
public:
    CHandle() = default;
    explicit CHandle(HANDLE handle) : m_h(handle) {}
    ~CHandle() { Close(); }
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;
    CHandle(CHandle&& other) noexcept : m_h(other.Detach()) {}
    CHandle& operator=(CHandle&& other) noexcept
    {
        if (this != &other) Attach(other.Detach());
        return *this;
    }

    operator HANDLE() const { return m_h; }
    bool IsValid() const { return m_h != nullptr && m_h != INVALID_HANDLE_VALUE; }

    // Takes `handle` over, closing the one held before.
    void Attach(HANDLE handle)
    {
        Close();
        m_h = handle;
    }
    HANDLE Detach() { return std::exchange(m_h, nullptr); }
    void Close()
    {
        if (IsValid()) ::CloseHandle(m_h);
        m_h = nullptr;
    }

private:
    HANDLE m_h = nullptr;
};
