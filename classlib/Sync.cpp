#include "Sync.h"

#include "Clock.h"

CSyncObject::~CSyncObject()
{
    if (m_hObject) ::CloseHandle(m_hObject);
}

BOOL CSyncObject::Lock(DWORD timeoutMs)
{
    DWORD result = kva::ClockWait(m_hObject, timeoutMs);
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

CEvent::CEvent(BOOL initiallyOwn, BOOL manualReset, LPCSTR name, LPSECURITY_ATTRIBUTES security)
{
    m_hObject = ::CreateEventA(security, manualReset, initiallyOwn, name);
}

CMutex::CMutex(BOOL initiallyOwn, LPCSTR name, LPSECURITY_ATTRIBUTES security)
{
    m_hObject = ::CreateMutexA(security, initiallyOwn, name);
}
