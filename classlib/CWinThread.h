#pragma once
#include <windows.h>

#include "MessageMap.h"

class CWnd;
struct CRuntimeClass;

typedef UINT (*AFX_THREADPROC)(LPVOID param);

// A thread of the program. Worker threads run a function (AfxBeginThread); the
// application object is the main thread's CWinThread and runs the message loop.
// With m_bAutoDelete (the default) a worker's object deletes itself, closing m_hThread,
// as soon as its function returns: a starter that wants to wait on m_hThread or read the
// exit code afterwards starts the thread suspended, clears m_bAutoDelete, resumes it and
// deletes the object itself.
class CWinThread : public CCmdTarget {
public:
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;
    CWnd* m_pMainWnd = nullptr; // its destruction ends the thread's message loop

    CWinThread() = default;
    CWinThread(AFX_THREADPROC proc, LPVOID param) : m_pfnThreadProc(proc), m_pThreadParams(param) {}
    ~CWinThread() override;
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    operator HANDLE() const { return m_hThread; }

    // Starts the thread (suspended with CREATE_SUSPENDED). FALSE when it could not start.
    BOOL CreateThread(DWORD createFlags = 0, UINT stackSize = 0, LPSECURITY_ATTRIBUTES security = nullptr);
    DWORD ResumeThread() { return ::ResumeThread(m_hThread); }
    DWORD SuspendThread() { return ::SuspendThread(m_hThread); }
    int GetThreadPriority() const { return ::GetThreadPriority(m_hThread); }
    BOOL SetThreadPriority(int priority) { return ::SetThreadPriority(m_hThread, priority); }

    // ---- Message loop (threads with windows) ----
    virtual BOOL InitInstance() { return FALSE; }
    virtual int Run();
    virtual int ExitInstance();
    // Offers a message to the windows it is for (their PreTranslateMessage, which lets a
    // modeless dialog handle its keyboard) before it is dispatched.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Called after each message; return TRUE for more calls while the queue stays empty.
    virtual BOOL OnIdle(LONG count);
    // Deletes the object when m_bAutoDelete is set (after the thread has ended).
    virtual void Delete();

    CWnd* GetMainWnd() const { return m_pMainWnd; }

protected:
    MSG m_msgCur{};

private:
    static unsigned __stdcall ThreadEntry(void* self);

    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;
};

// Creates a worker object and starts `proc(param)` on a new thread. Null on failure.
CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0,
                           DWORD createFlags = 0, LPSECURITY_ATTRIBUTES security = nullptr);
// Creates an object of the run-time class (a CWinThread subclass) and starts its message loop
// on a new thread: InitInstance, then Run. An object that clears m_bAutoDelete in its
// constructor outlives its thread and is deleted by its owner. Null on failure.
CWinThread* AfxBeginThread(const CRuntimeClass* threadClass, int priority = THREAD_PRIORITY_NORMAL,
                           UINT stackSize = 0, DWORD createFlags = 0, LPSECURITY_ATTRIBUTES security = nullptr);
// The CWinThread of the calling thread (the application on the main thread), or null for
// a thread not started through this library.
CWinThread* AfxGetThread();
// Ends the calling worker thread at once (its object is deleted when auto-delete is set).
void AfxEndThread(UINT exitCode, BOOL deleteObject = TRUE);

// Runs one modal message loop until *done becomes true or WM_QUIT arrives (WM_QUIT is
// posted again for the outer loop). Messages go through the thread's PreTranslateMessage.
void KvaRunModalLoop(const volatile bool* done, HWND window);
// Dispatches everything now in the queue (through PreTranslateMessage). FALSE on WM_QUIT,
// which is posted again.
BOOL KvaPumpMessages();
// Waits until all `count` handles are signalled at once, trying `attempts` times for `stepMs`
// of program time each and dispatching what is queued (KvaPumpMessages) between tries, so the
// thread's windows stay alive while it waits. True when the handles were signalled; false when
// the attempts ran out, the wait failed, or WM_QUIT arrived (it is posted again for the outer
// loop, and ends the wait: the program is closing).
bool KvaWaitAllPumping(const HANDLE* handles, DWORD count, DWORD stepMs, int attempts);
