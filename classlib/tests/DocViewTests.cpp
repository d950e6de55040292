/*
 * Builds documents, frames, views and other window parts from the test program's resources and
 * checks their order of events, layout and lifetime. Most objects of the document tests write into
 * one shared event list, which a test clears before the step it looks at and then compares as a
 * whole. The fixture opens a template and afterwards closes the frame, which deletes itself and
 * its view. The remaining tests stand alone and cover splitter columns, menu texts, scrolling,
 * pinned device values and drawing a picture file.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <gdiplus.h>

#include <memory>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "classlib/ClassLib.h"

// The class library's current-thread slot (classlib/CWinThread.cpp), which CWinApp fills.
void KvaSetCurrentThread(CWinThread* thread);

namespace {

enum { IDR_TEST_FRAME = 2101, IDD_TEST_FORM = 2102, IDD_TEST_BAR = 2103 };
enum { ID_REFRESH = 40001, ID_STATION = 40002, ID_ACCESS_POINT = 40003, ID_ABOUT = 40004 };

// Shared by the whole program, and destructors write to it as well, so events from the end of one
// test would show in the next if they were not cleared.
std::vector<std::string> g_events; // what the objects under test saw, in order

class EventDoc : public CDocument {
    DECLARE_DYNCREATE(EventDoc)
public:
    BOOL OnNewDocument() override
    {
        g_events.push_back("doc new");
        return CDocument::OnNewDocument();
    }
};
IMPLEMENT_DYNCREATE(EventDoc, CDocument)

// The application's main window as the view's initial update saw it.
CWnd* g_mainWindowAtUpdate = nullptr;

class EventView : public CView {
    DECLARE_DYNCREATE(EventView)
public:
    ~EventView() override { g_events.push_back("view deleted"); }
    void OnInitialUpdate() override
    {
        // The text depends on whether the document is already attached, so the expected list also
        // proves that this happened before the first update.
        g_events.push_back(GetDocument() ? "view update with doc" : "view update");
        g_mainWindowAtUpdate = AfxGetMainWnd();
    }
    void OnRefresh() { g_events.push_back("view refresh"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(EventView, CView)
BEGIN_MESSAGE_MAP(EventView, CView)
    ON_COMMAND(ID_REFRESH, OnRefresh)
END_MESSAGE_MAP()

class EventFrame : public CFrameWnd {
    DECLARE_DYNCREATE(EventFrame)
public:
    ~EventFrame() override { g_events.push_back("frame deleted"); }
    CDialogBar m_bar;
    void OnStation() { g_events.push_back("frame station"); }
    void OnBarButton() { g_events.push_back("frame bar button"); }

protected:
    int OnCreate(LPCREATESTRUCT cs)
    {
        // The base has to succeed before the bar is made as its child. Either failure returns -1,
        // which refuses the whole frame.
        if (CFrameWnd::OnCreate(cs) == -1) return -1;
        return m_bar.Create(this, IDD_TEST_BAR, CBRS_ALIGN_BOTTOM, 0xE801) ? 0 : -1;
    }
    DECLARE_MESSAGE_MAP()
};
// The refresh command is mapped to the station handler on purpose: if the frame were asked before
// the view, the list would show "frame station" in place of "view refresh".
IMPLEMENT_DYNCREATE(EventFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(EventFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_STATION, OnStation)
    ON_COMMAND(ID_REFRESH, OnStation) // the active view comes first
    ON_BN_CLICKED(1102, OnBarButton)
END_MESSAGE_MAP()

class FormUnderTest : public CFormView {
    DECLARE_DYNCREATE(FormUnderTest)
public:
    FormUnderTest() : CFormView(IDD_TEST_FORM) {}
    CString m_text = "from the member";
    // The one line serves both directions: the exchange object decides whether the member is
    // written to the control or read from it.
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 1001, m_text); }
};
IMPLEMENT_DYNCREATE(FormUnderTest, CFormView)

class DocViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureCommonControls();
        g_events.clear();
    }
    void TearDown() override
    {
        // The frame goes first, while the template is still there. Its object is deleted along
        // with its window, so a test that closes the frame must set this pointer to null itself.
        if (m_frame) m_frame->DestroyWindow();
        m_template.reset();
    }
    EventFrame* Open(const CRuntimeClass* viewClass = RUNTIME_CLASS(EventView))
    {
        m_template = std::make_unique<CSingleDocTemplate>(IDR_TEST_FRAME, RUNTIME_CLASS(EventDoc),
                                                          RUNTIME_CLASS(EventFrame), viewClass);
        CDocument* doc = m_template->OpenDocumentFile(nullptr, FALSE);
        // No document or no view gives null, which each test checks before it uses the frame. The
        // stored frame then stays null as well, and TearDown skips it.
        if (!doc || doc->GetViews().empty()) return nullptr;
        // The frame is reached through the first view. The cast holds because the template was
        // given EventFrame as its frame class.
        m_frame = static_cast<EventFrame*>(doc->GetViews().front()->GetParentFrame());
        return m_frame;
    }
    std::unique_ptr<CSingleDocTemplate> m_template;
    EventFrame* m_frame = nullptr;
};

TEST_F(DocViewTest, TheTemplateMakesDocumentFrameAndViewAndUpdatesTheViewOnce)
{
    EventFrame* frame = Open();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ((std::vector<std::string>{"doc new", "view update with doc"}), g_events);
    CView* view = frame->GetActiveView();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(m_template->GetOnlyDocument(), view->GetDocument());
    EXPECT_EQ(AFX_IDW_PANE_FIRST, ::GetDlgCtrlID(view->m_hWnd));
    EXPECT_NE(nullptr, ::GetMenu(frame->m_hWnd));
    EXPECT_EQ(::GetMenu(frame->m_hWnd), frame->m_hMenuDefault);

    // A second request starts the one document afresh in the same frame.
    g_events.clear();
    EXPECT_EQ(m_template->GetOnlyDocument(), m_template->OpenDocumentFile(nullptr, FALSE));
    // No second view update and no deletion appear, so the existing view was kept when the
    // document started again.
    EXPECT_EQ((std::vector<std::string>{"doc new"}), g_events);
}

TEST_F(DocViewTest, TheFirstFrameIsTheMainWindowBeforeItsViewsAreUpdated)
{
    // Windows that a view makes in its initial update (the skin window) already find it.
    CWinThread thread;
    KvaSetCurrentThread(&thread);
    // Cleared first, so a value left by an earlier test's view cannot satisfy the check.
    g_mainWindowAtUpdate = nullptr;
    EventFrame* frame = Open();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(frame, g_mainWindowAtUpdate);
    EXPECT_EQ(frame, AfxGetMainWnd());
    // The slot points to a local object, so it is emptied before that object goes out of scope.
    KvaSetCurrentThread(nullptr);
}

TEST_F(DocViewTest, TheDialogBarDocksAtTheBottomAndTheViewFillsTheRest)
{
    EventFrame* frame = Open();
    ASSERT_NE(nullptr, frame);
    // Changing the size makes the frame lay out its bar and view again. The rectangles read below
    // are in screen coordinates and must be converted to compare with the client area.
    frame->SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client, bar, view;
    frame->GetClientRect(&client);
    frame->m_bar.GetWindowRect(&bar);
    frame->GetActiveView()->GetWindowRect(&view);
    frame->ScreenToClient(&bar);
    frame->ScreenToClient(&view);
    EXPECT_EQ(client.bottom, bar.bottom);
    EXPECT_EQ(client.Width(), bar.Width());
    EXPECT_EQ(frame->m_bar.m_sizeDefault.cy, bar.Height());
    // The view begins at the top left corner and ends where the bar starts, so the two neither
    // overlap nor leave a gap.
    EXPECT_EQ(CRect(0, 0, client.Width(), client.Height() - bar.Height()), view);
}

TEST_F(DocViewTest, CommandsGoToTheViewThenTheFrameAndBarCommandsReachTheFrame)
{
    EventFrame* frame = Open();
    ASSERT_NE(nullptr, frame);
    g_events.clear();
    frame->SendMessage(WM_COMMAND, ID_REFRESH, 0);
    frame->SendMessage(WM_COMMAND, ID_STATION, 0);
    // The button's command is sent to the bar, its parent window. The frame's entry for 1102 runs
    // only if the bar passes it on.
    HWND button = ::GetDlgItem(frame->m_bar.m_hWnd, 1102);
    ::SendMessageA(frame->m_bar.m_hWnd, WM_COMMAND, MAKEWPARAM(1102, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    EXPECT_EQ((std::vector<std::string>{"view refresh", "frame station", "frame bar button"}), g_events);
}

TEST_F(DocViewTest, AFrameClosedFromItsOwnHandlerGoesWithItsViews)
{
    EventFrame* frame = Open();
    ASSERT_NE(nullptr, frame);
    g_events.clear();
    frame->SendMessage(WM_CLOSE); // the base closes by destroying: frame and view delete themselves
    // The frame object no longer exists after the close, so TearDown must not call into it.
    m_frame = nullptr;
    EXPECT_EQ((std::vector<std::string>{"view deleted", "frame deleted"}), g_events);
    // The document stays after its frame has closed, and the deleted view has taken itself off the
    // document's list.
    EXPECT_TRUE(m_template->GetOnlyDocument()->GetViews().empty());
}

TEST_F(DocViewTest, AFormViewIsItsTemplateWithDataExchange)
{
    EventFrame* frame = Open(RUNTIME_CLASS(FormUnderTest));
    ASSERT_NE(nullptr, frame);
    auto* form = dynamic_cast<FormUnderTest*>(frame->GetActiveView());
    ASSERT_NE(nullptr, form);
    char text[64] = {};
    form->GetDlgItemText(1001, text, sizeof text);
    EXPECT_STREQ("from the member", text); // the initial update loaded the controls
    form->GetDlgItemText(1002, text, sizeof text);
    EXPECT_STREQ("Form text", text);
    EXPECT_TRUE(form->GetStyle() & WS_CHILD);
    EXPECT_EQ(AFX_IDW_PANE_FIRST, ::GetDlgCtrlID(form->m_hWnd));
    EXPECT_EQ(m_template->GetOnlyDocument(), form->GetDocument());
    EXPECT_GT(form->GetTotalSize().cx, 0);
}

TEST(Splitter, ColumnsTakeTheirWidthsAndTheLastOneTheRest)
{
    EnsureCommonControls();
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr));
    CSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(&host, 1, 3));
    for (int column = 0; column < 3; ++column)
        ASSERT_TRUE(splitter.CreateView(0, column, RUNTIME_CLASS(EventView), CSize(10, 10), nullptr));
    splitter.SetColumnInfo(0, 100, 0);
    // An ideal of 50 with a minimum of 80 gives 80.
    splitter.SetColumnInfo(1, 50, 80); // the minimum wins over a smaller ideal
    splitter.MoveWindow(0, 0, 400, 200);
    const int bar = CSplitterWnd::kBarSize;
    // Each row holds left edge and width. Of 400 pixels the first two columns take 100 and 80, so
    // the third starts at 180 plus two bars and gets 220 less two bars.
    const int expected[3][2] = {{0, 100}, {100 + bar, 80}, {180 + 2 * bar, 400 - 180 - 2 * bar}};
    for (int column = 0; column < 3; ++column) {
        CWnd* pane = splitter.GetPane(0, column);
        ASSERT_NE(nullptr, pane);
        CRect rect;
        pane->GetWindowRect(&rect);
        splitter.ScreenToClient(&rect);
        EXPECT_EQ(expected[column][0], rect.left) << column;
        EXPECT_EQ(expected[column][1], rect.Width()) << column;
        EXPECT_EQ(200, rect.Height()) << column;
    }
    EXPECT_EQ(nullptr, splitter.GetPane(0, 3));
    // Destroyed explicitly while the splitter object still exists, since the panes are windows
    // below it.
    host.DestroyWindow();
}

TEST(Menu, ATextChangeKeepsTheCommandAndTheSubmenu)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_FRAME));
    ASSERT_EQ(3, menu.GetMenuItemCount());
    // The handle is kept to show later that the text change altered the item in place and did not
    // replace its popup.
    HMENU popup = menu.GetSubMenu(1);
    ASSERT_NE(nullptr, popup);
    EXPECT_TRUE(menu.SetMenuItemText(1, MF_BYPOSITION, "Betrieb"));
    EXPECT_STREQ("Betrieb", menu.GetMenuString(1, MF_BYPOSITION));
    EXPECT_EQ(popup, menu.GetSubMenu(1));
    // By command the items of the popup are found too.
    EXPECT_TRUE(menu.SetMenuItemText(ID_ACCESS_POINT, MF_BYCOMMAND, "Zugang"));
    EXPECT_STREQ("Zugang", menu.GetMenuString(ID_ACCESS_POINT, MF_BYCOMMAND));
    EXPECT_EQ(static_cast<UINT>(ID_ACCESS_POINT), ::GetMenuItemID(popup, 1));
    EXPECT_STREQ("About(&A)", menu.GetMenuString(2, MF_BYPOSITION));

    // After Detach the object no longer owns the menu. No window holds it either, so the test has
    // to destroy it.
    HMENU handle = menu.Detach();
    EXPECT_EQ(nullptr, menu.m_hMenu);
    EXPECT_TRUE(::IsMenu(handle));
    ::DestroyMenu(handle);
}

TEST(ScrollView, ScrollsWhileTheTotalSizeIsLargerThanTheWindow)
{
    EnsureCommonControls();
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr));
    auto* view = new CScrollView; // deletes itself with its window
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), &host, 1));
    // The content is 1000 by 100 in a window of 200 by 150, so it is too wide but not too high,
    // and only the horizontal bar appears.
    view->SetScrollSizes(MM_TEXT, CSize(1000, 100));
    EXPECT_TRUE(view->GetStyle() & WS_HSCROLL);
    EXPECT_FALSE(view->GetStyle() & WS_VSCROLL);
    view->ScrollToPosition(CPoint(5000, 40));
    CRect client;
    view->GetClientRect(&client);
    // The request is clamped. With a client width of 200 the furthest position is 800, not 5000,
    // and y drops from 40 to 0 because the full height is in view.
    EXPECT_EQ(CPoint(1000 - client.Width(), 0), view->GetScrollPosition());
    view->SetScrollSizes(MM_TEXT, CSize(100, 100));
    EXPECT_FALSE(view->GetStyle() & WS_HSCROLL);
    // Once the content fits, the old offset would leave it shifted with no bar to bring it back,
    // so it has to return to zero.
    EXPECT_EQ(CPoint(0, 0), view->GetScrollPosition());
    host.DestroyWindow();
}

TEST(DeviceCaps, PinnedPixelsPerInchOnlyForThoseIndexes)
{
    HDC screen = ::GetDC(nullptr);
    KvaSetFixedPixelsPerInch(120);
    EXPECT_EQ(120, KvaGetDeviceCaps(screen, LOGPIXELSX));
    EXPECT_EQ(120, CDC::FromHandle(screen)->GetDeviceCaps(LOGPIXELSY));
    // An index that is not a pixels-per-inch value must still come from the device.
    EXPECT_EQ(::GetDeviceCaps(screen, HORZRES), KvaGetDeviceCaps(screen, HORZRES));
    // The pinned value lasts beyond this test, so zero is set to return to the real one.
    KvaSetFixedPixelsPerInch(0);
    EXPECT_EQ(::GetDeviceCaps(screen, LOGPIXELSX), KvaGetDeviceCaps(screen, LOGPIXELSX));
    ::ReleaseDC(nullptr, screen);
}

// A 3 x 2 picture, blue, as a 24-bit bitmap file.
std::string WriteBitmapFile()
{
    char temp[MAX_PATH];
    ::GetTempPathA(sizeof temp, temp);
    // The process id in the name keeps test programs that run at the same time from overwriting
    // each other's file.
    const std::string path = std::string(temp) + "kva_image_" + std::to_string(::GetCurrentProcessId()) + ".bmp";
    // Three pixels of 3 bytes make 9, padded to 12, so the pixel data is 24 bytes for the two
    // rows.
    const int width = 3, height = 2, stride = 12; // rows padded to 4 bytes
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + stride * height;
    std::string pixels(stride * height, '\0');
    // Sets the first byte of each pixel, blue. Both rows are equal, so it does not matter that a
    // positive height stores them from the bottom up.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y * stride + x * 3)] = static_cast<char>(0xFF); // B G R
    HANDLE handle = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(handle, &file, sizeof file, &written, nullptr);
    ::WriteFile(handle, &info, sizeof info, &written, nullptr);
    ::WriteFile(handle, pixels.data(), static_cast<DWORD>(pixels.size()), &written, nullptr);
    ::CloseHandle(handle);
    return path;
}

TEST(ImageFile, LoadsAndDrawsAPictureFile)
{
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    ASSERT_EQ(Gdiplus::Ok, Gdiplus::GdiplusStartup(&token, &input, nullptr));
    const std::string path = WriteBitmapFile();
    {
        // The inner block ends the image's life before GDI+ is shut down and before its file is
        // deleted.
        const CImageFile image(path.c_str());
        ASSERT_TRUE(image.IsLoaded());
        EXPECT_EQ(3, image.Width());
        EXPECT_EQ(2, image.Height());

        HDC screen = ::GetDC(nullptr);
        HDC memory = ::CreateCompatibleDC(screen);
        HBITMAP canvas = ::CreateCompatibleBitmap(screen, 20, 20);
        ::ReleaseDC(nullptr, screen);
        // The previous bitmap is kept to be selected back, because the canvas should not be
        // deleted while a device context still holds it.
        HGDIOBJ old = ::SelectObject(memory, canvas);
        RECT all = {0, 0, 20, 20};
        ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        // The 3 by 2 picture is doubled to 6 by 4 and covers x 5 to 10 and y 5 to 8. The point (7,
        // 7) lies inside it and (2, 2) outside, where the white fill must remain.
        EXPECT_TRUE(image.DrawRgb24(memory, 5, 5, 6, 4)); // drawn stretched
        EXPECT_EQ(RGB(0, 0, 255), ::GetPixel(memory, 7, 7));
        EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(memory, 2, 2));
        ::SelectObject(memory, old);
        ::DeleteObject(canvas);
        ::DeleteDC(memory);

        const CImageFile missing("C:\\no\\such\\picture.ico");
        EXPECT_FALSE(missing.IsLoaded());
        // A picture that did not load reports failure from drawing too, here even with a null
        // device context.
        EXPECT_FALSE(missing.DrawRgb24(nullptr, 0, 0, 1, 1));
    }
    ::DeleteFileA(path.c_str());
    Gdiplus::GdiplusShutdown(token);
}

} // namespace
