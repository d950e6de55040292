/*
 * Runs the class library against real windows, device contexts and controls. The application tests
 * drive AfxWinMain through a small application whose main window destroys itself from a timer, so
 * the message loop ends without a user. The other tests make a GDI object or control, change it
 * through its wrapper and read the result back from the system.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "classlib/ClassLib.h"

namespace {

// An application whose start-up makes a main window that closes itself from a timer.
class TestApp : public CWinApp {
public:
    explicit TestApp(BOOL startOk) : CWinApp("Kva Test App"), m_startOk(startOk) {}
    int initCalls = 0, exitCalls = 0;
    CString commandLine;

    BOOL InitInstance() override
    {
        ++initCalls;
        commandLine = m_lpCmdLine;
        if (!m_startOk) return FALSE;
        // Stored before the window is created, so the destructor frees the object also when
        // CreateEx fails.
        m_window = new ClosingWindow;
        if (!m_window->CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr))
            return FALSE;
        // The run ends through this pointer: once the main window it names is destroyed, the
        // message loop stops.
        m_pMainWnd = m_window;
        m_window->SetTimer(1, 10);
        return TRUE;
    }
    int ExitInstance() override
    {
        ++exitCalls;
        // An arbitrary value, distinct from 0 and 1, that shows the program's exit code comes from
        // here.
        return 7;
    }
    // After a refused start m_window is still null, and deleting null does nothing.
    ~TestApp() override { delete m_window; }

private:
    class ClosingWindow : public CWnd {
    protected:
        void OnTimer(UINT_PTR) { DestroyWindow(); }
        DECLARE_MESSAGE_MAP()
    };
    BOOL m_startOk;
    ClosingWindow* m_window = nullptr;
};

BEGIN_MESSAGE_MAP(TestApp::ClosingWindow, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(AppTest, RunEndsWhenTheMainWindowIsDestroyed)
{
    TestApp app(TRUE);
    // Constructing the object is enough to register it as both the application and the main
    // thread's object; nothing has run yet.
    EXPECT_EQ(&app, AfxGetApp());
    EXPECT_EQ(&app, AfxGetThread());
    char cmd[] = "/S";
    EXPECT_EQ(7, AfxWinMain(::GetModuleHandleA(nullptr), nullptr, cmd, SW_HIDE));
    EXPECT_EQ(1, app.initCalls);
    EXPECT_EQ(1, app.exitCalls);
    EXPECT_EQ(CString("/S"), app.commandLine);
    // The C++ window object still lives until app is destroyed, so the pointer must have been
    // cleared when its window went.
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    EXPECT_STREQ("Kva Test App", AfxGetAppName());
}

// With InitInstance returning FALSE no loop runs, yet ExitInstance is called once and its 7 is
// still the result. The null command line reaches the application as an empty string.
TEST(AppTest, FailedStartStillGetsExitInstance)
{
    TestApp app(FALSE);
    EXPECT_EQ(7, AfxWinMain(::GetModuleHandleA(nullptr), nullptr, nullptr, SW_HIDE));
    EXPECT_EQ(1, app.initCalls);
    EXPECT_EQ(1, app.exitCalls);
    EXPECT_EQ(CString(""), app.commandLine);
}

TEST(AppTest, ResourceHandleCanBeSwitchedAndBack)
{
    HINSTANCE saved = AfxGetResourceHandle();
    // GetModuleHandle adds no reference, so there is nothing to free afterwards.
    HMODULE other = ::GetModuleHandleA("user32.dll");
    AfxSetResourceHandle(other);
    EXPECT_EQ(other, AfxGetResourceHandle());
    AfxSetResourceHandle(saved);
    EXPECT_EQ(saved, AfxGetResourceHandle());
    // The module's own handle is separate from the resource handle and stays that of the test
    // program.
    EXPECT_EQ(::GetModuleHandleA(nullptr), KvaThisModule());
}

TEST(GdiTest, MemoryDcDrawsIntoABitmapAndRestoresSelections)
{
    CClientDC screen(nullptr);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    // Made compatible with the screen, not with the memory DC: a fresh memory DC holds a 1 by 1
    // monochrome bitmap, and a bitmap made from it would be monochrome too.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 8, 8));
    CBitmap* old = memory.SelectObject(&bitmap);
    ASSERT_NE(nullptr, old);
    // The exact comparisons below need a display of at least 24-bit colour; a 16-bit one would
    // round 253 and 79 to other values.
    memory.FillSolidRect(CRect(0, 0, 8, 8), RGB(253, 253, 253));
    memory.FillSolidRect(2, 2, 1, 1, RGB(79, 79, 79));
    EXPECT_EQ(RGB(253, 253, 253), memory.GetPixel(0, 0));
    EXPECT_EQ(RGB(79, 79, 79), memory.GetPixel(2, 2));
    // Selecting the old bitmap back returns the one it replaces, and frees ours from the DC, as a
    // bitmap must not be deleted while selected.
    EXPECT_EQ(bitmap.m_hObject, memory.SelectObject(old)->m_hObject);

    BITMAP info = {};
    EXPECT_NE(0, bitmap.GetBitmap(&info));
    EXPECT_EQ(8, info.bmWidth);
}

TEST(GdiTest, WindowFontRoundTrip)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, "STATIC", "text", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr));
    CFont font;
    LOGFONTA logFont = {};
    logFont.lfHeight = -12;
    logFont.lfWeight = 800;
    lstrcpyA(logFont.lfFaceName, "Arial");
    ASSERT_TRUE(font.CreateFontIndirect(&logFont));
    window.SetFont(&font);
    ASSERT_NE(nullptr, window.GetFont());
    // Compared by handle, since what has to match is the GDI font, whichever wrapper object
    // GetFont returns.
    EXPECT_EQ(font.m_hObject, window.GetFont()->m_hObject);
    LOGFONTA back = {};
    EXPECT_NE(0, window.GetFont()->GetLogFont(&back));
    EXPECT_EQ(800, back.lfWeight);
}

TEST(ControlsTest, ListViewTextLongerThanTheFirstBuffer)
{
    EnsureCommonControls();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    CListCtrl list;
    ASSERT_TRUE(list.Create(LVS_REPORT | WS_VISIBLE, CRect(0, 0, 280, 180), &parent, 11001));
    ASSERT_EQ(0, list.InsertColumn(0, "SSID", LVCFMT_LEFT, 100));
    ASSERT_EQ(1, list.InsertColumn(1, "Channel", LVCFMT_LEFT, 60));
    ASSERT_EQ(0, list.InsertItem(0, "first"));
    // At 700 characters the text is meant to outgrow the first read buffer, so GetItemText has to
    // try again with a larger one to return it whole.
    CString longText(std::string(700, 'n').c_str());
    EXPECT_TRUE(list.SetItemText(0, 1, longText));
    EXPECT_EQ(longText, list.GetItemText(0, 1));
    EXPECT_EQ(CString("first"), list.GetItemText(0, 0));
    EXPECT_EQ(CString(""), list.GetItemText(5, 0)); // no such row
    EXPECT_TRUE(list.SetItemData(0, 0xABCD));
    EXPECT_EQ(0xABCDu, list.GetItemData(0));

    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASLINES, CRect(0, 0, 100, 100), &parent, 11002));
    HTREEITEM root = tree.InsertItem("Adapters");
    HTREEITEM child = tree.InsertItem("KVA-4410", root);
    EXPECT_EQ(root, tree.GetRootItem());
    EXPECT_EQ(child, tree.GetChildItem(root));
    EXPECT_EQ(root, tree.GetParentItem(child));
    EXPECT_EQ(CString("KVA-4410"), tree.GetItemText(child));

    CComboBox combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 11003));
    combo.AddString("one");
    CString item("unchanged");
    // The list holds one string, so index 3 is out of range; the old text must be cleared rather
    // than left to pass for an answer.
    combo.GetLBText(3, item);
    EXPECT_TRUE(item.IsEmpty());
    combo.GetLBText(0, item);
    EXPECT_EQ(CString("one"), item);
}

} // namespace
