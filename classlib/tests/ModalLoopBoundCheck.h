#pragma once
// For the tests of the modal-loop bound itself (ModalLoopBound.h): a short bound whose handler
// records what it heard of, and a watchdog behind it. Such a test runs a popup that nothing ends;
// if the loop lost its bound, it would wait for ever, CTest would cut the whole test program at
// its time-out, and every later test of the program would go unrun. The watchdog ends the loop
// instead and fails the test that ran it.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <utility>
#include <vector>

#include "classlib/ModalLoopBound.h"
#include "classlib/tests/TestSupport.h"

// For one scope, a bound of kMs whose handler records the windows it hears of; the test
// programs' own bound (TestSupport.h) comes back at the end of the scope.
class ShortModalLoopBound {
public:
    static constexpr DWORD kMs = 300;

    ShortModalLoopBound()
    {
        Heard().clear();
        KvaSetModalLoopBound(kMs, &Record);
    }
    ~ShortModalLoopBound() { KvaSetModalLoopBound(kModalLoopBoundMs, ReportOverdueModal); }
    ShortModalLoopBound(const ShortModalLoopBound&) = delete;
    ShortModalLoopBound& operator=(const ShortModalLoopBound&) = delete;

    // The windows the handler heard of, in order.
    const std::vector<HWND>& overdueWindows() const { return Heard(); }

private:
    static std::vector<HWND>& Heard()
    {
        static std::vector<HWND> windows;
        return windows;
    }
    static void Record(HWND window, DWORD) { Heard().push_back(window); }
};

// Once kLimitMs have passed, fails the running test and ends this thread's modal loop through
// `endLoop` (what the test's user would do, a Cancel). The limit is far past the short bound, so
// only a loop that lost its bound meets it. Real time, as the bound it stands behind is wall
// time: program time would shrink with a test's clock divisor and could come before the bound.
// A thread timer, so the modal loop's own dispatch runs it; one at a time, on the test's thread.
class ModalLoopWatchdog {
public:
    static constexpr DWORD kLimitMs = 10000;

    explicit ModalLoopWatchdog(std::function<void()> endLoop) : m_endLoop(std::move(endLoop))
    {
        Current() = this;
        m_timer = ::SetTimer(nullptr, 0, kLimitMs, &Fire);
    }
    ~ModalLoopWatchdog()
    {
        if (m_timer) ::KillTimer(nullptr, m_timer);
        Current() = nullptr;
    }
    ModalLoopWatchdog(const ModalLoopWatchdog&) = delete;
    ModalLoopWatchdog& operator=(const ModalLoopWatchdog&) = delete;

    bool armed() const { return m_timer != 0; }

private:
    static ModalLoopWatchdog*& Current()
    {
        static ModalLoopWatchdog* current = nullptr;
        return current;
    }
    static void CALLBACK Fire(HWND, UINT, UINT_PTR timer, DWORD)
    {
        ::KillTimer(nullptr, timer);
        ModalLoopWatchdog* self = Current();
        if (!self || self->m_timer != timer) return;
        self->m_timer = 0;
        ADD_FAILURE() << "the modal loop was still running " << kLimitMs / 1000 << " s on, far past its bound of "
                      << ShortModalLoopBound::kMs << " ms: it has no bound, and the watchdog ended it";
        self->m_endLoop();
    }

    std::function<void()> m_endLoop;
    UINT_PTR m_timer = 0;
};
