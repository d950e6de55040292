#include "CWinThread.h"

#include <process.h>

#include "CDC.h"
#include "CWnd.h"
#include "Clock.h"
#include "Gdi.h"
#include "ModalLoopBound.h"
#include "RuntimeClass.h"
#include "ThreadState.h"

namespace {

// The CWinThread object of the running thread (the application on the main thread).
thread_local CWinThread* t_currentThread = nullptr;

} // namespace

void KvaSetCurrentThread(CWinThread* thread) { t_currentThread = thread; }

CWinThread* AfxGetThread() { return t_currentThread; }

CWinThread::~CWinThread()
{
    if (m_hThread) ::CloseHandle(m_hThread);
    if (t_currentThread == this) t_currentThread = nullptr;
}

unsigned __stdcall CWinThread::ThreadEntry(void* self)
{
    auto* thread = static_cast<CWinThread*>(self);
    t_currentThread = thread;
    UINT code;
    if (thread->m_pfnThreadProc) {
        code = thread->m_pfnThreadProc(thread->m_pThreadParams);
    } else {
        // A thread object with its own message loop.
        code = thread->InitInstance() ? static_cast<UINT>(thread->Run()) : static_cast<UINT>(thread->ExitInstance());
    }
    t_currentThread = nullptr;
    thread->Delete();
    // The thread's wrappers and socket window go with it (the thread-detach callback would
    // find nothing left to do).
    KvaEndThreadState();
    return code;
}

BOOL CWinThread::CreateThread(DWORD createFlags, UINT stackSize, LPSECURITY_ATTRIBUTES security)
{
    if (m_hThread) return FALSE;
    // Start suspended so that m_hThread and m_nThreadID are set before the thread can run
    // (and possibly delete this object).
    unsigned id = 0;
    uintptr_t handle = ::_beginthreadex(security, stackSize, &CWinThread::ThreadEntry, this, CREATE_SUSPENDED, &id);
    if (!handle) return FALSE;
    m_hThread = reinterpret_cast<HANDLE>(handle);
    m_nThreadID = id;
    if (!(createFlags & CREATE_SUSPENDED)) ::ResumeThread(m_hThread);
    return TRUE;
}

void CWinThread::Delete()
{
    if (m_bAutoDelete) delete this;
}

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority, UINT stackSize, DWORD createFlags,
                           LPSECURITY_ATTRIBUTES security)
{
    if (!proc) return nullptr;
    auto* thread = new CWinThread(proc, param);
    if (!thread->CreateThread(createFlags | CREATE_SUSPENDED, stackSize, security)) {
        delete thread;
        return nullptr;
    }
    thread->SetThreadPriority(priority);
    if (!(createFlags & CREATE_SUSPENDED)) thread->ResumeThread();
    return thread;
}

CWinThread* AfxBeginThread(const CRuntimeClass* threadClass, int priority, UINT stackSize, DWORD createFlags,
                           LPSECURITY_ATTRIBUTES security)
{
    if (!threadClass) return nullptr;
    CCmdTarget* object = threadClass->CreateObject();
    auto* thread = dynamic_cast<CWinThread*>(object);
    if (!thread) {
        delete object;
        return nullptr;
    }
    if (!thread->CreateThread(createFlags | CREATE_SUSPENDED, stackSize, security)) {
        delete thread;
        return nullptr;
    }
    thread->SetThreadPriority(priority);
    if (!(createFlags & CREATE_SUSPENDED)) thread->ResumeThread();
    return thread;
}

void AfxEndThread(UINT exitCode, BOOL deleteObject)
{
    CWinThread* thread = t_currentThread;
    t_currentThread = nullptr;
    if (thread && deleteObject) thread->Delete();
    KvaEndThreadState();
    ::_endthreadex(exitCode);
}

// ---------------------------------------------------------------------------------------
// Message loops

BOOL CWinThread::PreTranslateMessage(MSG* msg) { return KvaWalkPreTranslateTree(msg); }

BOOL CWinThread::OnIdle(LONG count)
{
    if (count == 0) {
        // Wrappers for windows and GDI objects that are gone are no longer needed.
        CWnd::DeleteTempMap();
        CDC::DeleteTempMap();
        KvaDeleteTempGdiObjects();
    }
    return FALSE;
}

int CWinThread::Run()
{
    for (;;) {
        // One idle pass after each message, without asking first whether another waits: that
        // question costs a round trip to the window system on every wake of an idle program.
        // Further passes, for an OnIdle that asks for them, only while the queue stays empty.
        LONG idleCount = 0;
        while (OnIdle(idleCount++) && !::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
        }
        BOOL got = ::GetMessageA(&m_msgCur, nullptr, 0, 0);
        if (got == 0 || got == -1) break; // WM_QUIT, or a broken queue
        if (!PreTranslateMessage(&m_msgCur)) {
            ::TranslateMessage(&m_msgCur);
            ::DispatchMessageA(&m_msgCur);
        }
    }
    return ExitInstance();
}

int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

namespace {

BOOL PreTranslate(MSG* msg)
{
    if (CWinThread* thread = AfxGetThread()) return thread->PreTranslateMessage(msg);
    return KvaWalkPreTranslateTree(msg);
}

} // namespace

BOOL KvaPumpMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return FALSE;
        }
        if (!PreTranslate(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    return TRUE;
}

bool KvaWaitAllPumping(const HANDLE* handles, DWORD count, DWORD stepMs, int attempts)
{
    if (count == 0) return true;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        DWORD result = kva::ClockWaitMultiple(count, handles, TRUE, stepMs);
        if (result < WAIT_OBJECT_0 + count) return true;
        if (result == WAIT_FAILED) return false; // a bad handle: no later try can succeed
        if (!KvaPumpMessages()) return false;
    }
    return false;
}

void KvaRunModalLoop(const volatile bool* done, HWND window)
{
    MSG msg;
    const DWORD start = ::GetTickCount();
    while (!*done) {
        if (window && !::IsWindow(window)) break;
        BOOL got = KvaGetModalMessage(&msg, window, start);
        if (got == -1 || got == kKvaModalOverdue) break;
        if (got == 0) {
            // The program is ending: leave the modal loop and let the outer loop see it.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!PreTranslate(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}
