// Templates created as the skin creates them: pages stay hidden until shown, and the bullets
// take bitmap 315 from the module the template is created from.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "DialogTemplateReader.h"
#include "SkinLibrary.h"

namespace {

// TRUE for WM_INITDIALOG lets the dialog manager set the default focus; FALSE for everything else
// leaves the message to its default handling.
INT_PTR CALLBACK QuietDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

class CreatedTemplate : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A dialog whose template names an unregistered control class is normally not created, so
        // the classes are registered once before any test runs.
        INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
        ::InitCommonControlsEx(&controls);
    }

    void SetUp() override
    {
        m_host = ::CreateWindowExA(0, "Static", "skin host", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_host, nullptr);
        ASSERT_NE(SkinLibrary(), nullptr);
    }

    // Destroying the host also destroys its child pages and owned popups, including those left
    // behind when an ASSERT ends a test early.
    void TearDown() override { ::DestroyWindow(m_host); }

    // Created by the library's module, the way the page host creates pages.
    HWND CreateFromLibrary(int id)
    {
        return ::CreateDialogParamA(SkinLibrary(), MAKEINTRESOURCEA(id), m_host, QuietDialogProc, 0);
    }

    // The same template bytes created on behalf of the test program, which holds no bitmap 315.
    HWND CreateFromOtherModule(int id)
    {
        ResourceBytes bytes = FindSkinResource(reinterpret_cast<LPCSTR>(RT_DIALOG), MAKEINTRESOURCEA(id));
        // A static control looks up the bitmap named by its title in the instance passed here. The
        // bytes are the library's but the instance is not, so the bullets are created without an
        // image.
        return ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data),
                                            m_host, QuietDialogProc, 0);
    }

    HWND m_host = nullptr;
};

const int kPages[] = {1000, 1001, 1003, 1004, 1005, 1006, 1007, 1008, 1011, 1012, 1013,
                      1014, 1015, 1016, 1017, 1019, 1021, 1022, 1023, 1024, 1025};
const int kPagesWithBullets[] = {1000, 1001, 1003, 1004, 1005, 1006, 1007, 1008, 1011,
                                 1012, 1013, 1014, 1016, 1021, 1022, 1023, 1024};

std::vector<DWORD> BulletIds(int id)
{
    ResourceBytes bytes = FindSkinResource(reinterpret_cast<LPCSTR>(RT_DIALOG), MAKEINTRESOURCEA(id));
    std::vector<DWORD> bullets;
    // The type bits hold a number, not separate flags, so they are masked and compared whole.
    // SS_BITMAP | SS_CENTERIMAGE is 0x20E, masks to 0x0E and counts; SS_ENHMETAFILE, 0x0F,
    // contains the same bits but does not.
    for (const DialogItem& item : ReadDialogTemplate(bytes.data, bytes.size).items)
        if (item.windowClass == "Static" && (item.style & SS_TYPEMASK) == SS_BITMAP) bullets.push_back(item.id);
    return bullets;
}

} // namespace

TEST_F(CreatedTemplate, PagesAreHiddenChildrenUntilShown)
{
    ::ShowWindow(m_host, SW_SHOW);
    for (int id : kPages) {
        HWND page = CreateFromLibrary(id);
        ASSERT_NE(page, nullptr) << id;
        // IsWindowVisible also needs every parent to be visible. With the host shown first, the
        // result depends on the page's own WS_VISIBLE; under a hidden host this check would pass
        // for any page.
        EXPECT_FALSE(::IsWindowVisible(page)) << id;
        EXPECT_EQ(::GetParent(page), m_host) << id;
        EXPECT_TRUE(::GetWindowLongA(page, GWL_STYLE) & WS_CHILD) << id;
        ::DestroyWindow(page);
    }
}

TEST_F(CreatedTemplate, PopupsAreCaptionlessAndTheChartCentredAndVisible)
{
    for (int id : {1009, 1010, 1018, 1020, 1002}) {
        HWND popup = CreateFromLibrary(id);
        ASSERT_NE(popup, nullptr) << id;
        LONG style = ::GetWindowLongA(popup, GWL_STYLE);
        EXPECT_TRUE(style & WS_POPUP) << id;
        // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so comparing with 0 also rejects a
        // popup that has just one of them.
        EXPECT_EQ(style & WS_CAPTION, 0) << id;
        EXPECT_EQ(style & WS_THICKFRAME, 0) << id;
        // The host stays hidden in this test, but it owns a popup rather than being its parent, so
        // only the popup's own WS_VISIBLE counts. Of the five, 1002 alone must have it.
        EXPECT_EQ(::IsWindowVisible(popup) != FALSE, id == 1002) << id;
        ::DestroyWindow(popup);
    }
}

TEST_F(CreatedTemplate, BulletsShowBitmap315OnlyWhenCreatedFromTheLibrary)
{
    for (int id : kPagesWithBullets) {
        SCOPED_TRACE(id);
        std::vector<DWORD> bullets = BulletIds(id);
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(bullets.empty());
        HWND fromLibrary = CreateFromLibrary(id);
        HWND fromOther = CreateFromOtherModule(id);
        ASSERT_NE(fromLibrary, nullptr);
        ASSERT_NE(fromOther, nullptr);
        for (DWORD bullet : bullets) {
            HBITMAP shown =
                reinterpret_cast<HBITMAP>(::SendDlgItemMessageA(fromLibrary, bullet, STM_GETIMAGE, IMAGE_BITMAP, 0));
            ASSERT_NE(shown, nullptr) << bullet;
            // Zeroed first, so a failed GetObjectA leaves 0 by 0 and the size checks fail.
            BITMAP info = {};
            ::GetObjectA(shown, sizeof(info), &info);
            EXPECT_EQ(info.bmWidth, 10) << bullet;
            EXPECT_EQ(info.bmHeight, 9) << bullet;
            EXPECT_EQ(::SendDlgItemMessageA(fromOther, bullet, STM_GETIMAGE, IMAGE_BITMAP, 0), 0) << bullet;
        }
        ::DestroyWindow(fromLibrary);
        ::DestroyWindow(fromOther);
    }
}

TEST_F(CreatedTemplate, OnlyTheSeventeenBulletPagesHaveBullets)
{
    for (int id : kPages) {
        bool listed =
            std::find(std::begin(kPagesWithBullets), std::end(kPagesWithBullets), id) != std::end(kPagesWithBullets);
        // Checked in both directions: a listed page needs at least one bullet, and the four others
        // (1015, 1017, 1019 and 1025) must have none.
        EXPECT_EQ(!BulletIds(id).empty(), listed) << id;
    }
}
