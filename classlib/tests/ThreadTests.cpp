#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "classlib/ClassLib.h"
#include "classlib/ThreadState.h"

// ThreadState.cpp's count of the threads whose state was made and not yet torn down; the
// program never asks, so the library's header does not offer it.
long KvaLiveThreadStates();

namespace {

struct WorkerData {
    CEvent* done;
    CWinThread* seenSelf = nullptr;
    UINT result = 0;
};

UINT SettingWorker(LPVOID param)
{
    auto* data = static_cast<WorkerData*>(param);
    data->seenSelf = AfxGetThread();
    data->done->SetEvent();
    return data->result;
}

const DWORD kGuardMs = 10000; // only keeps a broken test from hanging

TEST(ThreadTest, WorkerSetsEventAndCanBeWaitedForWithoutAutoDelete)
{
    CEvent done(EventReset::Manual, EventState::Unset);
    WorkerData data{&done};
    data.result = 321;
    CWinThread* thread = AfxBeginThread(&SettingWorker, &data, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, thread);
    ASSERT_NE(nullptr, thread->m_hThread);
    EXPECT_NE(0u, thread->m_nThreadID);
    thread->m_bAutoDelete = FALSE;
    EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(done, 0)); // still suspended
    thread->ResumeThread();
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(*thread, kGuardMs));
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(done, 0));
    DWORD code = 0;
    EXPECT_TRUE(::GetExitCodeThread(thread->m_hThread, &code));
    EXPECT_EQ(321u, code);
    EXPECT_EQ(thread, data.seenSelf);
    delete thread;
}

// A thread object that reports its own deletion.
class ProbeThread : public CWinThread {
public:
    ProbeThread(AFX_THREADPROC proc, LPVOID param, HANDLE deleted) : CWinThread(proc, param), m_deleted(deleted) {}
    ~ProbeThread() override { ::SetEvent(m_deleted); }

private:
    HANDLE m_deleted;
};

TEST(ThreadTest, AutoDeleteObjectGoesAwayWhenTheWorkerEnds)
{
    CEvent done(EventReset::Manual, EventState::Unset);
    CEvent deleted(EventReset::Manual, EventState::Unset);
    WorkerData data{&done};
    auto* thread = new ProbeThread(&SettingWorker, &data, deleted);
    ASSERT_TRUE(thread->CreateThread());
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(deleted, kGuardMs));
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(done, 0));
}

TEST(ThreadTest, BeginThreadWithoutAFunctionFails) { EXPECT_EQ(nullptr, AfxBeginThread(nullptr, nullptr)); }

// ---- The library's per-thread state at threads' ends ----

// What a worker does with temporary wrappers before it ends without the idle clean-up: wraps
// a window without an object (the test's, made on another thread) and the desktop, a device
// context of its own, stock GDI objects and what a selection hands back, then drops the
// context. Answers 1 when the window's wrapper held its handle.
HWND g_wrappedWindow = nullptr;

UINT UseTemporaryWrappers(LPVOID)
{
    CWnd* wrapped = CWnd::FromHandle(g_wrappedWindow);
    CWnd::FromHandle(::GetDesktopWindow());
    HDC memory = ::CreateCompatibleDC(nullptr);
    CDC* dc = CDC::FromHandle(memory);
    CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
    CPen::FromHandle(static_cast<HPEN>(::GetStockObject(BLACK_PEN)));
    CFont* font = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    CFont* previous = dc->SelectObject(font);
    if (previous) dc->SelectObject(previous);
    ::DeleteDC(memory);
    return wrapped && wrapped->m_hWnd == g_wrappedWindow ? 1 : 0;
}

DWORD WINAPI PlainWorker(LPVOID param) { return UseTemporaryWrappers(param); }

enum class ThreadStart { ClassLibrary, Plain };

