#include "CWnd.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <unordered_map>

#include "CDC.h"
#include "CDataExchange.h"
#include "CWinApp.h"
#include "Clock.h"
#include "Gdi.h"
#include "MessageBox.h"
#include "Sync.h"
#include "ThreadState.h"
#include "Trace.h"

namespace {

// Something kept per window of this process, in the process rather than in a window property:
// reading or setting a property is a request to the window server on Wine, and every window's
// creation and many of its messages look these up.
template <typename Value>
class WindowTable {
public:
    Value Find(HWND hwnd)
    {
        CSingleLock guard(&m_lock, TRUE);
        const auto it = m_values.find(hwnd);
        return it == m_values.end() ? Value() : it->second;
    }
    void Set(HWND hwnd, Value value)
    {
        CSingleLock guard(&m_lock, TRUE);
        m_values[hwnd] = value;
    }
    void Remove(HWND hwnd)
    {
        CSingleLock guard(&m_lock, TRUE);
        m_values.erase(hwnd);
    }
    // Forgets the window's value when it is still `value`.
    void RemoveIf(HWND hwnd, Value value)
    {
        CSingleLock guard(&m_lock, TRUE);
        const auto it = m_values.find(hwnd);
        if (it != m_values.end() && it->second == value) m_values.erase(it);
    }

private:
    CCriticalSection m_lock; // not a slim lock: the XP edition runs where those do not exist
    std::unordered_map<HWND, Value> m_values;
};

// The permanent objects of this process's windows. A window of another process is never in it.
WindowTable<CWnd*>& Permanents()
{
    // Never destroyed: global window objects detach themselves during the static destruction.
    static auto* objects = new WindowTable<CWnd*>;
    return *objects;
}

// The procedure each window had before it was routed through KvaWndProc. An entry outlives
// the object when another procedure was put on top of ours and still calls KvaWndProc: such a
// window's messages then go on to that procedure; it goes with the window's WM_NCDESTROY.
WindowTable<WNDPROC>& Originals()
{
    static auto* procs = new WindowTable<WNDPROC>; // never destroyed, like the objects
    return *procs;
}

WNDPROC OriginalProcOf(HWND hwnd) { return Originals().Find(hwnd); }

// Routes a window through KvaWndProc; returns the procedure to forward to. A window that is
// still in our chain (an earlier object could not take KvaWndProc back out) keeps its place:
// subclassing it again would make KvaWndProc its own original procedure.
WNDPROC RouteThroughLibrary(HWND hwnd)
{
    if (WNDPROC original = OriginalProcOf(hwnd)) return original;
    auto original =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KvaWndProc)));
    if (original) Originals().Set(hwnd, original);
    return original;
}

// Wrappers that FromHandle made for windows without an object, per thread.
std::unordered_map<HWND, std::unique_ptr<CWnd>>& TempWindows() { return KvaThisThreadState().tempWindows; }

bool IsImeWindow(HWND hwnd)
{
    char name[32] = {};
    ::GetClassNameA(hwnd, name, sizeof name);
    return lstrcmpiA(name, "IME") == 0 || lstrcmpiA(name, "MSCTFIME UI") == 0;
}

} // namespace

// Binds a window to its object from the very first message: while Create/CreateEx or a
// dialog creation waits for its window, a thread-local CBT hook subclasses the first window
// that gets created (skipping input-method helper windows) and attaches the waiting object.
// This works for our own window classes, system controls and dialog boxes alike, and lets
// WM_NCCREATE/WM_CREATE reach the object. The hook is in place only while an object waits:
// every window created under a hook costs the system a pass through the hook chain, and a
// dialog's own controls (and the pages its initialisation makes) would otherwise all pay it.
struct KvaWindowHooks {
    struct State {
        CWnd* pending = nullptr;
        HHOOK hook = nullptr;
    };
    static State& Get()
    {
        thread_local State state;
        return state;
    }

    // The hook is there exactly while an object waits for its window.
    static void Follow(State& s)
    {
        if (s.pending && !s.hook) {
            s.hook = ::SetWindowsHookExA(WH_CBT, &KvaWindowHooks::CbtProc, nullptr, ::GetCurrentThreadId());
        } else if (!s.pending && s.hook) {
            ::UnhookWindowsHookEx(s.hook);
            s.hook = nullptr;
        }
    }

