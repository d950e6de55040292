#pragma once
#include <windows.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

class CWnd;
class CDC;
class CGdiObject;
class CAsyncSocket;

// The class library's state of one thread: the temporary wrappers that FromHandle made for
// windows, device contexts and GDI objects, and the hidden window and table of the thread's
// sockets.
//
// It lives on the heap behind a Win32 thread-local slot, not in C++ thread_local objects: the
// MinGW run time frees the storage of thread_local objects at a thread's end in an order of its
// own, and could run such an object's destructor on storage already freed (a crash now and
// then when a worker thread ended). This state is torn down by the library itself, once, at
// every thread's end: by the library's thread start when its thread procedure returns
// (AfxBeginThread, AfxEndThread), and by the module's thread-detach callback for every other
// thread.
//
// This is the home of per-thread state that owns objects. A plain value with nothing to tear
// down (a pointer, a handle the system takes back with the thread, a name buffer) may be a C++
// thread_local beside the code that uses it: no destructor of it runs at a thread's end. Those
// are the creation hook's waiting object (CWnd.cpp), the tool tip control (ToolTipRouting.cpp)
// and the running thread's object (CWinThread.cpp).
typedef CGdiObject* (*KvaGdiWrapperMaker)();

struct KvaThreadState {
    std::unordered_map<HWND, std::unique_ptr<CWnd>> tempWindows;
    size_t tempWindowsAtSweep = 0; // how many there were after the last sweep of gone windows
    unsigned idlePassesSinceSweep = 0;
    std::unordered_map<HDC, std::unique_ptr<CDC>> tempDCs;
    std::map<std::pair<HGDIOBJ, KvaGdiWrapperMaker>, std::unique_ptr<CGdiObject>> tempGdiObjects;
    HWND socketWindow = nullptr; // the hidden window that socket events come to
    std::map<UINT_PTR, CAsyncSocket*> sockets; // the thread's open sockets, by handle (not owned)
};

// The calling thread's state, made on first use.
KvaThreadState& KvaThisThreadState();

// Tears the calling thread's state down (nothing when it has none); a later use makes a new
// one. `threadEnding`: called from the thread-detach callback, where no window function may be
// called (the system destroys the ending thread's windows itself).
void KvaEndThreadState(bool threadEnding = false);