// Starts `count` workers of one kind, at most `together` at a time, and waits for each to end;
// the number of them that saw their own window's wrapper.
int RunWrapperWorkers(ThreadStart start, int count, int together)
{
    int made = 0;
    for (int first = 0; first < count; first += together) {
        std::vector<HANDLE> running;
        for (int k = first; k < count && k < first + together; ++k) {
            HANDLE handle = nullptr;
            if (start == ThreadStart::ClassLibrary) {
                CWinThread* thread =
                    AfxBeginThread(&UseTemporaryWrappers, nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
                if (!thread) continue;
                thread->m_bAutoDelete = FALSE;
                ::DuplicateHandle(::GetCurrentProcess(), thread->m_hThread, ::GetCurrentProcess(), &handle, 0, FALSE,
                                  DUPLICATE_SAME_ACCESS);
                thread->m_bAutoDelete = TRUE;
                thread->ResumeThread();
            } else {
                handle = ::CreateThread(nullptr, 0, &PlainWorker, nullptr, 0, nullptr);
            }
            if (handle) running.push_back(handle);
        }
        for (HANDLE handle : running) {
            if (::WaitForSingleObject(handle, kGuardMs) == WAIT_OBJECT_0) {
                DWORD code = 0;
                if (::GetExitCodeThread(handle, &code) && code == 1) ++made;
            }
            ::CloseHandle(handle);
        }
    }
    return made;
}

TEST(ThreadStateTest, TwoHundredWorkersEndWithTheirTemporaryWrappersAndLeaveNoStateBehind)
{
    HWND window = ::CreateWindowExA(0, "STATIC", "wrapped", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    g_wrappedWindow = window;
    // The test thread's own state stays; every worker's goes with it.
    KvaThisThreadState();
    const long before = KvaLiveThreadStates();
    for (ThreadStart start : {ThreadStart::ClassLibrary, ThreadStart::Plain}) {
        SCOPED_TRACE(start == ThreadStart::ClassLibrary ? "library's thread start" : "plain threads");
        EXPECT_EQ(100, RunWrapperWorkers(start, 100, 20));
        EXPECT_EQ(before, KvaLiveThreadStates());
    }
    ::DestroyWindow(window);
}

TEST(ThreadStateTest, AThreadsStateIsItsOwnAndStartsAfreshAfterItsEnd)
{
    CWnd* desktop = CWnd::FromHandle(::GetDesktopWindow());
    KvaThreadState* mine = &KvaThisThreadState();
    KvaThreadState* seen = nullptr;
    std::thread other([&] {
        seen = &KvaThisThreadState();
        EXPECT_NE(desktop, CWnd::FromHandle(::GetDesktopWindow())) << "each thread wraps for itself";
    });
    other.join();
    EXPECT_NE(mine, seen);
    EXPECT_EQ(desktop, CWnd::FromHandle(::GetDesktopWindow())) << "the other thread's end left this one's alone";
    KvaEndThreadState();
    EXPECT_TRUE(KvaThisThreadState().tempWindows.empty()) << "a fresh, empty state after an end";
}

TEST(EventTest, ResetKindsAndInitialState)
{
    struct Case {
        EventReset reset;
        EventState initial;
        DWORD firstWait;
        DWORD secondWait;
    };
    const Case cases[] = {
        {EventReset::Manual, EventState::Unset, WAIT_TIMEOUT, WAIT_TIMEOUT},
        {EventReset::Manual, EventState::Set, WAIT_OBJECT_0, WAIT_OBJECT_0}, // manual reset stays signalled
        {EventReset::Auto, EventState::Set, WAIT_OBJECT_0, WAIT_TIMEOUT}, // auto reset: one waiter takes it
        {EventReset::Auto, EventState::Unset, WAIT_TIMEOUT, WAIT_TIMEOUT},
    };
    for (const Case& c : cases) {
        CEvent event(c.reset, c.initial);
        ASSERT_NE(nullptr, static_cast<HANDLE>(event));
        EXPECT_EQ(c.firstWait, ::WaitForSingleObject(event, 0));
        EXPECT_EQ(c.secondWait, ::WaitForSingleObject(event, 0));
    }
    CEvent manual(EventReset::Manual, EventState::Unset);
    manual.SetEvent();
    EXPECT_TRUE(manual.Lock(0));
    manual.ResetEvent();
    EXPECT_FALSE(manual.Lock(0));
}

TEST(EventTest, NamedEventsShareTheirState)
{
    CEvent first(EventReset::Manual, EventState::Unset, "KvaClasslibTestEvent");
    CEvent second(EventReset::Manual, EventState::Unset, "KvaClasslibTestEvent");
    first.SetEvent();
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(second, 0));
}

TEST(EventTest, HandleIsClosedWithTheObject)
{
    HANDLE raw;
    {
        CEvent event(EventReset::Auto, EventState::Unset);
        raw = event;
    }
    DWORD flags = 0;
    ::SetLastError(0);
    EXPECT_FALSE(::GetHandleInformation(raw, &flags));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), ::GetLastError());
}