    static LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam)
    {
        State& s = Get();
        if (code == HCBT_CREATEWND && s.pending) {
            HWND hwnd = reinterpret_cast<HWND>(wParam);
            if (!IsImeWindow(hwnd)) {
                CWnd* wnd = s.pending;
                s.pending = nullptr;
                wnd->AttachPermanent(hwnd, nullptr);
                wnd->m_pfnSuper = RouteThroughLibrary(hwnd);
            }
        }
        const LRESULT result = ::CallNextHookEx(s.hook, code, wParam, lParam);
        Follow(s);
        return result;
    }
};

KvaCreationScope::KvaCreationScope(CWnd* wnd)
{
    KvaWindowHooks::State& s = KvaWindowHooks::Get();
    m_previous = s.pending;
    s.pending = wnd;
    KvaWindowHooks::Follow(s);
}

KvaCreationScope::~KvaCreationScope()
{
    KvaWindowHooks::State& s = KvaWindowHooks::Get();
    s.pending = m_previous;
    KvaWindowHooks::Follow(s);
}

// ---------------------------------------------------------------------------------------
// Binding objects and windows

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::~CWnd()
{
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        HWND hwnd = m_hWnd;
        bool destroy = m_createdHere;
        // Detach first: the dying object must not see the messages of the destruction.
        DetachPermanent();
        if (destroy && ::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    }
}

void CWnd::AttachPermanent(HWND hwnd, WNDPROC super)
{
    m_hWnd = hwnd;
    // A window still in our chain from an earlier object dispatches to this one at once.
    m_pfnSuper = super ? super : OriginalProcOf(hwnd);
    Permanents().Set(hwnd, this);
    TempWindows().erase(hwnd);
}

void CWnd::DetachPermanent()
{
    if (!m_hWnd) return;
    Permanents().RemoveIf(m_hWnd, this);
    if (m_pfnSuper && ::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&KvaWndProc)) {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        Originals().Remove(m_hWnd);
    }
    // Otherwise another procedure sits on top of ours and keeps calling KvaWndProc, which
    // goes on forwarding to the original procedure (its entry stays).
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
    m_createdHere = false;
    m_currentMsg = nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    if (!hwnd) return nullptr;
    // Only this process's windows are in the map: a window of another program of ours (found
    // by a shared title) is never taken for one of this process.
    return Permanents().Find(hwnd);
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (!hwnd) return nullptr;
    if (CWnd* permanent = FromHandlePermanent(hwnd)) return permanent;
    auto& temps = TempWindows();
    auto it = temps.find(hwnd);
    if (it == temps.end()) it = temps.emplace(hwnd, std::make_unique<CWnd>(hwnd)).first;
    return it->second.get();
}

void CWnd::DeleteTempMap()
{
    // Asking whether each wrapped window still exists costs a call into the window system per
    // wrapper, and this runs after every message. A wrapper of a window that is gone holds only
    // memory (a new window that gets its handle is served as well by it as by a fresh one, and
    // a window that becomes an object's own leaves the map), so the sweep runs when wrappers
    // came since the last one, else on every kTempSweepEvery-th pass.
    KvaThreadState& state = KvaThisThreadState();
    auto& temps = state.tempWindows;
    if (temps.size() == state.tempWindowsAtSweep && ++state.idlePassesSinceSweep < kTempSweepEvery) return;
    for (auto it = temps.begin(); it != temps.end();) {
        if (::IsWindow(it->first))
            ++it;
        else
            it = temps.erase(it);
    }
    state.tempWindowsAtSweep = temps.size();
    state.idlePassesSinceSweep = 0;
}

size_t CWnd::TempWindowCount() { return TempWindows().size(); }

BOOL CWnd::Attach(HWND hwnd)
{
    if (!hwnd || m_hWnd || FromHandlePermanent(hwnd)) return FALSE;
    AttachPermanent(hwnd, nullptr);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    DetachPermanent();
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!hwnd || m_hWnd || !::IsWindow(hwnd) || FromHandlePermanent(hwnd)) return FALSE;
    AttachPermanent(hwnd, nullptr);
    PreSubclassWindow();
    m_pfnSuper = RouteThroughLibrary(hwnd);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    HWND item = parent ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
    return item ? SubclassWindow(item) : FALSE;
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

