#pragma once
#include <windows.h>

#include "RuntimeClass.h"

// Message maps: static tables that bind window messages, commands and notifications to
// member functions. Each class with a map writes DECLARE_MESSAGE_MAP() in its body and
//
//     BEGIN_MESSAGE_MAP(CMyDialog, CDialog)
//         ON_COMMAND(IDC_REFRESH, OnRefresh)
//         ON_NOTIFY(NM_DBLCLK, IDC_LIST, OnListDblClk)
//         ON_MESSAGE(WM_USER + 1, OnTrayNotify)
//         ON_WM_TIMER()
//     END_MESSAGE_MAP()
//
// in its .cpp. Lookup walks the class's table and then its base classes' tables, so a
// derived map only lists what it adds or replaces. Every entry carries a small thunk (a
// captureless lambda written by the macro) that unpacks the parameters and calls the
// handler with its proper signature; a handler with the wrong signature does not compile.

class CCmdTarget;
class CCmdUI; // command user interface (enable/check of menu items), frame part

// Command notification codes beyond the control codes: a menu item or accelerator arrives
// as CN_COMMAND (a button's BN_CLICKED is 0 as well); CN_UPDATE_COMMAND_UI asks a handler
// to enable/check a command's user interface (used by frames and menus).
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI (static_cast<UINT>(-1))

#define afx_msg

// One message being dispatched to one handler.
struct KvaMsgCall {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT id; // matched command or control id (ranges pass it on)
    void* extra; // command user-interface object for CN_UPDATE_COMMAND_UI
    LRESULT result; // what the window procedure returns
};

// Calls one handler; FALSE means the handler declined (a reflected colour handler that
// gives no brush), and dispatch continues as if there were no entry.
typedef BOOL (*KvaMsgThunk)(CCmdTarget* target, KvaMsgCall& call);

enum class KvaEntryKind : UINT {
    End,
    Message, // window message `message`
    Registered, // message number held in *registered (RegisterWindowMessage)
    Command, // WM_COMMAND with notification `code` from ids idFirst..idLast
    Notify, // WM_NOTIFY with code `code` from ids idFirst..idLast
    ReflectCommand, // a control's own WM_COMMAND notification, reflected back to it
    ReflectNotify, // a control's own WM_NOTIFY, reflected back to it
    ReflectMessage, // a control's WM_CTLCOLOR*/WM_HSCROLL/WM_VSCROLL, reflected back
};

// All WM_CTLCOLOR* messages share this one entry message (the handler gets the kind).
#define KVA_WM_CTLCOLOR WM_CTLCOLORMSGBOX

struct KvaMsgMapEntry {
    KvaEntryKind kind;
    UINT message;
    UINT code;
    UINT idFirst;
    UINT idLast;
    const UINT* registered;
    KvaMsgThunk thunk;
};

struct KvaMessageMap {
    const KvaMessageMap* (*base)();
    const KvaMsgMapEntry* entries;
};

// Base of everything that has a message map: windows, the application and threads.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // Runs the handler for command `id` with notification `code` when this object's map
    // has one. Frames override it to pass commands on to their view and the application.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra);

    // Runs the first entry of this object's map chain (own map first, then the base
    // classes') of `kind` that matches message/code/id and does not decline. TRUE when a
    // handler took the call; its answer is in call.result.
    BOOL DispatchToMap(KvaEntryKind kind, KvaMsgCall& call, UINT message, UINT code, UINT id);

    // The record of the object's class (the nearest class that has one: DECLARE_DYNAMIC).
    static const CRuntimeClass classCCmdTarget;
    virtual const CRuntimeClass* GetRuntimeClass() const { return &classCCmdTarget; }
    BOOL IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

protected:
    static const KvaMessageMap* GetThisMessageMap();
    virtual const KvaMessageMap* GetMessageMap() const;
};