// A name of this test run, so that no object left from elsewhere can already hold it.
std::string RunUniqueName(const char* what)
{
    return std::string("KvaClasslibTest.") + what + "." + std::to_string(::GetCurrentProcessId());
}

TEST(SyncCreationTest, ASecondObjectOfTheSameNameReportsThatItExisted)
{
    struct Case {
        const char* kind;
        std::unique_ptr<CSyncObject> (*make)(const char* name);
    };
    const Case cases[] = {
        {"event",
         [](const char* name) -> std::unique_ptr<CSyncObject> {
             return std::make_unique<CEvent>(EventReset::Manual, EventState::Unset, name);
         }},
        {"mutex",
         [](const char* name) -> std::unique_ptr<CSyncObject> { return std::make_unique<CMutex>(FALSE, name); }},
    };
    for (const Case& c : cases) {
        const std::string name = RunUniqueName(c.kind);
        ::SetLastError(ERROR_ALREADY_EXISTS); // left over from an earlier call: must not show
        std::unique_ptr<CSyncObject> first = c.make(name.c_str());
        ASSERT_NE(nullptr, first->m_hObject) << c.kind;
        EXPECT_EQ(0u, first->GetCreationError()) << c.kind;

        std::unique_ptr<CSyncObject> second = c.make(name.c_str());
        ASSERT_NE(nullptr, second->m_hObject) << c.kind;
        EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), second->GetCreationError()) << c.kind;

        std::unique_ptr<CSyncObject> unnamed = c.make(nullptr);
        EXPECT_EQ(0u, unnamed->GetCreationError()) << c.kind;
    }
}

TEST(SyncCreationTest, ANameHeldByAnotherKindOfObjectFailsWithItsError)
{
    const std::string name = RunUniqueName("kinds");
    CEvent event(EventReset::Manual, EventState::Unset, name.c_str());
    ASSERT_NE(nullptr, event.m_hObject);
    CMutex mutex(FALSE, name.c_str());
    EXPECT_EQ(nullptr, mutex.m_hObject);
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), mutex.GetCreationError());
}

TEST(LockTest, SingleLockReleasesAMutexOnScopeExit)
{
    CMutex mutex;
    {
        CSingleLock lock(&mutex, TRUE);
        EXPECT_TRUE(lock.IsLocked());
    }
    // Another thread can take it now.
    struct Probe {
        static DWORD WINAPI Run(LPVOID m)
        {
            return ::WaitForSingleObject(static_cast<HANDLE>(m), 0) == WAIT_OBJECT_0 ? 1 : 0;
        }
    };
    HANDLE thread = ::CreateThread(nullptr, 0, &Probe::Run, static_cast<HANDLE>(mutex), 0, nullptr);
    ASSERT_NE(nullptr, thread);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(thread, kGuardMs));
    DWORD code = 0;
    ::GetExitCodeThread(thread, &code);
    EXPECT_EQ(1u, code);
    ::CloseHandle(thread);
}

