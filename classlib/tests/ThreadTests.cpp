#include <gtest/gtest.h>

#include "classlib/ClassLib.h"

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

const DWORD kGuardMs = 10000;   // only keeps a broken test from hanging

TEST(ThreadTest, WorkerSetsEventAndCanBeWaitedForWithoutAutoDelete)
{
    CEvent done(FALSE, TRUE);
    WorkerData data{&done};
    data.result = 321;
    CWinThread* thread = AfxBeginThread(&SettingWorker, &data, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, thread);
    ASSERT_NE(nullptr, thread->m_hThread);
    EXPECT_NE(0u, thread->m_nThreadID);
    thread->m_bAutoDelete = FALSE;
    EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(done, 0));   // still suspended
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
    CEvent done(FALSE, TRUE);
    CEvent deleted(FALSE, TRUE);
    WorkerData data{&done};
    auto* thread = new ProbeThread(&SettingWorker, &data, deleted);
    ASSERT_TRUE(thread->CreateThread());
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(deleted, kGuardMs));
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(done, 0));
}

TEST(ThreadTest, BeginThreadWithoutAFunctionFails)
{
    EXPECT_EQ(nullptr, AfxBeginThread(nullptr, nullptr));
}

TEST(EventTest, ResetKindsAndInitialState)
{
    struct Case { BOOL initial; BOOL manual; DWORD firstWait; DWORD secondWait; };
    const Case cases[] = {
        {FALSE, TRUE, WAIT_TIMEOUT, WAIT_TIMEOUT},
        {TRUE, TRUE, WAIT_OBJECT_0, WAIT_OBJECT_0},     // manual reset stays signalled
        {TRUE, FALSE, WAIT_OBJECT_0, WAIT_TIMEOUT},     // auto reset: one waiter takes it
    };
    for (const Case& c : cases) {
        CEvent event(c.initial, c.manual);
        ASSERT_NE(nullptr, static_cast<HANDLE>(event));
        EXPECT_EQ(c.firstWait, ::WaitForSingleObject(event, 0));
        EXPECT_EQ(c.secondWait, ::WaitForSingleObject(event, 0));
    }
    CEvent manual(FALSE, TRUE);
    manual.SetEvent();
    EXPECT_TRUE(manual.Lock(0));
    manual.ResetEvent();
    EXPECT_FALSE(manual.Lock(0));
}

TEST(EventTest, NamedEventsShareTheirState)
{
    CEvent first(FALSE, TRUE, "KvaClasslibTestEvent");
    CEvent second(FALSE, TRUE, "KvaClasslibTestEvent");
    first.SetEvent();
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(second, 0));
}

TEST(EventTest, HandleIsClosedWithTheObject)
{
    HANDLE raw;
    {
        CEvent event;
        raw = event;
    }
    DWORD flags = 0;
    ::SetLastError(0);
    EXPECT_FALSE(::GetHandleInformation(raw, &flags));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), ::GetLastError());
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
        static DWORD WINAPI Run(LPVOID m) { return ::WaitForSingleObject(static_cast<HANDLE>(m), 0) == WAIT_OBJECT_0 ? 1 : 0; }
    };
    HANDLE thread = ::CreateThread(nullptr, 0, &Probe::Run, static_cast<HANDLE>(mutex), 0, nullptr);
    ASSERT_NE(nullptr, thread);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(thread, kGuardMs));
    DWORD code = 0;
    ::GetExitCodeThread(thread, &code);
    EXPECT_EQ(1u, code);
    ::CloseHandle(thread);
}

} // namespace
