#pragma once
#include <windows.h>

#include "CString.h"
#include "Geometry.h"
#include "MessageMap.h"

class CDC;
class CFont;
class CMenu;
class CDataExchange;
struct tagTOOLINFOA;

// A window. The object does not own the window's life by itself: it is either
//  - permanent: created by Create/CreateEx, or a live window taken over by SubclassWindow /
//    SubclassDlgItem / DDX_Control. Its messages then run through WindowProc, the message
//    map and DefWindowProc (the window's original procedure); or
//  - temporary: a plain wrapper that FromHandle hands out for any other HWND (calls only).
// All our windows share one window procedure (KvaWndProc). It finds the object in the
// process's table of its windows (CWnd.cpp) and dispatches; the object is released at
// WM_NCDESTROY, after which the virtual PostNcDestroy runs (a heap-allocated modeless window
// may delete itself there).
class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

    HWND m_hWnd = nullptr;

    CWnd() = default;
    explicit CWnd(HWND hwnd) : m_hWnd(hwnd) {} // a plain wrapper (no subclassing)
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    // The handle of a window object that may be null (a missing parent, a missing item).
    static HWND HwndOf(const CWnd* wnd) { return wnd ? wnd->m_hWnd : nullptr; }

    // Z-order positions for SetWindowPos (HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST).
    static const CWnd wndTop, wndBottom, wndTopMost, wndNoTopMost;

    // The permanent object of a window, else a temporary wrapper (kept per thread until the
    // window is gone); null for a null handle.
    static CWnd* FromHandle(HWND hwnd);
    // The permanent object of a window, or null.
    static CWnd* FromHandlePermanent(HWND hwnd);
    // Drops the wrappers of windows that are gone (the idle pass's chore).
    static void DeleteTempMap();
    static constexpr unsigned kTempSweepEvery = 64;
    static size_t TempWindowCount(); // the calling thread's wrappers

    BOOL Attach(HWND hwnd); // permanent binding without subclassing (no dispatch)
    HWND Detach();
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // Registers (once) and returns a window class of ours with the given looks.
    static const char* RegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                        HICON icon = nullptr);

    virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        LPVOID param = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, LPVOID param = nullptr);
    virtual BOOL DestroyWindow();

    // ---- Dispatch (override to intercept) ----
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Called by the message loop for messages to this window or its descendants before
    // they are dispatched; TRUE means the message has been handled.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Called on a control (that has an object) for notifications it sent to its parent:
    // its reflected map entries, DrawItem and MeasureItem. TRUE = handled, the parent's
    // map is not consulted for WM_COMMAND/WM_NOTIFY.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
    virtual void PostNcDestroy() {}
    // Runs once a window is bound to this object: when SubclassWindow (DDX_Control,
    // SubclassDlgItem) takes over a live window, before its messages come through us, and when
    // Create/CreateEx has made the window. Controls set their own looks here.
    virtual void PreSubclassWindow() {}
    // The default processing of the message now being handled.
    LRESULT Default();

    // ---- Tool tips for any window ----
    // With tool tips on, the mouse messages of this window and its children (before dispatch)
    // ask OnToolHitTest which tool is under the cursor. A changed tool replaces the one tool
    // of the thread's tip control; its text comes back as TTN_NEEDTEXTA/W to the tool's window
    // with the tool's id as idFrom (ON_NOTIFY_EX_RANGE answers it).
    BOOL EnableToolTips(BOOL enable = TRUE);
    BOOL ToolTipsEnabled() const { return m_bToolTips; }
    // Fills the tool under `point` (client coordinates; hwnd, uId, rect, lpszText, uFlags) and
    // returns its id, or -1 for none (the default).
    virtual INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* info) const;

    // ---- Data exchange (dialogs, pages, form views) ----
    virtual void DoDataExchange(CDataExchange*) {}
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // ---- Thin Win32 calls ----
    BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE)
    {
        ::MoveWindow(m_hWnd, x, y, width, height, repaint);
    }
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE)
    {
        MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
    }
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void CenterWindow(CWnd* alternateOwner = nullptr);
    void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
    BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
    CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
    static CWnd* GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
    static CWnd* FindWindow(LPCSTR className, LPCSTR windowName)
    {
        return FromHandle(::FindWindowA(className, windowName));
    }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* SetParent(CWnd* parent) { return FromHandle(::SetParent(m_hWnd, HwndOf(parent))); }
    CWnd* GetTopLevelParent() const;
    CWnd* GetWindow(UINT cmd) const { return FromHandle(::GetWindow(m_hWnd, cmd)); }
    BOOL IsChild(const CWnd* wnd) const { return ::IsChild(m_hWnd, HwndOf(wnd)); }
    BOOL IsWindow() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }

    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE)); }
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);

    void SetWindowText(LPCSTR text) { ::SetWindowTextA(m_hWnd, text); }
    int GetWindowText(LPSTR buffer, int size) const { return ::GetWindowTextA(m_hWnd, buffer, size); }
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }

    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    void SetDlgItemText(int id, LPCSTR text) { ::SetDlgItemTextA(m_hWnd, id, text); }
    int GetDlgItemText(int id, LPSTR buffer, int size) const
    {
        return static_cast<int>(::GetDlgItemTextA(m_hWnd, id, buffer, size));
    }
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE) { ::SetDlgItemInt(m_hWnd, id, value, isSigned); }
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const
    {
        return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
    }
    void CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
    UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
    void CheckRadioButton(int first, int last, int check) { ::CheckRadioButton(m_hWnd, first, last, check); }
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::SendDlgItemMessageA(m_hWnd, id, message, wParam, lParam);
    }
    CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const
    {
        return FromHandle(::GetNextDlgTabItem(m_hWnd, HwndOf(control), previous));
    }

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::PostMessageA(m_hWnd, message, wParam, lParam);
    }
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE);

    // Timer periods are program time (kva::ClockMs), so tests can run them fast.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, rect, erase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    BOOL RedrawWindow(LPCRECT rect = nullptr, HRGN region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE)
    {
        return ::RedrawWindow(m_hWnd, rect, region, flags);
    }
    void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
    void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
    void ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
    void ClientToScreen(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
    void ScreenToClient(LPRECT rect) const;

    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;
    HICON SetIcon(HICON icon, BOOL big)
    {
        return reinterpret_cast<HICON>(
            SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
    }
    HMENU GetMenu() const { return ::GetMenu(m_hWnd); }
    BOOL SetMenu(HMENU menu) { return ::SetMenu(m_hWnd, menu); }
    void DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    CDC* GetDC();
    int ReleaseDC(CDC* dc);

    // Through the message-box test hook (MessageBox.h); caption null = the program's title.
    int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);

protected:
    // Default handlers of the ON_WM_* entries: each does the window's default processing
    // (the colour, owner-draw and scroll ones first offer the message to the control).
    int OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
    void OnDestroy() { Default(); }
    void OnNcDestroy() { Default(); }
    void OnClose() { Default(); }
    void OnPaint() { Default(); }
    void OnNcPaint() { Default(); }
    BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
    void OnSize(UINT, int, int) { Default(); }
    void OnMove(int, int) { Default(); }
    void OnTimer(UINT_PTR) { Default(); }
    void OnShowWindow(BOOL, UINT) { Default(); }
    void OnEnable(BOOL) { Default(); }
    void OnActivate(UINT, CWnd*, BOOL) { Default(); }
    void OnSetFocus(CWnd*) { Default(); }
    void OnKillFocus(CWnd*) { Default(); }
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    void OnHScroll(UINT, UINT, class CScrollBar*) { ReflectOrDefault(); }
    void OnVScroll(UINT, UINT, class CScrollBar*) { ReflectOrDefault(); }
    void OnLButtonDown(UINT, CPoint) { Default(); }
    void OnLButtonUp(UINT, CPoint) { Default(); }
    void OnLButtonDblClk(UINT, CPoint) { Default(); }
    void OnRButtonDown(UINT, CPoint) { Default(); }
    void OnRButtonUp(UINT, CPoint) { Default(); }
    void OnMouseMove(UINT, CPoint) { Default(); }
    void OnNcLButtonDown(UINT, CPoint) { Default(); }
    LRESULT OnNcHitTest(CPoint) { return Default(); }
    void OnChar(UINT, UINT, UINT) { Default(); }
    void OnKeyDown(UINT, UINT, UINT) { Default(); }
    void OnKeyUp(UINT, UINT, UINT) { Default(); }
    BOOL OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
    void OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
    void OnWindowPosChanging(WINDOWPOS*) { Default(); }
    void OnWindowPosChanged(WINDOWPOS*) { Default(); }
    void OnSysCommand(UINT, LPARAM) { Default(); }
    void OnContextMenu(CWnd*, CPoint) { Default(); }
    BOOL OnDeviceChange(UINT, DWORD_PTR) { return static_cast<BOOL>(Default()); }
    BOOL OnQueryEndSession() { return static_cast<BOOL>(Default()); }
    void OnEndSession(BOOL) { Default(); }
    BOOL OnCopyData(CWnd*, COPYDATASTRUCT*) { return static_cast<BOOL>(Default()); }
    void OnCaptureChanged(CWnd*) { Default(); }
    void OnMouseLeave() { Default(); }

    // Offers the current message to the control that sent it; else the default processing.
    LRESULT ReflectOrDefault();
    // Offers a control notification to the control object that sent it, if it is ours.
    static BOOL ReflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    WNDPROC m_pfnSuper = nullptr; // the window's own procedure before we took it over
    bool m_createdHere = false; // Create/CreateEx made the window: destroy it with us

private:
    friend LRESULT CALLBACK KvaWndProc(HWND, UINT, WPARAM, LPARAM);
    friend struct KvaWindowHooks;
    void AttachPermanent(HWND hwnd, WNDPROC super);
    void DetachPermanent();

    const MSG* m_currentMsg = nullptr; // the message being dispatched (for Default)
    bool m_bToolTips = false;
};