// ---------------------------------------------------------------------------------------
// Creation

const char* CWnd::RegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    // One class per distinct look; the name encodes it, so registering twice is harmless.
    thread_local char name[96];
    std::snprintf(name, sizeof name, "KvaWnd:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
                  static_cast<void*>(background), static_cast<void*>(icon));
    WNDCLASSA existing;
    if (!::GetClassInfoA(KvaThisModule(), name, &existing)) {
        WNDCLASSA wc = {};
        wc.style = classStyle;
        wc.lpfnWndProc = ::DefWindowProcA; // each window is subclassed to KvaWndProc
        wc.hInstance = KvaThisModule();
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.hIcon = icon;
        wc.lpszClassName = name;
        ::RegisterClassA(&wc);
    }
    return name;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param)
{
    if (m_hWnd) return FALSE;
    if (!className)
        className =
            RegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    HWND hwnd;
    {
        KvaCreationScope scope(this);
        hwnd = ::CreateWindowExA(exStyle, className, windowName, style, x, y, width, height, parent, idOrMenu,
                                 KvaThisModule(), param);
    }
    if (!hwnd || hwnd != m_hWnd) {
        // Creation failed (OnCreate gave -1, bad class): nothing stays bound.
        if (m_hWnd && !::IsWindow(m_hWnd)) DetachPermanent();
        return FALSE;
    }
    m_createdHere = true;
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param)
{
    // A child's menu argument is its control id.
    HMENU menu = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr;
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, HwndOf(parent), menu, param);
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  LPVOID param)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, param);
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

// ---------------------------------------------------------------------------------------
// Dispatch

namespace {

// What the window would answer without our object: its original procedure, else the
// system's default.
LRESULT ForwardUnbound(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC original = OriginalProcOf(hwnd);
    if (message == WM_NCDESTROY) Originals().Remove(hwnd);
    if (original) return ::CallWindowProcA(original, hwnd, message, wParam, lParam);
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace

bool KvaWindowShowsText(HWND hwnd, const char* text)
{
    const char* wanted = text ? text : "";
    const int length = lstrlenA(wanted);
    if (::GetWindowTextLengthA(hwnd) != length) return false;
    CString current;
    ::GetWindowTextA(hwnd, current.GetBuffer(length + 1), length + 1);
    current.ReleaseBuffer();
    return current == wanted;
}

LRESULT CALLBACK KvaWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd) return ForwardUnbound(hwnd, message, wParam, lParam);

    MSG current = {};
    current.hwnd = hwnd;
    current.message = message;
    current.wParam = wParam;
    current.lParam = lParam;
    const MSG* outer = wnd->m_currentMsg;
    wnd->m_currentMsg = &current;
    // An exception must not unwind through the system's frames that called us: it is
    // traced and the message gets its default answer. That answer comes from the window's
    // original procedure, not from an override (the object's own code just failed); the
    // object may even be gone with its window.
    auto defaultAfterFault = [&]() -> LRESULT {
        if (!::IsWindow(hwnd)) return 0;
        if (CWnd::FromHandlePermanent(hwnd) == wnd && wnd->m_pfnSuper)
            return ::CallWindowProcA(wnd->m_pfnSuper, hwnd, message, wParam, lParam);
        return ForwardUnbound(hwnd, message, wParam, lParam);
    };
    LRESULT result;
    try {
        result = wnd->WindowProc(message, wParam, lParam);
    } catch (const std::exception& e) {
        KvaTrace("KvaWndProc: exception from the handler of message 0x%04X to window %p: %s", message,
                 static_cast<void*>(hwnd), e.what());
        result = defaultAfterFault();
    } catch (...) {
        KvaTrace("KvaWndProc: exception from the handler of message 0x%04X to window %p", message,
                 static_cast<void*>(hwnd));
        result = defaultAfterFault();
    }
    // A handler that destroyed its own window may have deleted its object with it
    // (PostNcDestroy): then nothing of the object may be touched any more.
    if (CWnd::FromHandlePermanent(hwnd) != wnd) return result;
    wnd->m_currentMsg = outer;

