#pragma once
#include <windows.h>

// Kernel synchronisation objects. Each owns its handle (closed on destruction) and
// converts to HANDLE for the Win32 wait functions. Lock time-outs are program time
// (kva::ClockMs), like every wait of the program.
class CSyncObject {
public:
    HANDLE m_hObject = nullptr;

    CSyncObject() = default;
    virtual ~CSyncObject();
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;

    operator HANDLE() const { return m_hObject; }
    // GetLastError right after the object was made: ERROR_ALREADY_EXISTS when a named object
    // existed before (and this one opened it), 0 for a fresh one or one without a kernel object.
    DWORD GetCreationError() const { return m_creationError; }
    // TRUE when the object was signalled (or a mutex abandoned) within the time-out.
    virtual BOOL Lock(DWORD timeoutMs = INFINITE);
    virtual BOOL Unlock() = 0;

protected:
    DWORD m_creationError = 0;
};

// How an event goes back to non-signalled: only by ResetEvent (Manual), or by itself once
// one waiter has taken it (Auto).
enum class EventReset { Manual, Auto };
// The state a new event starts in (a named event that existed keeps its own).
enum class EventState { Set, Unset };

// An event, optionally named.
class CEvent : public CSyncObject {
public:
    CEvent(EventReset reset, EventState initial, LPCSTR name = nullptr, LPSECURITY_ATTRIBUTES security = nullptr);
    BOOL SetEvent() { return ::SetEvent(m_hObject); }
    BOOL ResetEvent() { return ::ResetEvent(m_hObject); }
    BOOL PulseEvent() { return ::PulseEvent(m_hObject); }
    BOOL Unlock() override { return TRUE; }
};

class CMutex : public CSyncObject {
public:
    explicit CMutex(BOOL initiallyOwn = FALSE, LPCSTR name = nullptr, LPSECURITY_ATTRIBUTES security = nullptr);
    BOOL Unlock() override { return ::ReleaseMutex(m_hObject); }
};

// A critical section (no kernel handle; Lock always waits without time-out).
class CCriticalSection : public CSyncObject {
public:
    CCriticalSection() { ::InitializeCriticalSection(&m_section); }
    ~CCriticalSection() override { ::DeleteCriticalSection(&m_section); }
    operator CRITICAL_SECTION*() { return &m_section; }
    BOOL Lock(DWORD = INFINITE) override
    {
        ::EnterCriticalSection(&m_section);
        return TRUE;
    }
    BOOL Unlock() override
    {
        ::LeaveCriticalSection(&m_section);
        return TRUE;
    }

private:
    CRITICAL_SECTION m_section;
};

// Holds a lock for a scope: unlocks on destruction when locked.
class CSingleLock {
public:
    explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE) : m_object(object)
    {
        if (initialLock) Lock();
    }
    ~CSingleLock() { Unlock(); }
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    BOOL Lock(DWORD timeoutMs = INFINITE)
    {
        if (!m_locked) m_locked = m_object->Lock(timeoutMs);
        return m_locked;
    }
    BOOL Unlock()
    {
        if (m_locked) m_locked = !m_object->Unlock();
        return !m_locked;
    }
    BOOL IsLocked() const { return m_locked; }

private:
    CSyncObject* m_object;
    BOOL m_locked = FALSE;
};
