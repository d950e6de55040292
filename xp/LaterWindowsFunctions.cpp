// Windows functions newer than Windows XP x64 that the compiler's thread library calls: the XP
// program must not import them, or it would not start there. The library reaches each through
// its import pointer; the program defines that pointer itself (an object of the program link,
// so the import library's entry is never drawn in) and looks the function up at run time,
// with a stand-in where Windows lacks it.
#include <windows.h>

#include <atomic>

namespace {

using TickCount64Fn = ULONGLONG(WINAPI*)();

// GetTickCount widened to 64 bits: the high part counts the wraps seen (every 49.7 days).
ULONGLONG WidenedTickCount()
{
    static std::atomic<ULONGLONG> last{0};
    ULONGLONG before = last.load();
    for (;;) {
        const DWORD low = ::GetTickCount();
        ULONGLONG now = (before & 0xFFFFFFFF00000000ull) | low;
        if (now < before) now += 0x100000000ull; // wrapped since the last reading
        if (last.compare_exchange_weak(before, now)) return now;
    }
}

ULONGLONG WINAPI TickCount64()
{
    static std::atomic<TickCount64Fn> system{nullptr};
    static std::atomic<bool> resolved{false};
    if (!resolved.load()) {
        HMODULE kernel = ::GetModuleHandleA("kernel32.dll");
        FARPROC found = kernel ? ::GetProcAddress(kernel, "GetTickCount64") : nullptr;
        system.store(reinterpret_cast<TickCount64Fn>(reinterpret_cast<void*>(found)));
        resolved.store(true);
    }
    const TickCount64Fn function = system.load();
    return function ? function() : WidenedTickCount();
}

} // namespace

// The import pointer the thread library calls through (its name is the linker's).
extern "C" {
TickCount64Fn __imp_GetTickCount64 = TickCount64;
}
