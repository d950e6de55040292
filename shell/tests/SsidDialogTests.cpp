// The "Setting SSID" dialog on the simulated adapter: what its OK does with the typed name.
#include <functional>

#include "ModeTestSupport.h"
#include "classlib/MessageBox.h"
#include "shell/SetSsidDlg.h"
#include "station/SoftApProfiles.h"
#include "station/tests/LinkThreadWaits.h"

namespace {

using namespace modetest;

// Opens the SSID dialog through the view and plays the user from inside it. A modal hook hands
// each running dialog to a callback set by the test, which types a name, sends OK and decides
// whether the dialog goes on or is cancelled. A message box hook records boxes and answers them,
// so nothing waits for a person. The outcome is read from the stored access point profile and the
// adapter's journal. The callback must be set before a dialog is opened.
struct Box {
    std::string text, caption;
    UINT type = 0;
};
std::vector<Box> g_boxes;
std::function<INT_PTR(CDialog&)> g_whileRunning;
int g_dialogsRun = 0;

// Acts in the Running stage alone and lets the other stages pass, so a dialog is counted once.
// Calling an empty g_whileRunning would throw, which is why it has to be set first.
INT_PTR RunHook(CDialog& dialog, KvaModalStage stage)
{
    if (stage != KvaModalStage::Running) return KVA_MODAL_RUN;
    ++g_dialogsRun;
    return g_whileRunning(dialog);
}

class SsidDialog : public ModeFrameTest {
protected:
    void SetUp() override
    {
        ModeFrameTest::SetUp();
        g_boxes.clear();
        g_dialogsRun = 0;
        m_savedBoxHook = KvaSetMessageBoxHook([](HWND, const char* text, const char* caption, UINT type) {
            g_boxes.push_back({text, caption, type});
            return IDOK;
        });
        m_savedModalHook = KvaSetModalDialogHook(RunHook);
    }
    void TearDown() override
    {
        // The hooks are removed before the callback is emptied, so no dialog can reach an empty
        // function.
        KvaSetModalDialogHook(m_savedModalHook);
        KvaSetMessageBoxHook(m_savedBoxHook);
        g_whileRunning = nullptr;
        ModeFrameTest::TearDown();
    }
    // The fill makes a record that was not written differ from an expected name. strnlen stays
    // inside the field when a name fills it and leaves no closing zero.
    static std::string StoredSsid()
    {
        ProfileRecord record;
        memset(&record, 0xCC, sizeof record);
        GetDefaultApProfile(&record);
        return std::string(record.szSsid, strnlen(record.szSsid, sizeof record.szSsid));
    }

    KvaMessageBoxHook m_savedBoxHook = nullptr;
    KvaModalDialogHook m_savedModalHook = nullptr;
};

TEST_F(SsidDialog, OkKeepsShortAndBig5NamesAndStoresOthersCutTo32)
{
    ASSERT_NE(nullptr, Open());
    const std::string before = StoredSsid();
    const std::string forty(40, 'k');
    // The two refused names come first because they expect the name stored at the start, which
    // "LabAP" then replaces. "\xA4\x40" is two bytes but one Big5 character and raises the box,
    // while "a" is refused without one. Of the 40 letters, 32 are stored.
    const struct {
        std::string typed;
        bool closes;
        std::string stored;
        size_t boxes;
    } cases[] = {
        {"a", false, before, 0},
        {"\xA4\x40", false, before, 1},
        {"LabAP", true, "LabAP", 0},
        {forty, true, forty.substr(0, 32), 0},
    };
    for (const auto& c : cases) {
        g_boxes.clear();
        SimAir_ClearJournal();
        bool stillOpen = false;
        std::string shown = "\xCC";
        // Capturing locals by reference works because OnSetSsid is modal and returns before they
        // go out of scope. The callback reads the edit before typing over it, or the adapter's
        // SSID would be lost.
        g_whileRunning = [&](CDialog& dialog) -> INT_PTR {
            char text[64];
            memset(text, 0xCC, sizeof text);
            ::GetDlgItemTextA(dialog.m_hWnd, IDC_SET_SSID_EDIT, text, sizeof text);
            text[sizeof text - 1] = 0;
            shown = text;
            ::SetDlgItemTextA(dialog.m_hWnd, IDC_SET_SSID_EDIT, c.typed.c_str());
            // SendMessage returns after OK has been handled, so the modal result can be read on
            // the next line. A dialog that refused the name is then cancelled, or the test would
            // hang in it.
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
            stillOpen = dialog.GetModalResult() != IDOK;
            return stillOpen ? IDCANCEL : KVA_MODAL_RUN;
        };
        View()->OnSetSsid();
        EXPECT_EQ(1, g_dialogsRun) << c.typed;
        g_dialogsRun = 0;
        EXPECT_NE("\xCC", shown) << "the edit is filled from the adapter's SSID";
        EXPECT_EQ(!c.closes, stillOpen) << c.typed;
        EXPECT_EQ(c.stored, StoredSsid()) << c.typed;
        ASSERT_EQ(c.boxes, g_boxes.size()) << c.typed;
        if (c.boxes) {
            EXPECT_EQ("SSID does not suit the input Chinese !\n", g_boxes[0].text);
            EXPECT_EQ("Input SSID", g_boxes[0].caption);
            EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), g_boxes[0].type & MB_ICONMASK);
        }
        if (c.closes) {
            // The link runs on the link thread.
            const bool linked = PumpUntil([] {
                for (const std::string& line : JournalLines("ZX_ACM_LinkZxlProfileNew"))
                    if (line.find("\"Access Point Mode\"") != std::string::npos) return true;
                return false;
            });
            // Waits for the thread to end before the next pass clears the journal or TearDown
            // removes what it uses.
            linktest::LinkThreadStops();
            EXPECT_TRUE(linked) << c.typed << SimAirJournalText("");
        }
    }
}

TEST_F(SsidDialog, ASecondRequestWhileItIsOpenOpensNothing)
{
    ASSERT_NE(nullptr, Open());
    g_whileRunning = [this](CDialog&) -> INT_PTR {
        // Asks again from inside the open dialog. If a second one did open, the count would reach
        // 2 and the test would fail; the check for 1 keeps that from recursing without end.
        if (g_dialogsRun == 1) View()->OnSetSsid();
        return IDCANCEL;
    };
    View()->OnSetSsid();
    EXPECT_EQ(1, g_dialogsRun);
}

} // namespace
