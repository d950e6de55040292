#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "classlib/CWinThread.h"
#include "classlib/CWnd.h"
#include "classlib/MessageBox.h"
#include "classlib/ModalLoopBound.h"
#include "classlib/ResourceBitmap.h"
#include "classlib/Trace.h"

// The one set of test helpers for the program's test programs: message pumps, a host window,
// held keys and the common controls.

// A modal dialog or property sheet that a test drives and then fails to end (an assertion left
// the test's "user" before its last click, a fault keeps the popup open) fails the test and
// ends, instead of waiting until CTest's time-out cuts the whole program. Far beyond what any
// test's popup needs in real time; a safety net, not a measure.
constexpr DWORD kModalLoopBoundMs = 60000;
inline void ReportOverdueModal(HWND window, DWORD ranMs)
{
    char title[256] = {}, windowClass[64] = {};
    ::GetWindowTextA(window, title, sizeof title);
    ::GetClassNameA(window, windowClass, sizeof windowClass);
    ADD_FAILURE() << "the modal window \"" << title << "\" (" << windowClass << ") was still open after "
                  << ranMs / 1000 << " s: nothing the test did ended it, so it was ended here";
}
// Set once per test program, before its first test.
inline const bool g_modalLoopsBounded = (KvaSetModalLoopBound(kModalLoopBoundMs, ReportOverdueModal), true);

// Which queued messages a pump takes.
enum class PumpTimers { Include, Skip };

// Dispatches what is queued for this thread now, through the library's PreTranslateMessage
// walk. With PumpTimers::Skip timer ticks stay queued (a test that drives a timer itself).
inline void PumpMessages(PumpTimers timers = PumpTimers::Include)
{
    if (timers == PumpTimers::Include) {
        KvaPumpMessages();
        return;
    }
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, WM_TIMER - 1, PM_REMOVE) ||
           ::PeekMessageA(&msg, nullptr, WM_TIMER + 1, 0xFFFFFFFF, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Pumps until `done` holds or the guard time runs out; the guard only keeps a broken test
// from hanging the run. False when it ran out.
inline bool PumpUntil(const std::function<bool()>& done, DWORD guardMs = 10000, PumpTimers timers = PumpTimers::Include)
{
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > guardMs) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        PumpMessages(timers);
    }
    return true;
}

// Moves the display's pointer and waits until the window system keeps it there: the report of an
// earlier move can be handled later and put it back, and a mouse message posted meanwhile would
// carry the old place. It counts as there once two looks with the queue pumped between them
// find it. False when it does not settle within the guard time.
inline bool MovePointerTo(POINT screen)
{
    int looksThere = 0;
    return PumpUntil(
        [&] {
            POINT now = {};
            if (::GetCursorPos(&now) && now.x == screen.x && now.y == screen.y) return ++looksThere >= 2;
            looksThere = 0;
            ::SetCursorPos(screen.x, screen.y);
            return false;
        },
        5000);
}

inline void EnsureCommonControls()
{
    static bool done = false;
    if (!done) {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_INTERNET_CLASSES};
        ::InitCommonControlsEx(&controls);
        done = true;
    }
}

// Holds keys down in this thread's keyboard state (what GetKeyState reports) for a scope.
class HeldKeys {
public:
    explicit HeldKeys(std::initializer_list<int> keys)
    {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        std::memcpy(state, m_saved, sizeof state);
        for (int key : keys) state[key] |= 0x80;
        ::SetKeyboardState(state);
    }
    ~HeldKeys() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256];
};

// A plain top-level window to host child windows under test.
class HostWindow : public CWnd {
public:
    explicit HostWindow(int width = 640, int height = 480)
    {
        CreateEx(0, nullptr, "test host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 50, 50, width, height, nullptr,
                 nullptr);
    }
};

// The window's own visible flag (its ancestors may be hidden: the frame always is).
// The bitmap's pixels as 32-bit top-down rows, read back through the screen's device context
// (each starts as a sentinel; empty for no bitmap); its shape in *shape when given.
inline std::vector<DWORD> BitmapPixels(HBITMAP bitmap, BITMAP* shape = nullptr)
{
    std::vector<DWORD> pixels;
    BITMAP own = {};
    BITMAP& found = shape ? *shape : own;
    if (!bitmap || !::GetObjectA(bitmap, sizeof found, &found)) return pixels;
    BITMAPINFO info = KvaTopDown32BitInfo(found.bmWidth, found.bmHeight);
    pixels.assign(static_cast<size_t>(found.bmWidth) * found.bmHeight, 0xDEADBEEF);
    HDC screen = ::GetDC(nullptr);
    ::GetDIBits(screen, bitmap, 0, found.bmHeight, pixels.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

inline bool HasVisibleStyle(HWND window) { return window && (::GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }
inline bool HasVisibleStyle(const CWnd* window) { return window && HasVisibleStyle(window->m_hWnd); }

// Collects what the class library traces (KvaTrace) while alive, instead of sending it to the
// debugger. One at a time, on the test's thread.
class CapturedTrace {
public:
    CapturedTrace()
    {
        Lines().clear();
        m_previous = KvaSetTraceHook(&Collect);
    }
    ~CapturedTrace() { KvaSetTraceHook(m_previous); }
    CapturedTrace(const CapturedTrace&) = delete;
    CapturedTrace& operator=(const CapturedTrace&) = delete;

    const std::vector<std::string>& lines() const { return Lines(); }
    // True when some traced line holds `part`.
    bool Contains(const std::string& part) const
    {
        for (const std::string& line : Lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

private:
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Collect(const char* line) { Lines().push_back(line); }

    KvaTraceHook m_previous = nullptr;
};

// Message boxes answered through the library's hook (KvaSetMessageBoxHook(RecordMessageBox)):
// what they would have shown, answered with RecordedBoxAnswer().
struct RecordedBox {
    std::string text, caption;
};
inline std::vector<RecordedBox>& RecordedBoxes()
{
    static std::vector<RecordedBox> boxes;
    return boxes;
}
inline int& RecordedBoxAnswer()
{
    static int answer = IDOK;
    return answer;
}
inline int RecordMessageBox(HWND, const char* text, const char* caption, UINT)
{
    RecordedBoxes().push_back({text ? text : "", caption ? caption : ""});
    return RecordedBoxAnswer();
}