#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
    static const KvaMessageMap* GetThisMessageMap();                                                                   \
    const KvaMessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const KvaMessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }                               \
    const KvaMessageMap* theClass::GetThisMessageMap()                                                                 \
    {                                                                                                                  \
        typedef theClass ThisClass;                                                                                    \
        typedef baseClass TheBaseClass;                                                                                \
        static const KvaMsgMapEntry kvaEntries[] = {

#define END_MESSAGE_MAP()                                                                                              \
    {                                                                                                                  \
        KvaEntryKind::End, 0, 0, 0, 0, nullptr, nullptr                                                                \
    }                                                                                                                  \
    }                                                                                                                  \
    ;                                                                                                                  \
    static_cast<void>(sizeof(ThisClass*));                                                                             \
    static const KvaMessageMap kvaMap = {&TheBaseClass::GetThisMessageMap, kvaEntries};                                \
    return &kvaMap;                                                                                                    \
    }

// The thunk of one entry: `self` is the object as the map's class, `call` the message.
#define KVA_THUNK(body)                                                                                                \
    [](CCmdTarget* kvaTarget, KvaMsgCall& call) -> BOOL {                                                              \
        ThisClass* self = static_cast<ThisClass*>(kvaTarget);                                                          \
        static_cast<void>(self);                                                                                       \
        static_cast<void>(call);                                                                                       \
        body                                                                                                           \
    }

#define KVA_ENTRY(kind, message, code, first, last, body)                                                              \
    {KvaEntryKind::kind,      (message), static_cast<UINT>(code), static_cast<UINT>(first),                            \
     static_cast<UINT>(last), nullptr,   KVA_THUNK(body)},

// ---- Commands and control notifications (WM_COMMAND) ----
// void OnX()
#define ON_COMMAND(id, fn) KVA_ENTRY(Command, WM_COMMAND, CN_COMMAND, id, id, self->fn(); return TRUE;)
// void OnX(UINT id)
#define ON_COMMAND_RANGE(first, last, fn)                                                                              \
    KVA_ENTRY(Command, WM_COMMAND, CN_COMMAND, first, last, self->fn(call.id); return TRUE;)
// void OnUpdateX(CCmdUI* ui) -- CCmdUI belongs to the frame/menu part of the library
#define ON_UPDATE_COMMAND_UI(id, fn)                                                                                   \
    KVA_ENTRY(Command, WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, self->fn(static_cast<CCmdUI*>(call.extra));           \
              return TRUE;)
// void OnX()
#define ON_CONTROL(code, id, fn) KVA_ENTRY(Command, WM_COMMAND, code, id, id, self->fn(); return TRUE;)
// void OnX(UINT id)
#define ON_CONTROL_RANGE(code, first, last, fn)                                                                        \
    KVA_ENTRY(Command, WM_COMMAND, code, first, last, self->fn(call.id); return TRUE;)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_MAXTEXT(id, fn) ON_CONTROL(EN_MAXTEXT, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_STN_DBLCLK(id, fn) ON_CONTROL(STN_DBLCLK, id, fn)

// ---- Notifications (WM_NOTIFY) ----
// void OnX(NMHDR* header, LRESULT* result)
#define ON_NOTIFY(code, id, fn)                                                                                        \
    KVA_ENTRY(Notify, WM_NOTIFY, code, id, id, self->fn(reinterpret_cast<NMHDR*>(call.lParam), &call.result);          \
              return TRUE;)
// void OnX(UINT id, NMHDR* header, LRESULT* result)
#define ON_NOTIFY_RANGE(code, first, last, fn)                                                                         \
    KVA_ENTRY(Notify, WM_NOTIFY, code, first, last,                                                                    \
              self->fn(call.id, reinterpret_cast<NMHDR*>(call.lParam), &call.result);                                  \
              return TRUE;)

// BOOL OnX(UINT id, NMHDR* header, LRESULT* result); FALSE leaves the notification unhandled
#define ON_NOTIFY_EX_RANGE(code, first, last, fn)                                                                      \
    KVA_ENTRY(Notify, WM_NOTIFY, code, first, last,                                                                    \
              return self->fn(call.id, reinterpret_cast<NMHDR*>(call.lParam), &call.result);)

// ---- Any message by number ----
// LRESULT OnX(WPARAM, LPARAM)
#define ON_MESSAGE(msg, fn)                                                                                            \
    KVA_ENTRY(Message, msg, 0, 0, 0, call.result = self->fn(call.wParam, call.lParam); return TRUE;)
// LRESULT OnX(WPARAM, LPARAM); `var` is a UINT holding a RegisterWindowMessage number
#define ON_REGISTERED_MESSAGE(var, fn)                                                                                 \
    {                                                                                                                  \
        KvaEntryKind::Registered, 0, 0, 0, 0, &(var),                                                                  \
            KVA_THUNK(call.result = self->fn(call.wParam, call.lParam); return TRUE;)                                  \
    }                                                                                                                  \
    ,

// ---- Reflection: a control handles its own notifications (child side) ----
// void OnX(NMHDR* header, LRESULT* result)
#define ON_NOTIFY_REFLECT(code, fn)                                                                                    \
    KVA_ENTRY(ReflectNotify, WM_NOTIFY, code, 0, 0, self->fn(reinterpret_cast<NMHDR*>(call.lParam), &call.result);     \
              return TRUE;)
// BOOL OnX(NMHDR* header, LRESULT* result); FALSE passes the notification on to the parent as well
#define ON_NOTIFY_REFLECT_EX(code, fn)                                                                                 \
    KVA_ENTRY(ReflectNotify, WM_NOTIFY, code, 0, 0,                                                                    \
              return self->fn(reinterpret_cast<NMHDR*>(call.lParam), &call.result);)
// void OnX()
#define ON_CONTROL_REFLECT(code, fn) KVA_ENTRY(ReflectCommand, WM_COMMAND, code, 0, 0, self->fn(); return TRUE;)
// HBRUSH CtlColor(CDC* dc, UINT ctlColor); a null brush leaves the colour to the parent
#define ON_WM_CTLCOLOR_REFLECT()                                                                                       \
    KVA_ENTRY(ReflectMessage, KVA_WM_CTLCOLOR, 0, 0, 0,                                                                \
              HBRUSH brush = self->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)),                       \
                                            call.message - WM_CTLCOLORMSGBOX);                                         \
              call.result = reinterpret_cast<LRESULT>(brush); return brush != nullptr;)
