/*
 * Polls the queue and sleeps at most the time left, so queued messages go before the bound check.
 */
#include "ModalLoopBound.h"

#include <atomic>

namespace {

std::atomic<DWORD> g_boundMs{0};
std::atomic<KvaModalOverdueHandler> g_overdueHandler{nullptr};

} // namespace

void KvaSetModalLoopBound(DWORD ms, KvaModalOverdueHandler handler)
{
    // Stored before the bound, so a loop that sees the new bound finds its handler.
    g_overdueHandler.store(handler);
    g_boundMs.store(ms);
}

BOOL KvaGetModalMessage(MSG* msg, HWND window, DWORD startTick)
{
    const DWORD bound = g_boundMs.load();
    if (bound == 0) return ::GetMessageA(msg, nullptr, 0, 0);
    for (;;) {
        if (::PeekMessageA(msg, nullptr, 0, 0, PM_REMOVE)) return msg->message == WM_QUIT ? FALSE : TRUE;
        // Unsigned subtraction survives the tick count's wrap: 0x10 - 0xFFFFFFF0 gives 32.
        const DWORD ran = ::GetTickCount() - startTick;
        if (ran >= bound) {
            if (KvaModalOverdueHandler handler = g_overdueHandler.load()) handler(window, ran);
            return kKvaModalOverdue;
        }
        ::MsgWaitForMultipleObjectsEx(0, nullptr, bound - ran, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}