// The pumping wait: three manual events, program time sped up so that a step of the wait is
// a real millisecond.
const UINT WM_KICK = WM_USER + 40;

// Sets an event from its PreTranslateMessage: only a pump that offers messages there sees it.
class KickedWindow : public CWnd {
public:
    HANDLE toSet = nullptr;
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message != WM_KICK) return FALSE;
        ::SetEvent(toSet);
        return TRUE;
    }
};

class PumpingWaitTest : public ::testing::Test {
protected:
    void SetUp() override { kva::SetClockDivisor(1000); }
    void TearDown() override
    {
        kva::SetClockDivisor(1);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {} // also takes a WM_QUIT left over
    }
    static constexpr DWORD kStepMs = 10000; // program time: 10 real ms at the divisor above
    CEvent events[3] = {{EventReset::Manual, EventState::Unset},
                        {EventReset::Manual, EventState::Unset},
                        {EventReset::Manual, EventState::Unset}};
    HANDLE handles[3] = {events[0], events[1], events[2]};
};

TEST_F(PumpingWaitTest, TrueOnlyWhenTheWholeSetIsSignalled)
{
    struct Case {
        int signalled;
        bool expected;
    };
    const Case cases[] = {{3, true}, {2, false}, {0, false}};
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) {
            if (i < c.signalled)
                events[i].SetEvent();
            else
                events[i].ResetEvent();
        }
        EXPECT_EQ(c.expected, KvaWaitAllPumping(handles, 3, kStepMs, 3)) << c.signalled;
    }
}

TEST_F(PumpingWaitTest, MessagesRunThroughPreTranslateMessageWhileWaiting)
{
    KickedWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "kicked", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    window.toSet = events[2];
    events[0].SetEvent();
    events[1].SetEvent();
    window.PostMessage(WM_KICK);
    EXPECT_TRUE(KvaWaitAllPumping(handles, 3, kStepMs, 100));
}

TEST_F(PumpingWaitTest, QuitEndsTheWaitAndStaysQueued)
{
    KickedWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "kicked", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    window.toSet = events[2];
    events[0].SetEvent();
    events[1].SetEvent();
    // The kick would complete the set at the next try: only a wait that ends on WM_QUIT fails.
    window.PostMessage(WM_KICK);
    ::PostQuitMessage(17);
    EXPECT_FALSE(KvaWaitAllPumping(handles, 3, kStepMs, 100));
    MSG msg = {};
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_QUIT), msg.message);
    EXPECT_EQ(17u, msg.wParam);
}

} // namespace

namespace {

// A message loop that records the idle passes and the messages it was handed.
class IdleRecorder : public CWinThread {
public:
    std::vector<LONG> idleCalls;
    std::vector<UINT> handled;
    BOOL OnIdle(LONG count) override
    {
        idleCalls.push_back(count);
        if (count == 2) ::PostQuitMessage(7);
        return count < 2;
    }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        handled.push_back(msg->message);
        return TRUE;
    }
};

} // namespace

// One idle pass after each message, waiting messages or not; more passes only while the queue
// stays empty and OnIdle asks for them; WM_QUIT ends the loop with its code.
TEST(ThreadTest, TheMessageLoopRunsAnIdlePassAfterEachMessageAndMoreOnlyWhileNothingWaits)
{
    IdleRecorder loop;
    loop.idleCalls = {-1}; // sentinel
    loop.idleCalls.clear();
    ASSERT_TRUE(::PostThreadMessageA(::GetCurrentThreadId(), WM_APP + 1, 0, 0));
    ASSERT_TRUE(::PostThreadMessageA(::GetCurrentThreadId(), WM_APP + 2, 0, 0));
    EXPECT_EQ(7, loop.Run());
    EXPECT_EQ((std::vector<UINT>{WM_APP + 1, WM_APP + 2}), loop.handled);
    EXPECT_EQ((std::vector<LONG>{0, 0, 0, 1, 2}), loop.idleCalls);
}