// void HScroll(UINT code, UINT pos) / VScroll
#define ON_WM_HSCROLL_REFLECT()                                                                                        \
    KVA_ENTRY(ReflectMessage, WM_HSCROLL, 0, 0, 0, self->HScroll(LOWORD(call.wParam), HIWORD(call.wParam));            \
              return TRUE;)
// void DeleteItem(LPDELETEITEMSTRUCT item): an item of this list or combo box is going away
#define ON_WM_DELETEITEM_REFLECT()                                                                                     \
    KVA_ENTRY(ReflectMessage, WM_DELETEITEM, 0, 0, 0,                                                                  \
              self->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(call.lParam));                                     \
              call.result = TRUE; return TRUE;)
#define ON_WM_VSCROLL_REFLECT()                                                                                        \
    KVA_ENTRY(ReflectMessage, WM_VSCROLL, 0, 0, 0, self->VScroll(LOWORD(call.wParam), HIWORD(call.wParam));            \
              return TRUE;)

// ---- Window messages with unpacked parameters ----
#define KVA_ON_WM(msg, body) KVA_ENTRY(Message, msg, 0, 0, 0, body)
#define KVA_POINT_OF(lp)                                                                                               \
    CPoint(static_cast<int>(static_cast<short>(LOWORD(lp))), static_cast<int>(static_cast<short>(HIWORD(lp))))

#define ON_WM_CREATE()                                                                                                 \
    KVA_ON_WM(WM_CREATE, call.result = self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)); return TRUE;)
#define ON_WM_DESTROY() KVA_ON_WM(WM_DESTROY, self->OnDestroy(); return TRUE;)
#define ON_WM_NCDESTROY() KVA_ON_WM(WM_NCDESTROY, self->OnNcDestroy(); return TRUE;)
#define ON_WM_CLOSE() KVA_ON_WM(WM_CLOSE, self->OnClose(); return TRUE;)
#define ON_WM_PAINT() KVA_ON_WM(WM_PAINT, self->OnPaint(); return TRUE;)
#define ON_WM_NCPAINT() KVA_ON_WM(WM_NCPAINT, self->OnNcPaint(); return TRUE;)
#define ON_WM_ERASEBKGND()                                                                                             \
    KVA_ON_WM(WM_ERASEBKGND, call.result = self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)));    \
              return TRUE;)
