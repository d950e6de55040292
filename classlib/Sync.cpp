/*
 * Makes, waits on and closes the kernel objects; each constructor keeps the creation error that
 * tells a new named object from an existing one.
 */
#include "Sync.h"

#include "Clock.h"

CSyncObject::~CSyncObject()
{
    if (m_hObject) ::CloseHandle(m_hObject);
}

BOOL CSyncObject::Lock(DWORD timeoutMs)
{
    DWORD result = kva::ClockWait(m_hObject, timeoutMs);
    // An abandoned mutex still passes to the waiter, so it counts as locked.
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

CEvent::CEvent(EventReset reset, EventState initial, LPCSTR name, LPSECURITY_ATTRIBUTES security)
{
    ::SetLastError(0); // a fresh object need not clear it
    m_hObject = ::CreateEventA(security, reset == EventReset::Manual, initial == EventState::Set, name);
    m_creationError = ::GetLastError();
}

CMutex::CMutex(BOOL initiallyOwn, LPCSTR name, LPSECURITY_ATTRIBUTES security)
{
    ::SetLastError(0);
    m_hObject = ::CreateMutexA(security, initiallyOwn, name);
    m_creationError = ::GetLastError();
}