    if (message == WM_NCDESTROY) {
        wnd->DetachPermanent();
        Originals().Remove(hwnd); // kept when ours could not be taken out
        // The thread's main window is gone: its message loop ends.
        CWinThread* thread = AfxGetThread();
        if (thread && thread->m_pMainWnd == wnd) {
            thread->m_pMainWnd = nullptr;
            ::PostQuitMessage(0);
        }
        wnd->PostNcDestroy();
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    if (!m_currentMsg) return 0;
    return DefWindowProc(m_currentMsg->message, m_currentMsg->wParam, m_currentMsg->lParam);
}

namespace {

// The control that a parent-side message comes from, or null.
HWND SendingControl(HWND parent, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND child = nullptr;
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        child = reinterpret_cast<HWND>(lParam);
    } else if (message == WM_HSCROLL || message == WM_VSCROLL) {
        child = reinterpret_cast<HWND>(lParam);
    } else if (message == WM_DRAWITEM) {
        auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && item->CtlType != ODT_MENU) child = item->hwndItem;
    } else if (message == WM_MEASUREITEM) {
        auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        if (item && item->CtlType != ODT_MENU) child = ::GetDlgItem(parent, static_cast<int>(wParam));
    } else if (message == WM_DELETEITEM) {
        auto* item = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam);
        if (item) child = item->hwndItem;
    }
    return child == parent ? nullptr : child;
}

} // namespace

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        *result = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        LRESULT r = 0;
        if (!OnNotify(wParam, lParam, &r)) return FALSE;
        *result = r;
        return TRUE;
    }

    KvaMsgCall call = {message, wParam, lParam, 0, nullptr, 0};
    UINT key = (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ? KVA_WM_CTLCOLOR : message;
    KvaEntryKind kind = message >= 0xC000 ? KvaEntryKind::Registered : KvaEntryKind::Message;
    if (DispatchToMap(kind, call, key, 0, 0)) {
        *result = call.result;
        return TRUE;
    }
    // No handler of ours: a control notification goes back to the control's own object.
    if (HWND child = SendingControl(m_hWnd, message, wParam, lParam))
        return ReflectToChild(child, message, wParam, lParam, result);
    return FALSE;
}

BOOL CWnd::ReflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    CWnd* control = FromHandlePermanent(child);
    return control ? control->OnChildNotify(message, wParam, lParam, result) : FALSE;
}