#define ON_WM_SIZE()                                                                                                   \
    KVA_ON_WM(WM_SIZE, self->OnSize(static_cast<UINT>(call.wParam), static_cast<short>(LOWORD(call.lParam)),           \
                                    static_cast<short>(HIWORD(call.lParam)));                                          \
              return TRUE;)
#define ON_WM_MOVE()                                                                                                   \
    KVA_ON_WM(WM_MOVE, self->OnMove(static_cast<short>(LOWORD(call.lParam)), static_cast<short>(HIWORD(call.lParam))); \
              return TRUE;)
#define ON_WM_TIMER() KVA_ON_WM(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(call.wParam)); return TRUE;)
#define ON_WM_SHOWWINDOW()                                                                                             \
    KVA_ON_WM(WM_SHOWWINDOW, self->OnShowWindow(static_cast<BOOL>(call.wParam), static_cast<UINT>(call.lParam));       \
              return TRUE;)
#define ON_WM_ENABLE() KVA_ON_WM(WM_ENABLE, self->OnEnable(static_cast<BOOL>(call.wParam)); return TRUE;)
#define ON_WM_ACTIVATE()                                                                                               \
    KVA_ON_WM(WM_ACTIVATE,                                                                                             \
              self->OnActivate(LOWORD(call.wParam), CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam)),             \
                               HIWORD(call.wParam));                                                                   \
              return TRUE;)
#define ON_WM_SETFOCUS()                                                                                               \
    KVA_ON_WM(WM_SETFOCUS, self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam))); return TRUE;)
#define ON_WM_KILLFOCUS()                                                                                              \
    KVA_ON_WM(WM_KILLFOCUS, self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam))); return TRUE;)
#define ON_WM_CTLCOLOR()                                                                                               \
    KVA_ON_WM(KVA_WM_CTLCOLOR,                                                                                         \
              call.result = reinterpret_cast<LRESULT>(self->OnCtlColor(                                                \
                  CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)),                                                 \
                  CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam)), call.message - WM_CTLCOLORMSGBOX));           \
              return TRUE;)
#define ON_WM_DRAWITEM()                                                                                               \
    KVA_ON_WM(WM_DRAWITEM,                                                                                             \
              self->OnDrawItem(static_cast<int>(call.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(call.lParam));        \
              call.result = TRUE; return TRUE;)
#define ON_WM_MEASUREITEM()                                                                                            \
    KVA_ON_WM(WM_MEASUREITEM,                                                                                          \
              self->OnMeasureItem(static_cast<int>(call.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(call.lParam));  \
              call.result = TRUE; return TRUE;)
#define ON_WM_HSCROLL()                                                                                                \
    KVA_ON_WM(WM_HSCROLL, self->OnHScroll(LOWORD(call.wParam), HIWORD(call.wParam),                                    \
                                          CScrollBar::FromHandle(reinterpret_cast<HWND>(call.lParam)));                \
              return TRUE;)
#define ON_WM_VSCROLL()                                                                                                \
    KVA_ON_WM(WM_VSCROLL, self->OnVScroll(LOWORD(call.wParam), HIWORD(call.wParam),                                    \
                                          CScrollBar::FromHandle(reinterpret_cast<HWND>(call.lParam)));                \
              return TRUE;)
#define ON_WM_LBUTTONDOWN()                                                                                            \
    KVA_ON_WM(WM_LBUTTONDOWN, self->OnLButtonDown(static_cast<UINT>(call.wParam), KVA_POINT_OF(call.lParam));          \
              return TRUE;)
#define ON_WM_LBUTTONUP()                                                                                              \
    KVA_ON_WM(WM_LBUTTONUP, self->OnLButtonUp(static_cast<UINT>(call.wParam), KVA_POINT_OF(call.lParam)); return TRUE;)
#define ON_WM_LBUTTONDBLCLK()                                                                                          \
    KVA_ON_WM(WM_LBUTTONDBLCLK, self->OnLButtonDblClk(static_cast<UINT>(call.wParam), KVA_POINT_OF(call.lParam));      \
              return TRUE;)
#define ON_WM_RBUTTONDOWN()                                                                                            \
    KVA_ON_WM(WM_RBUTTONDOWN, self->OnRButtonDown(static_cast<UINT>(call.wParam), KVA_POINT_OF(call.lParam));          \
              return TRUE;)
#define ON_WM_RBUTTONUP()                                                                                              \
    KVA_ON_WM(WM_RBUTTONUP, self->OnRButtonUp(static_cast<UINT>(call.wParam), KVA_POINT_OF(call.lParam)); return TRUE;)
#define ON_WM_MOUSEMOVE()                                                                                              \
    KVA_ON_WM(WM_MOUSEMOVE, self->OnMouseMove(static_cast<UINT>(call.wParam), KVA_POINT_OF(call.lParam)); return TRUE;)
#define ON_WM_NCLBUTTONDOWN()                                                                                          \
    KVA_ON_WM(WM_NCLBUTTONDOWN, self->OnNcLButtonDown(static_cast<UINT>(call.wParam), KVA_POINT_OF(call.lParam));      \
              return TRUE;)
#define ON_WM_NCHITTEST()                                                                                              \
    KVA_ON_WM(WM_NCHITTEST, call.result = self->OnNcHitTest(KVA_POINT_OF(call.lParam)); return TRUE;)
#define ON_WM_CHAR()                                                                                                   \
    KVA_ON_WM(WM_CHAR, self->OnChar(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam));         \
              return TRUE;)
#define ON_WM_KEYDOWN()                                                                                                \
    KVA_ON_WM(WM_KEYDOWN, self->OnKeyDown(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam));   \
              return TRUE;)
