/*
 * Drives the class library's message dispatch with real windows and checks who answers: a message
 * map, the map it chains to, a reflecting control, or the window's original procedure. Test
 * windows record what reached them in public fields, and tests send messages synchronously and
 * then read those fields; timers and key translation need a pumped message loop instead. Handlers
 * return distinct values, so a result alone tells which one ran. Later tests cover binding of
 * objects to handles during creation, subclassing, temporary wrappers, nested and throwing
 * handlers, and the colour and draw messages a parent hands back to its controls.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "classlib/ClassLib.h"

namespace {

// The three private messages must stay distinct from each other: the first is mapped in the base
// window, the second in the derived one, and the third in neither, so it has to fall through to
// DefWindowProc.
const UINT WM_BASE_USER = WM_USER + 5;
const UINT WM_DERIVED_USER = WM_USER + 1;
const UINT WM_UNMAPPED = WM_USER + 77;
// The system hands out this number at run time, so it cannot be a constant. Zero would mean that
// the registration failed, which the test that sends it rules out first.
UINT g_registeredMessage = ::RegisterWindowMessageA("KvaClasslibTestMessage");

// A base window whose map the derived one chains to.
class BaseWindow : public CWnd {
public:
    // Handlers of both the base and the derived window append to this one list, so its size shows
    // whether exactly one of them ran for a message.
    std::vector<CString> calls;
    std::vector<UINT> defaultMessages; // what reached DefWindowProc

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Creation and text changes bring many standard messages through here. Recording from
        // WM_USER upwards keeps the list to the messages the tests send on purpose; WM_COMMAND and
        // WM_NOTIFY lie below that and are not recorded.
        if (message >= WM_USER) defaultMessages.push_back(message);
        return CWnd::DefWindowProc(message, wParam, lParam);
    }

protected:
    void OnBaseCommand() { calls.push_back("base 100"); }
    void OnShared() { calls.push_back("base 102"); }
    LRESULT OnBaseUser(WPARAM w, LPARAM)
    {
        calls.push_back("base user");
        // Adding one makes the answer depend on the argument: 3 sent gives 4 back, so both the way
        // in and the way out are checked.
        return static_cast<LRESULT>(w) + 1;
    }

    DECLARE_MESSAGE_MAP()
};

// Command 102 is mapped here and again in the derived map. Lookup must start at the most derived
// map for the derived handler to win.
BEGIN_MESSAGE_MAP(BaseWindow, CWnd)
    ON_COMMAND(100, OnBaseCommand)
    ON_COMMAND(102, OnShared)
    ON_MESSAGE(WM_BASE_USER, OnBaseUser)
END_MESSAGE_MAP()

class TestWindow : public BaseWindow {
public:
    int createCalls = 0;
    // Copied from m_hWnd while WM_CREATE is being handled, which shows whether the object was
    // already bound at that moment and not merely after CreateEx returned.
    HWND hwndSeenInCreate = nullptr;
    // Has to be set before CreateEx, because OnCreate reads it while that call is still running.
    bool failCreate = false;
    int postNcDestroyCalls = 0;
    std::vector<UINT_PTR> timers;
    UINT rangeId = 0;
    NMHDR* notified = nullptr;

    // Counts and does nothing else. These windows are fixture members or locals, so a deletion of
    // the object here would free memory that was not allocated on the heap.
    void PostNcDestroy() override { ++postNcDestroyCalls; }

protected:
    int OnCreate(LPCREATESTRUCT cs)
    {
        // Both records are made before the failure exit, so a creation that is refused can still
        // be checked for having reached this handler once.
        ++createCalls;
        hwndSeenInCreate = m_hWnd;
        // Answering WM_CREATE with -1 makes the system destroy the window and the create call
        // return null.
        if (failCreate) return -1;
        return CWnd::OnCreate(cs);
    }
    void OnDerivedCommand() { calls.push_back("derived 101"); }
    void OnSharedOverride() { calls.push_back("derived 102"); }
    void OnRange(UINT id) { rangeId = id; }
    void OnClick(NMHDR* header, LRESULT* result)
    {
        // Keeps the sender's pointer for an address comparison. The header belongs to the sender,
        // so the pointer must not be followed once the sender's variable is gone.
        notified = header;
        *result = 1234;
    }
    LRESULT OnDerivedUser(WPARAM, LPARAM l)
    {
        calls.push_back("derived user");
        // Doubling lParam shows that the second argument arrives: 7 gives 14.
        return l * 2;
    }
    LRESULT OnRegistered(WPARAM, LPARAM)
    {
        calls.push_back("registered");
        return 77;
    }
    void OnTimer(UINT_PTR id)
    {
        timers.push_back(id);
        // A window timer repeats until it is killed, so stopping it here keeps later ticks from
        // piling up while the test goes on.
        KillTimer(id);
    }
    void OnButton() { calls.push_back("button clicked"); }

    DECLARE_MESSAGE_MAP()
};

// Chaining to BaseWindow is what lets command 100 and WM_BASE_USER reach a TestWindow, since
// neither has an entry here. Command 102 has one in both maps.
BEGIN_MESSAGE_MAP(TestWindow, BaseWindow)
    ON_WM_CREATE()
    ON_COMMAND(101, OnDerivedCommand)
    ON_COMMAND(102, OnSharedOverride)
    ON_COMMAND_RANGE(300, 309, OnRange)
    ON_NOTIFY(NM_CLICK, 200, OnClick)
    ON_MESSAGE(WM_DERIVED_USER, OnDerivedUser)
    ON_REGISTERED_MESSAGE(g_registeredMessage, OnRegistered)
    ON_WM_TIMER()
    ON_BN_CLICKED(400, OnButton)
END_MESSAGE_MAP()

// A control that handles its own notifications.
class SelfHandlingButton : public CButton {
public:
    // The two counters are separate because the notifications travel differently: a click arrives
    // as WM_COMMAND, the other as WM_NOTIFY with a header and a result.
    int reflectedClicks = 0;
    int reflectedNotifies = 0;

protected:
    void OnReflectedClick() { ++reflectedClicks; }
    void OnReflectedNotify(NMHDR*, LRESULT* result)
    {
        // The answer 55 differs from the 1234 that TestWindow gives for the same notification code
        // and id, so the value returned to the sender names the handler that took it.
        ++reflectedNotifies;
        *result = 55;
    }
    DECLARE_MESSAGE_MAP()
};

// Both messages are sent to the parent window. These reflect entries sit in the control's own map
// and are tried when the parent passes a notification back to its sender.
BEGIN_MESSAGE_MAP(SelfHandlingButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnReflectedClick)
    ON_NOTIFY_REFLECT(NM_CLICK, OnReflectedNotify)
END_MESSAGE_MAP()

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureCommonControls();
        // A fatal assertion in SetUp makes the test body be skipped, so the tests below can use
        // the handle without checking it again.
        ASSERT_TRUE(window.CreateEx(0, nullptr, "dispatch", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, nullptr));
    }
    // GoogleTest builds a new fixture for each test, so the counters and lists start fresh.
    // Controls that a test declares locally are destroyed before this parent.
    TestWindow window;
};

TEST_F(DispatchTest, CreateBindsTheObjectBeforeOnCreate)
{
    EXPECT_EQ(1, window.createCalls);
    EXPECT_EQ(window.m_hWnd, window.hwndSeenInCreate);
    // FromHandlePermanent finds only bound objects and makes no wrapper, so it proves the binding.
    // FromHandle must then give the same object rather than a temporary one.
    EXPECT_EQ(&window, CWnd::FromHandlePermanent(window.m_hWnd));
    EXPECT_EQ(&window, CWnd::FromHandle(window.m_hWnd));
}

TEST_F(DispatchTest, CommandsReachOwnAndBaseHandlersAndDerivedEntriesWin)
{
    struct Case {
        WPARAM wParam;
        const char* expected;
    };
    // The last row has 1 in the high word, giving 0x10064 or 65636. Dispatch must take the low
    // word, 100, as the command id, or the entry would not match.
    const Case cases[] = {
        {100, "base 100"}, // only in the base map
        {101, "derived 101"}, // only in the derived map
        {102, "derived 102"}, // both: the derived entry comes first
        {MAKEWPARAM(100, 1), "base 100"}, // an accelerator counts as a command too
    };
    for (const Case& c : cases) {
        window.calls.clear();
        window.SendMessage(WM_COMMAND, c.wParam, 0);
        // Exactly one call is required, which for 102 also shows that the base handler did not run
        // after the derived one. It must be fatal, since the next line reads the first element.
        ASSERT_EQ(1u, window.calls.size()) << c.expected;
        EXPECT_EQ(CString(c.expected), window.calls[0]);
    }
    // 305 lies inside the mapped range 300 to 309, and the handler receives the actual id, not the
    // start of the range.
    window.SendMessage(WM_COMMAND, 305, 0);
    EXPECT_EQ(305u, window.rangeId);
}

TEST_F(DispatchTest, UserAndRegisteredMessagesReturnTheHandlersResult)
{
    EXPECT_EQ(14, window.SendMessage(WM_DERIVED_USER, 0, 7));
    EXPECT_EQ(4, window.SendMessage(WM_BASE_USER, 3, 0));
    ASSERT_NE(0u, g_registeredMessage);
    EXPECT_EQ(77, window.SendMessage(g_registeredMessage, 0, 0));
    // A handled message must stop at its handler. All three sent above are at or over WM_USER, so
    // any that went on to default processing would be listed here.
    EXPECT_TRUE(window.defaultMessages.empty());
}

TEST_F(DispatchTest, UnmappedMessagesGoToDefWindowProc)
{
    window.SendMessage(WM_UNMAPPED, 1, 2);
    window.SendMessage(WM_COMMAND, 999, 0); // a command nobody handles
    // Only WM_UNMAPPED is counted. The unhandled command is below WM_USER, so the recording
    // override leaves it out.
    ASSERT_EQ(1u, window.defaultMessages.size());
    EXPECT_EQ(WM_UNMAPPED, window.defaultMessages[0]);
    // Default processing of a standard message still works through the chain.
    window.SetWindowText("changed");
    CString text;
    window.GetWindowText(text);
    EXPECT_EQ(CString("changed"), text);
}

TEST_F(DispatchTest, NotificationReachesHandlerWithItsResult)
{
    // The sender handle is null, so there is no control to reflect to, and the parent's entry has
    // to match by id 200 and code.
    NMHDR header = {nullptr, 200, static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(1234, window.SendMessage(WM_NOTIFY, 200, reinterpret_cast<LPARAM>(&header)));
    EXPECT_EQ(&header, window.notified);

    // Reset so that the null check below speaks for the second notification and not for the first.
    window.notified = nullptr;
    NMHDR other = {nullptr, 201, static_cast<UINT>(NM_CLICK)}; // another control id
    // The code matches but id 201 does not, so the result comes from default processing, which
    // answers 0, and the handler's 1234 must not appear.
    EXPECT_EQ(0, window.SendMessage(WM_NOTIFY, 201, reinterpret_cast<LPARAM>(&other)));
    EXPECT_EQ(nullptr, window.notified);
}

TEST_F(DispatchTest, TimerReachesOnTimer)
{
    window.SetTimer(42, 10);
    // WM_TIMER is delivered through the message queue, so the handler cannot run until messages
    // are pumped. The fatal check after it guards the read of the first id if the wait ran out.
    EXPECT_TRUE(PumpUntil([&] { return !window.timers.empty(); }));
    ASSERT_FALSE(window.timers.empty());
    EXPECT_EQ(42u, window.timers[0]);
}

TEST_F(DispatchTest, ButtonClickFromAPlainChildReachesTheParentMap)
{
    CButton button; // no reflect entries: the parent handles BN_CLICKED
    ASSERT_TRUE(button.Create("Go", BS_PUSHBUTTON | WS_VISIBLE, CRect(5, 5, 80, 30), &window, 400));
    // BM_CLICK makes the button act as if pressed and send WM_COMMAND with BN_CLICKED and its id
    // 400 to the parent, where the parent's entry for 400 takes it.
    button.SendMessage(BM_CLICK);
    ASSERT_EQ(1u, window.calls.size());
    EXPECT_EQ(CString("button clicked"), window.calls[0]);
}

TEST_F(DispatchTest, ReflectedNotificationsGoToTheControlInstead)
{
    SelfHandlingButton button;
    // The id is 400 again, for which the parent has a handler of its own. The empty list below
    // therefore shows that the control was asked first and that its handling ended the matter.
    ASSERT_TRUE(button.Create("Go", BS_PUSHBUTTON | WS_VISIBLE, CRect(5, 5, 80, 30), &window, 400));
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(1, button.reflectedClicks);
    EXPECT_TRUE(window.calls.empty());

    // This time the header names the button as sender, which is what allows reflection. Id 200 is
    // mapped in the parent too, so 55 instead of 1234 means the control won.
    NMHDR header = {button.m_hWnd, 200, static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(55, window.SendMessage(WM_NOTIFY, 200, reinterpret_cast<LPARAM>(&header)));
    EXPECT_EQ(1, button.reflectedNotifies);
    EXPECT_EQ(nullptr, window.notified);
}

TEST_F(DispatchTest, DestroyReleasesTheObjectAndCallsPostNcDestroy)
{
    // The handle is copied because m_hWnd is null after the destruction, while the checks below
    // still need the old value.
    HWND hwnd = window.m_hWnd;
    EXPECT_EQ(&window, CWnd::FromHandlePermanent(hwnd));
    EXPECT_TRUE(window.DestroyWindow());
    EXPECT_EQ(nullptr, window.m_hWnd);
    EXPECT_EQ(1, window.postNcDestroyCalls);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hwnd)) << "a destroyed window's object is forgotten";
}

// The objects of windows are one table for the whole process: a window made and bound on
// another thread is found from this one, and forgotten when it goes.
TEST(DispatchCreate, AWindowOfAnotherThreadIsFoundFromThisOne)
{
    TestWindow* made = nullptr;
    HWND hwnd = nullptr;
    // Both events are manual-reset and start unset, so a wait that begins after the signal still
    // passes.
    HANDLE bound = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread worker([&] {
        // A window can be destroyed only by the thread that made it, so the object lives on the
        // worker and is torn down there after the release signal.
        TestWindow window;
        if (window.CreateEx(0, nullptr, "worker", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr)) {
            // These two variables are written before the bound event is set and read after the
            // wait on it, which is what orders the access between the threads.
            made = &window;
            hwnd = window.m_hWnd;
        }
        ::SetEvent(bound);
        ::WaitForSingleObject(release, INFINITE);
        if (window.m_hWnd) window.DestroyWindow();
    });
    ::WaitForSingleObject(bound, INFINITE);
    ASSERT_NE(nullptr, hwnd);
    // This must stay a lookup. The worker is blocked and handles no messages, so sending one to
    // its window from here would wait forever, as the release signal comes from this thread.
    EXPECT_EQ(made, CWnd::FromHandlePermanent(hwnd));
    ::SetEvent(release);
    // The worker destroys its window after the release signal, so the second lookup has a definite
    // answer only once the thread has ended.
    worker.join();
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hwnd));
    ::CloseHandle(bound);
    ::CloseHandle(release);
}

TEST(DispatchCreate, OnCreateFailureLeavesNothingBound)
{
    TestWindow window;
    window.failCreate = true;
    EXPECT_FALSE(window.CreateEx(0, nullptr, "fails", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    EXPECT_EQ(1, window.createCalls);
    // The object had been bound when OnCreate ran. The system then destroyed the window, and the
    // object has to let go of the handle.
    EXPECT_EQ(nullptr, window.m_hWnd);
}

TEST(DispatchCreate, DestructorDestroysAWindowItCreated)
{
    // Kept outside the inner block so that the handle value can still be tested after the object's
    // destructor has run.
    HWND hwnd;
    {
        TestWindow window;
        ASSERT_TRUE(window.CreateEx(0, nullptr, "scoped", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
        hwnd = window.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hwnd));
}

// A window whose creation makes more windows: children made by an object bind to it from
// their first message, plain children made around them bind to nothing.
class CreatedChild : public CWnd {
public:
    HWND hwndSeenInCreate = nullptr;

protected:
    int OnCreate(LPCREATESTRUCT)
    {
        // Must equal the final handle. A binding made only after the create call returned would
        // leave null here.
        hwndSeenInCreate = m_hWnd;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CreatedChild, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class ParentMakingChildren : public CWnd {
public:
    // Members rather than locals of OnCreate, so both objects and their windows are still there
    // when the test inspects them after the parent's creation.
    CreatedChild first, second;
    HWND plainBefore = nullptr, plainBetween = nullptr, plainAfter = nullptr;

protected:
    HWND Plain()
    {
        // Goes straight to the system with no object involved. If the library were still waiting
        // to bind an object, this window is the one it could wrongly pick up.
        return ::CreateWindowExA(0, "STATIC", "plain", WS_CHILD, 0, 0, 10, 10, m_hWnd, nullptr, nullptr, nullptr);
    }
    int OnCreate(LPCREATESTRUCT)
    {
        // The order covers three moments, with the parent's own CreateEx still running in all of
        // them: before a nested creation, after one has finished, and after a second. A pending
        // object that was not cleared, or was restored wrongly by a nested creation, would bind
        // one of the plain windows.
        plainBefore = Plain();
        if (!first.Create(nullptr, "first", WS_CHILD, CRect(0, 0, 10, 10), this, 1)) return -1;
        plainBetween = Plain();
        if (!second.Create(nullptr, "second", WS_CHILD, CRect(0, 0, 10, 10), this, 2)) return -1;
        plainAfter = Plain();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ParentMakingChildren, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(DispatchCreate, WindowsMadeDuringACreationBindOnlyToTheirOwnObjects)
{
    ParentMakingChildren parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    EXPECT_EQ(&parent, CWnd::FromHandlePermanent(parent.m_hWnd));
    // For both children the object, its handle, the handle seen in OnCreate and the parent must
    // agree, so a swap between the two would show as well.
    for (CreatedChild* child : {&parent.first, &parent.second}) {
        ASSERT_NE(nullptr, child->m_hWnd);
        EXPECT_EQ(child->m_hWnd, child->hwndSeenInCreate);
        EXPECT_EQ(child, CWnd::FromHandlePermanent(child->m_hWnd));
        EXPECT_EQ(parent.m_hWnd, ::GetParent(child->m_hWnd));
    }
    for (HWND plain : {parent.plainBefore, parent.plainBetween, parent.plainAfter}) {
        ASSERT_NE(nullptr, plain);
        EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(plain));
    }
    // And a window made after it all, with no object waiting, stays unbound as well.
    CreatedChild later;
    ASSERT_TRUE(later.Create(nullptr, "later", WS_CHILD, CRect(0, 0, 10, 10), &parent, 3));
    EXPECT_EQ(later.m_hWnd, later.hwndSeenInCreate);
    // By now the parent's creation and that of a later child have both finished, so nothing may be
    // left over to bind this window.
    HWND plainLast =
        ::CreateWindowExA(0, "STATIC", "plain", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd, nullptr, nullptr, nullptr);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(plainLast));
}

// Subclassing a window made elsewhere: its messages run through our map; unsubclassing
// gives it back untouched.
class CharCountingEdit : public CEdit {
public:
    std::vector<UINT> chars;

protected:
    void OnChar(UINT ch, UINT repeat, UINT flags)
    {
        chars.push_back(ch);
        // The character is recorded before the choice. Sending a, x, b therefore leaves three
        // entries in the list but only "ab" in the control.
        if (ch != 'x') CEdit::OnChar(ch, repeat, flags); // swallow 'x'
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CharCountingEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

TEST(DispatchSubclass, SubclassedControlRunsThroughTheMapAndCanBeReleased)
{
    HWND edit = ::CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, edit);
    // Remembered to compare after the release: equal values mean the window has its own procedure
    // back.
    LONG_PTR originalProc = ::GetWindowLongPtrA(edit, GWLP_WNDPROC);
    {
        CharCountingEdit wrapper;
        ASSERT_TRUE(wrapper.SubclassWindow(edit));
        EXPECT_EQ(&wrapper, CWnd::FromHandlePermanent(edit));
        // The second object is a temporary that is refused and destroyed in this line. The
        // characters sent next must still reach the first wrapper, so its end must not disturb the
        // existing binding.
        EXPECT_FALSE(CharCountingEdit().SubclassWindow(edit)); // one object per window
        // Sent straight to the handle, so the characters go through the window procedure and the
        // map with no message loop. The 1 is the repeat count in lParam.
        for (char ch : {'a', 'x', 'b'}) ::SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(ch), 1);
        EXPECT_EQ((std::vector<UINT>{'a', 'x', 'b'}), wrapper.chars);
        CString text;
        wrapper.GetWindowText(text);
        EXPECT_EQ(CString("ab"), text);
        EXPECT_EQ(edit, wrapper.UnsubclassWindow());
        EXPECT_EQ(originalProc, ::GetWindowLongPtrA(edit, GWLP_WNDPROC));
        EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(edit)) << "a released window has no object";
    }
    EXPECT_TRUE(::IsWindow(edit)); // a subclassing object does not own the window
    ::DestroyWindow(edit);
}

TEST(DispatchSubclass, FromHandleWrapsForeignWindowsTemporarily)
{
    HWND foreign =
        ::CreateWindowExA(0, "STATIC", "foreign", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, foreign);
    CWnd* first = CWnd::FromHandle(foreign);
    ASSERT_NE(nullptr, first);
    // A second lookup must return the same wrapper, not a new one per call.
    EXPECT_EQ(first, CWnd::FromHandle(foreign));
    // The wrapper is temporary: the lookup that knows only bound objects does not find it.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(foreign));
    CString text;
    first->GetWindowText(text);
    EXPECT_EQ(CString("foreign"), text);
    EXPECT_EQ(nullptr, CWnd::FromHandle(nullptr));
    ::DestroyWindow(foreign);
}

// The message loop's PreTranslateMessage walk offers a message to the window and then to
// its parents.
class KeyEatingParent : public CWnd {
public:
    int seen = 0;
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_F9) {
            ++seen;
            // TRUE says the message is used up, so the loop neither translates nor dispatches it.
            // Other messages get FALSE and go on to the child.
            return TRUE;
        }
        return FALSE;
    }
};

TEST(DispatchPreTranslate, ParentsSeeTheirChildrensKeysFirst)
{
    KeyEatingParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    CharCountingEdit child;
    ASSERT_TRUE(child.CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 5));
    ::PostMessageA(child.m_hWnd, WM_KEYDOWN, VK_F9, 1);
    ::PostMessageA(child.m_hWnd, WM_CHAR, 'q', 1);
    // Both messages are posted because a sent one would bypass the loop and its
    // PreTranslateMessage walk. Posted messages keep their order, so once the character has
    // arrived the F9 key has been dealt with.
    EXPECT_TRUE(PumpUntil([&] { return !child.chars.empty(); }));
    EXPECT_EQ(1, parent.seen);
    EXPECT_EQ((std::vector<UINT>{'q'}), child.chars);
}

// A window class whose own procedure answers every user message with a value naming the
// message and its wParam: a test sees which message reached the window's original procedure.
LRESULT EchoOf(UINT message, WPARAM wParam)
{
    // Message and wParam can be read apart while wParam stays below 1000: WM_OUTER is 1044, so
    // with wParam 1 the value is 1044001.
    return static_cast<LRESULT>(message) * 1000 + static_cast<LRESULT>(wParam);
}

LRESULT CALLBACK EchoProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The echo covers WM_USER up to but not including WM_APP. The rest takes the default path,
    // which creation and destruction depend on.
    if (message >= WM_USER && message < WM_APP) return EchoOf(message, wParam);
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND CreateEchoWindow()
{
    // A static local, so the class is registered on the first call only; registering the same name
    // again would fail. Every later call just makes another window.
    static const ATOM atom = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &EchoProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "KvaTestEcho";
        return ::RegisterClassA(&wc);
    }();
    static_cast<void>(atom);
    return ::CreateWindowExA(0, "KvaTestEcho", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             ::GetModuleHandleA(nullptr), nullptr);
}

const UINT WM_OUTER = WM_USER + 20;
const UINT WM_INNER = WM_USER + 21;
const UINT WM_THROW_STD = WM_USER + 22;
const UINT WM_THROW_OTHER = WM_USER + 23;
// Echo values start at 1024000, so 5 cannot be mistaken for an answer of the original procedure.
const LRESULT kMappedAnswer = 5;

// The idle pass drops wrappers of windows that are gone: at once when wrappers came since its
// last sweep, else within kTempSweepEvery passes; wrappers of live windows stay.
TEST(DispatchSubclass, WrappersOfGoneWindowsAreDroppedByTheIdlePass)
{
    const auto plain = [] {
        return ::CreateWindowExA(0, "STATIC", "temp", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    };
    CWnd::DeleteTempMap();
    // Runs enough passes for a periodic sweep to fall due, which clears wrappers that earlier
    // tests left for destroyed windows and gives a stable starting count.
    for (unsigned i = 0; i < CWnd::kTempSweepEvery; ++i) CWnd::DeleteTempMap(); // a sweep now
    // Later counts are compared with this one, not with zero, because wrappers of windows that
    // still live may remain.
    const size_t start = CWnd::TempWindowCount();
    HWND live = plain(), gone = plain();
    CWnd* liveWrapper = CWnd::FromHandle(live);
    // The returned pointer is not needed: the call is made to add a wrapper, the second of the two
    // counted next.
    CWnd::FromHandle(gone);
    ASSERT_EQ(start + 2, CWnd::TempWindowCount());
    ::DestroyWindow(gone);
    CWnd::DeleteTempMap(); // wrappers came: this pass sweeps
    EXPECT_EQ(start + 1, CWnd::TempWindowCount());
    // Finds the existing wrapper and so adds none. That matters for the next part, which needs a
    // state where nothing came since the last sweep.
    EXPECT_EQ(liveWrapper, CWnd::FromHandle(live));

    ::DestroyWindow(live);
    unsigned passes = 0;
    // The second bound ends the loop if the wrapper is never dropped, so a fault shows as a failed
    // check and not as a hang.
    while (CWnd::TempWindowCount() > start && passes < 2 * CWnd::kTempSweepEvery) {
        CWnd::DeleteTempMap();
        ++passes;
    }
    EXPECT_EQ(start, CWnd::TempWindowCount());
    EXPECT_GT(passes, 1u) << "nothing came since the last sweep: the check waits";
    EXPECT_LE(passes, CWnd::kTempSweepEvery);
}

// Handlers that re-enter their own window, leave the answer to Default() or fail.
class NestingWindow : public CWnd {
public:
    UINT innerMessage = WM_INNER; // what the outer handler sends to its own window first
    // Starts at -1, a value the echo cannot give for these messages, so it means that no inner
    // message was sent.
    LRESULT innerSeenByOuter = -1;

protected:
    LRESULT OnOuter(WPARAM, LPARAM)
    {
        innerSeenByOuter = SendMessage(innerMessage, 2);
        // Default() takes no arguments and must answer for the message now being handled. The
        // inner send has just put another message through the same object, so its details must
        // have been put back to the outer ones.
        return Default();
    }
    LRESULT OnInner(WPARAM, LPARAM) { return Default(); }
    LRESULT OnThrowStd(WPARAM, LPARAM) { throw std::runtime_error("handler failed"); }
    // Throws an int, which is not a std::exception and carries no text, so the dispatcher has to
    // catch it by another path than the one above.
    LRESULT OnThrowOther(WPARAM, LPARAM) { throw 7; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NestingWindow, CWnd)
    ON_MESSAGE(WM_OUTER, OnOuter)
    ON_MESSAGE(WM_INNER, OnInner)
    ON_MESSAGE(WM_THROW_STD, OnThrowStd)
    ON_MESSAGE(WM_THROW_OTHER, OnThrowOther)
END_MESSAGE_MAP()

TEST(DispatchNested, DefaultAnswersTheMessageOfItsOwnLevel)
{
    HWND echo = CreateEchoWindow();
    ASSERT_NE(nullptr, echo);
    NestingWindow window;
    ASSERT_TRUE(window.SubclassWindow(echo));
    EXPECT_EQ(EchoOf(WM_OUTER, 1), ::SendMessageA(echo, WM_OUTER, 1, 0));
    // The inner level gives 1045002 and the outer one 1044001. If the levels shared one record,
    // the outer Default() would repeat the inner message.
    EXPECT_EQ(EchoOf(WM_INNER, 2), window.innerSeenByOuter);
    // And once more, so a level left over from the first round would show.
    window.innerSeenByOuter = -1;
    EXPECT_EQ(EchoOf(WM_OUTER, 3), ::SendMessageA(echo, WM_OUTER, 3, 0));
    EXPECT_EQ(EchoOf(WM_INNER, 2), window.innerSeenByOuter);
    window.UnsubclassWindow();
    ::DestroyWindow(echo);
}

TEST(DispatchFault, AnExceptionFromAHandlerIsTracedAndTheMessageGetsItsDefaultAnswer)
{
    struct Case {
        const char* name;
        UINT message;
        UINT inner; // what WM_OUTER's handler sends first
        LRESULT innerExpected; // what it gets back (-1: not sent)
        UINT failing; // the message whose handler throws
        const char* tracedText; // besides the message number
    };
    // The nested row sends WM_OUTER, whose handler first sends WM_THROW_STD with wParam 2. The
    // inner answer is then the echo 1046002, while the outer message still gets 1044001.
    const Case cases[] = {
        {"standard exception", WM_THROW_STD, WM_INNER, -1, WM_THROW_STD, "handler failed"},
        {"other exception", WM_THROW_OTHER, WM_INNER, -1, WM_THROW_OTHER, "KvaWndProc"},
        // A failing inner level leaves the outer level's Default() intact.
        {"nested", WM_OUTER, WM_THROW_STD, EchoOf(WM_THROW_STD, 2), WM_THROW_STD, "handler failed"},
    };
    for (const Case& c : cases) {
        HWND echo = CreateEchoWindow();
        ASSERT_NE(nullptr, echo) << c.name;
        NestingWindow window;
        ASSERT_TRUE(window.SubclassWindow(echo)) << c.name;
        window.innerMessage = c.inner;
        // Capturing begins after the subclassing and just before the send, so the text searched
        // below comes from this case.
        CapturedTrace trace;

        EXPECT_EQ(EchoOf(c.message, 1), ::SendMessageA(echo, c.message, 1, 0)) << c.name;
        EXPECT_EQ(c.innerExpected, window.innerSeenByOuter) << c.name;
        char number[16];
        // Uses the message that throws, not the one sent. In the nested row these differ:
        // WM_THROW_STD is 1046, so the text looked for is 0x0416.
        std::snprintf(number, sizeof number, "0x%04X", c.failing);
        EXPECT_TRUE(trace.Contains(number)) << c.name;
        EXPECT_TRUE(trace.Contains(c.tracedText)) << c.name;
        // The object goes on working.
        EXPECT_EQ(&window, CWnd::FromHandlePermanent(echo)) << c.name;
        EXPECT_EQ(EchoOf(WM_INNER, 4), ::SendMessageA(echo, WM_INNER, 4, 0)) << c.name;

        window.UnsubclassWindow();
        ::DestroyWindow(echo);
    }
}

// A procedure that someone else put on top of ours (as a control library or a hook may): it
// passes everything on to the procedure it replaced.
WNDPROC g_beneathForeign = nullptr;
LRESULT CALLBACK ForeignProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // CallWindowProcA is needed because the value obtained when replacing a procedure may be a
    // special handle and not an address that can be called directly.
    return ::CallWindowProcA(g_beneathForeign, hwnd, message, wParam, lParam);
}

// Answers WM_OUTER itself: the answer tells whether an object is bound.
class MappedWindow : public CWnd {
protected:
    // WM_INNER has no entry in this class, so a bound object still lets that message through to
    // the original procedure.
    LRESULT OnOuter(WPARAM, LPARAM) { return kMappedAnswer; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MappedWindow, CWnd)
    ON_MESSAGE(WM_OUTER, OnOuter)
END_MESSAGE_MAP()

TEST(DispatchSubclass, AnUnboundWindowStillInOurChainReachesItsOriginalProcedure)
{
    struct Case {
        const char* name;
        // Takes the owning pointer by reference, so one case can release the window and keep the
        // object while the other destroys the object itself.
        void (*unbind)(std::unique_ptr<MappedWindow>& object);
    };
    const Case cases[] = {
        {"unsubclassed", [](std::unique_ptr<MappedWindow>& object) { object->UnsubclassWindow(); }},
        {"object destroyed", [](std::unique_ptr<MappedWindow>& object) { object.reset(); }},
    };
    for (const Case& c : cases) {
        HWND echo = CreateEchoWindow();
        ASSERT_NE(nullptr, echo) << c.name;
        auto object = std::make_unique<MappedWindow>();
        ASSERT_TRUE(object->SubclassWindow(echo)) << c.name;
        // Swapping the procedure and saving the replaced one happen in one statement, before the
        // next message is sent. ForeignProc has nothing to call until the global is set.
        g_beneathForeign = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(echo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ForeignProc)));
        EXPECT_EQ(kMappedAnswer, ::SendMessageA(echo, WM_OUTER, 1, 0)) << c.name;

        // Our procedure cannot be taken out from under the foreign one; it forwards instead.
        c.unbind(object);
        EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(echo)) << c.name;
        EXPECT_EQ(reinterpret_cast<LONG_PTR>(&ForeignProc), ::GetWindowLongPtrA(echo, GWLP_WNDPROC)) << c.name;
        // With no object bound, the path is foreign procedure, then the library's, then the echo,
        // giving 1044003. An answer of 5 would mean that the old object was still in use.
        EXPECT_EQ(EchoOf(WM_OUTER, 3), ::SendMessageA(echo, WM_OUTER, 3, 0)) << c.name;

        // A new object binds again, and what it leaves unhandled still reaches the original.
        MappedWindow again;
        ASSERT_TRUE(again.SubclassWindow(echo)) << c.name;
        EXPECT_EQ(kMappedAnswer, ::SendMessageA(echo, WM_OUTER, 1, 0)) << c.name;
        // Guards against the library taking the foreign procedure as the original on the second
        // binding. ForeignProc would then forward to the library and back again without end.
        EXPECT_EQ(EchoOf(WM_INNER, 4), ::SendMessageA(echo, WM_INNER, 4, 0)) << c.name;
        again.UnsubclassWindow();
        EXPECT_EQ(EchoOf(WM_INNER, 5), ::SendMessageA(echo, WM_INNER, 5, 0)) << c.name;
        ::DestroyWindow(echo);
    }
}

} // namespace

namespace {

// Owner-drawn and self-colouring controls, as the skin's controls are built.
class OwnerDrawnButton : public CButton {
public:
    int drawCalls = 0;
    void DrawItem(LPDRAWITEMSTRUCT item) override
    {
        // The check on the item's window shows that the draw request came back to the very control
        // it was meant for.
        if (item->hwndItem == m_hWnd) ++drawCalls;
    }
};

class ColouredStatic : public CStatic {
public:
    // The brush is a member because the handle returned from CtlColor is used after the handler
    // has ended. The control keeps ownership and must outlive that use.
    CBrush brush{RGB(253, 253, 253)};
    // Starts at a value that is none of the control kinds, so a handler that never ran cannot pass
    // for one that saw the static kind.
    UINT kindSeen = 99;

protected:
    HBRUSH CtlColor(CDC* dc, UINT kind)
    {
        kindSeen = kind;
        dc->SetTextColor(RGB(79, 79, 79));
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColouredStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// A parent that colours controls itself but leaves the rest to the base (reflection).
class ColouringParent : public CWnd {
public:
    HWND special = nullptr;
    CBrush own{RGB(1, 2, 3)};

protected:
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind)
    {
        if (control && control->m_hWnd == special) return own;
        // Calling the base is what hands the question on to the control. Without it, a control
        // with its own colour handler would not be asked.
        return CWnd::OnCtlColor(dc, control, kind);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColouringParent, CWnd)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST(DispatchReflect, OwnerDrawnControlDrawsItself)
{
    CWnd parent;
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    OwnerDrawnButton button;
    ASSERT_TRUE(button.Create("", BS_OWNERDRAW | WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 21000));
    button.Invalidate();
    // UpdateWindow sends WM_PAINT at once, so the button is drawn without a message loop. The
    // parent is visible too, since a child of a hidden window would get no paint.
    button.UpdateWindow();
    // A lower bound, because showing the button may already have caused a drawing before this one.
    EXPECT_GE(button.drawCalls, 1);
}

TEST(DispatchReflect, ColourMessagesReachTheControlThroughTheParentsBaseHandler)
{
    ColouringParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    ColouredStatic coloured;
    ASSERT_TRUE(coloured.Create("text", WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 1129));
    CStatic special;
    ASSERT_TRUE(special.Create("text", WS_VISIBLE, CRect(0, 30, 50, 50), &parent, 1130));
    parent.special = special.m_hWnd;

    CClientDC dc(&coloured);
    // Sends the message as the control itself would while painting: the device context in wParam
    // and the control's handle in lParam.
    LRESULT brush = parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                       reinterpret_cast<LPARAM>(coloured.m_hWnd));
    EXPECT_EQ(reinterpret_cast<LRESULT>(static_cast<HBRUSH>(coloured.brush)), brush);
    EXPECT_EQ(static_cast<UINT>(CTLCOLOR_STATIC), coloured.kindSeen);
    // The colour is read from the caller's device context, so the reflected handler must have
    // worked on that context and not on a copy.
    EXPECT_EQ(RGB(79, 79, 79), ::GetTextColor(dc.m_hDC));

    brush = parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                               reinterpret_cast<LPARAM>(special.m_hWnd));
    // For the special control the parent answers before its base is called, so its own brush comes
    // back without reflection.
    EXPECT_EQ(reinterpret_cast<LRESULT>(static_cast<HBRUSH>(parent.own)), brush);
}

// A control whose reflected colour handler declines (gives no brush).
class DecliningStatic : public CStatic {
public:
    int asked = 0;

protected:
    HBRUSH CtlColor(CDC*, UINT)
    {
        // Counted to show that the control is asked once per message, even when a parent handler
        // and the default path both take part.
        ++asked;
        return nullptr;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DecliningStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// A parent window class whose own procedure has its own colour for static controls.
HBRUSH ParentClassBrush()
{
    // Created on the first call and kept for the process, so the window procedure and the test
    // compare the same handle.
    static HBRUSH brush = ::CreateSolidBrush(RGB(4, 5, 6));
    return brush;
}

LRESULT CALLBACK ColouringClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLORSTATIC) return reinterpret_cast<LRESULT>(ParentClassBrush());
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

const char* ColouringParentClass()
{
    static const char* name = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &ColouringClassProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "KvaTestColouringParent";
        ::RegisterClassA(&wc);
        // The returned name points to a string literal, so it stays valid after the local class
        // structure has gone.
        return wc.lpszClassName;
    }();
    return name;
}

TEST(DispatchReflect, ADecliningControlLeavesTheColourToTheParentsDefault)
{
    struct Case {
        const char* name;
        bool parentHandler; // the parent has a colour handler that calls the base
        bool parentClassColour; // the parent's own procedure answers with its brush
    };
    const Case cases[] = {
        {"no parent handler", false, false},
        {"parent handler calls the base", true, false},
        {"parent procedure colours", false, true},
        {"parent handler and procedure", true, true},
    };
    for (const Case& c : cases) {
        // In ColouringParent the special handle stays null here, so the handler finds no match and
        // goes to its base for this control.
        std::unique_ptr<CWnd> parent = c.parentHandler ? std::make_unique<ColouringParent>() : std::make_unique<CWnd>();
        ASSERT_TRUE(parent->CreateEx(0, c.parentClassColour ? ColouringParentClass() : nullptr, "parent",
                                     WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr))
            << c.name;
        DecliningStatic control;
        ASSERT_TRUE(control.Create("text", WS_VISIBLE, CRect(0, 0, 50, 20), parent.get(), 1131)) << c.name;
        CClientDC dc(&control);
        const WPARAM dcParam = reinterpret_cast<WPARAM>(dc.m_hDC);
        const LPARAM controlParam = reinterpret_cast<LPARAM>(control.m_hWnd);
        // The expected value is worked out by calling DefWindowProcA directly. That bypasses the
        // parent's dispatch, so the control is not asked and its count still starts from zero.
        const LRESULT expected = c.parentClassColour
                                     ? reinterpret_cast<LRESULT>(ParentClassBrush())
                                     : ::DefWindowProcA(parent->m_hWnd, WM_CTLCOLORSTATIC, dcParam, controlParam);

        LRESULT brush = parent->SendMessage(WM_CTLCOLORSTATIC, dcParam, controlParam);
        // Exactly one: a null brush must not lead to the control being asked again on the way to
        // the default.
        EXPECT_EQ(1, control.asked) << c.name;
        EXPECT_NE(0, brush) << c.name;
        EXPECT_EQ(expected, brush) << c.name;
    }
}

} // namespace