LRESULT CWnd::ReflectOrDefault()
{
    if (!m_currentMsg) return 0;
    const MSG& m = *m_currentMsg;
    LRESULT result = 0;
    if (HWND child = SendingControl(m_hWnd, m.message, m.wParam, m.lParam))
        if (ReflectToChild(child, m.message, m.wParam, m.lParam, &result)) return result;
    return Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(ReflectOrDefault()); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { ReflectOrDefault(); }
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { ReflectOrDefault(); }

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    KvaMsgCall call = {message, wParam, lParam, 0, nullptr, 0};
    BOOL handled = FALSE;
    if (message == WM_COMMAND) {
        handled = DispatchToMap(KvaEntryKind::ReflectCommand, call, WM_COMMAND, HIWORD(wParam), 0);
    } else if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        handled = DispatchToMap(KvaEntryKind::ReflectNotify, call, WM_NOTIFY, header->code, 0);
    } else if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        call.result = TRUE;
        handled = TRUE;
    } else if (message == WM_MEASUREITEM) {
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        call.result = TRUE;
        handled = TRUE;
    } else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        handled = DispatchToMap(KvaEntryKind::ReflectMessage, call, KVA_WM_CTLCOLOR, 0, 0);
    } else if (message == WM_HSCROLL || message == WM_VSCROLL || message == WM_DELETEITEM) {
        handled = DispatchToMap(KvaEntryKind::ReflectMessage, call, message, 0, 0);
    }
    if (handled && result) *result = call.result;
    return handled;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    // Menus and accelerators have no control; both count as CN_COMMAND.
    UINT code = control ? HIWORD(wParam) : CN_COMMAND;
    if (control) {
        LRESULT ignored = 0;
        if (ReflectToChild(control, WM_COMMAND, wParam, lParam, &ignored)) return TRUE;
    }
    return OnCmdMsg(id, static_cast<int>(code), nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header) return FALSE;
    if (header->hwndFrom && ReflectToChild(header->hwndFrom, WM_NOTIFY, wParam, lParam, result)) return TRUE;
    KvaMsgCall call = {WM_NOTIFY, wParam, lParam, 0, nullptr, 0};
    if (!DispatchToMap(KvaEntryKind::Notify, call, WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom)))
        return FALSE;
    *result = call.result;
    return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL KvaWalkPreTranslateTree(MSG* msg)
{
    KvaFilterToolTipMessage(msg);
    for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
        CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
        if (wnd && wnd->PreTranslateMessage(msg)) return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------------------
// Thin calls that need more than one line

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CDataExchange::Failure&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    // The special z-order values (wndTop, wndTopMost, ...) are fake CWnd addresses.
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    HWND center = HwndOf(alternateOwner);
    bool child = (GetStyle() & WS_CHILD) != 0;
    if (!center) center = child ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);

    RECT mine;
    ::GetWindowRect(m_hWnd, &mine);
    RECT area, over;
    if (child) {
        ::GetClientRect(center, &area);
        over = area;
    } else {
        MONITORINFO info = {};
        info.cbSize = sizeof info;
        ::GetMonitorInfoA(::MonitorFromWindow(center ? center : m_hWnd, MONITOR_DEFAULTTONEAREST), &info);
        area = info.rcWork;
        if (center && ::IsWindowVisible(center) && !::IsIconic(center))
            ::GetWindowRect(center, &over);
        else
            over = area;
    }
    int width = mine.right - mine.left, height = mine.bottom - mine.top;
    int x = (over.left + over.right) / 2 - width / 2;
    int y = (over.top + over.bottom) / 2 - height / 2;
    // Keep the window inside the work area (or the parent's client area).
    if (x + width > area.right) x = area.right - width;
    if (x < area.left) x = area.left;
    if (y + height > area.bottom) y = area.bottom - height;
    if (y < area.top) y = area.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CWnd* CWnd::GetTopLevelParent() const
{
    HWND hwnd = m_hWnd;
    while (hwnd && (::GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_CHILD)) hwnd = ::GetParent(hwnd);
    return FromHandle(hwnd);
}

static BOOL ModifyLong(HWND hwnd, int index, DWORD remove, DWORD add, UINT swpFlags)
{
    DWORD old = static_cast<DWORD>(::GetWindowLongPtrA(hwnd, index));
    DWORD now = (old & ~remove) | add;
    if (now == old) return FALSE;
    ::SetWindowLongPtrA(hwnd, index, static_cast<LONG_PTR>(now));
    if (swpFlags)
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags)
{
    return ModifyLong(m_hWnd, GWL_STYLE, remove, add, swpFlags);
}
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags)
{
    return ModifyLong(m_hWnd, GWL_EXSTYLE, remove, add, swpFlags);
}

void CWnd::GetWindowText(CString& text) const
{
    int length = ::GetWindowTextLengthA(m_hWnd);
    ::GetWindowTextA(m_hWnd, text.GetBufferSetLength(length), length + 1);
    text.ReleaseBuffer();
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
    HWND item = ::GetDlgItem(m_hWnd, id);
    if (!item) {
        text.Empty();
        return 0;
    }
    CWnd(item).GetWindowText(text);
    return text.GetLength();
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep)
{
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ::SendMessageA(child, message, wParam, lParam);
        if (deep) CWnd(child).SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc)
{
    return kva::ClockSetTimer(m_hWnd, id, elapseMs, proc);
}

void CWnd::ClientToScreen(LPRECT rect) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rect), 2); }

void CWnd::ScreenToClient(LPRECT rect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2); }

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    // A window that is not on screen is drawn whole when it shows: redrawing it now would only
    // cost round trips to the display server (dialogs set their controls' fonts while hidden).
    const BOOL redrawNow = redraw && ::IsWindowVisible(m_hWnd);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), redrawNow);
}

CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* dc)
{
    if (!dc) return 0;
    return ::ReleaseDC(m_hWnd, dc->GetSafeHdc());
}

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type)
{
    return KvaMessageBox(m_hWnd, text, caption ? caption : AfxGetAppName(), type);
}