#define ON_WM_KEYUP()                                                                                                  \
    KVA_ON_WM(WM_KEYUP, self->OnKeyUp(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam));       \
              return TRUE;)
#define ON_WM_SETCURSOR()                                                                                              \
    KVA_ON_WM(WM_SETCURSOR, call.result = self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)),     \
                                                            LOWORD(call.lParam), HIWORD(call.lParam));                 \
              return TRUE;)
#define ON_WM_GETMINMAXINFO()                                                                                          \
    KVA_ON_WM(WM_GETMINMAXINFO, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(call.lParam)); return TRUE;)
#define ON_WM_WINDOWPOSCHANGING()                                                                                      \
    KVA_ON_WM(WM_WINDOWPOSCHANGING, self->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(call.lParam)); return TRUE;)
#define ON_WM_WINDOWPOSCHANGED()                                                                                       \
    KVA_ON_WM(WM_WINDOWPOSCHANGED, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(call.lParam)); return TRUE;)
#define ON_WM_SYSCOMMAND()                                                                                             \
    KVA_ON_WM(WM_SYSCOMMAND, self->OnSysCommand(static_cast<UINT>(call.wParam), call.lParam); return TRUE;)
#define ON_WM_CONTEXTMENU()                                                                                            \
    KVA_ON_WM(WM_CONTEXTMENU,                                                                                          \
              self->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)), KVA_POINT_OF(call.lParam));   \
              return TRUE;)
#define ON_WM_DEVICECHANGE()                                                                                           \
    KVA_ON_WM(WM_DEVICECHANGE,                                                                                         \
              call.result = self->OnDeviceChange(static_cast<UINT>(call.wParam), static_cast<DWORD_PTR>(call.lParam)); \
              return TRUE;)
#define ON_WM_QUERYENDSESSION() KVA_ON_WM(WM_QUERYENDSESSION, call.result = self->OnQueryEndSession(); return TRUE;)
#define ON_WM_ENDSESSION() KVA_ON_WM(WM_ENDSESSION, self->OnEndSession(static_cast<BOOL>(call.wParam)); return TRUE;)
#define ON_WM_COPYDATA()                                                                                               \
    KVA_ON_WM(WM_COPYDATA, call.result = self->OnCopyData(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)),       \
                                                          reinterpret_cast<COPYDATASTRUCT*>(call.lParam));             \
              return TRUE;)
// Reaches only a window that asked for it (KvaTrackMouseLeave).
#define ON_WM_MOUSELEAVE() KVA_ON_WM(WM_MOUSELEAVE, self->OnMouseLeave(); return TRUE;)
#define ON_WM_CAPTURECHANGED()                                                                                         \
    KVA_ON_WM(WM_CAPTURECHANGED, self->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam)));        \
              return TRUE;)