// While alive, the next window created on this thread (not counting input-method helper
// windows) is bound to `wnd` from its first message on. Create/CreateEx and the dialog
// creation use it; scopes nest.
class KvaCreationScope {
public:
    explicit KvaCreationScope(CWnd* wnd);
    ~KvaCreationScope();
    KvaCreationScope(const KvaCreationScope&) = delete;
    KvaCreationScope& operator=(const KvaCreationScope&) = delete;

private:
    CWnd* m_previous;
};

inline LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                  HICON icon = nullptr)
{
    return CWnd::RegisterWndClass(classStyle, cursor, background, icon);
}

// True when the window's text is `text` (null counts as empty): setting it again would change
// nothing but draw the window anew.
bool KvaWindowShowsText(HWND hwnd, const char* text);

// The one window procedure of every window that has a permanent object.
LRESULT CALLBACK KvaWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Offers `msg` to the PreTranslateMessage of every window with an object from msg->hwnd up
// through its parents and owners. TRUE when one of them handled it.
BOOL KvaWalkPreTranslateTree(MSG* msg);

// Feeds a mouse message to the tool tips of the nearest window (msg->hwnd or a parent) that
// has them on; the pre-translation walk calls it first.
void KvaFilterToolTipMessage(const MSG* msg);
// The thread's tip control of EnableToolTips (null until a window with tool tips saw the mouse).
HWND KvaThreadToolTipWindow();
