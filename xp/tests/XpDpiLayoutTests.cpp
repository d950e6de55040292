/*
 * Drives the layout files through real windows. SaveDpiLayout writes one line of coordinates per
 * window, LoadDpiLayout moves the windows back and lets the skin controls correct their size and
 * font, and ApplyDpiLayout chooses between the two by the language table's switches. Lines and
 * windows are matched by position alone, so the order of CollectChildWindows binds recording,
 * replay and the expected line numbers together. DpiLayoutTest supplies the dialog, which must be
 * open before its layout is saved or loaded. The language table and the fixed resolution are
 * global, so they are put back after use.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "base/TraceLog.h"
#include "base/tests/TestFolder.h"
#include "classlib/DeviceCaps.h"
#include "classlib/tests/WindowPicture.h"
#include "skinkit/ComboBoxSuper.h"
#include "skinkit/DpiEdit.h"
#include "skinkit/DpiLayout.h"
#include "skinkit/FingerStatic.h"
#include "skinkit/FloatButton.h"
#include "skinkit/FloatStatic.h"
#include "skinkit/ImageQuickList.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/PictureStatic.h"
#include "skinkit/RadioButton.h"
#include "skinkit/SignalStatic.h"
#include "skinkit/TransparentStatic.h"
#include "skinkit/tests/SkinTestSupport.h"

// The stored layouts of the XP edition's skinned dialogs: recording, replaying with the skin
// controls' fix-ups, refusing bad files, and the two switches.
namespace {

enum : WORD {
    kFloatButtonId = 1801,
    kFloatStaticId,
    kListId,
    kComboId,
    kEditId,
    kSignalId,
    kGraphId,
    kFingerId,
    kTransparentId,
    kPlainEditId,
    // Not part of Build's dialog; the test of scaled fonts adds it to its own.
    kRadioId,
};
const WORD kCloseHover = 1050, kCloseNormal = 1049; // 20 x 20
const WORD kFloatHover = 1044, kFloatNormal = 1046;

// Writes a rectangle the way a layout line holds it, so places can be compared with file text
// directly: left 20, top 20, right 60, bottom 60 give "20,20,60,60".
std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

RECT PlaceOf(HWND window)
{
    RECT rect;
    ::GetWindowRect(window, &rect);
    // A child's place is taken relative to its parent's client area, as the layout file keeps it;
    // the two points mapped are the rectangle's corners. A window without a parent stays in screen
    // coordinates.
    if (HWND parent = ::GetParent(window)) ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A font the replay replaces: "Arial" (the reference screen's Liberation Sans) at 11 pixels in
// the Cyrillic set, which that face has. Its height is the replay's, so the controls whose
// height follows their font keep their places.
const LOGFONTA kOtherFont = [] {
    LOGFONTA font = {};
    font.lfHeight = -11;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = RUSSIAN_CHARSET;
    lstrcpyA(font.lfFaceName, "Arial");
    return font;
}();

HFONT FontHandle(HWND window) { return reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0)); }

// What the trace log holds after the test's lines.
std::string ReadLog(const TestFolder& folder)
{
    // The callers run DbgLogReset before they read the log here.
    std::ifstream log(folder.path() + "ZxWlan.LOG");
    std::stringstream text;
    text << log.rdbuf();
    return text.str();
}

int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    // The search goes on one character after each match, so overlapping matches count separately:
    // "aa" is found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A skin dialog with every kind of control the replay treats, some of them with windows of
// their own inside (the list's header, the editable combo's field, the tab's caption).
class DpiLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, SkinLibrary());
        EnsureCommonControls();
        // The whole table is copied because the tests change several of its fields; TearDown puts
        // all of them back at once.
        m_saved = g_LangTable;
        g_LangTable.IDS_UI_LANGUAGE = "";
        g_LangTable.m_byCharSet = 1;
    }
    void TearDown() override { g_LangTable = m_saved; }

    // The order of the steps matters: Add describes the controls, Open creates the windows, Place
    // gives them their pixel places and Bind attaches the skin objects. The order of the Add calls
    // becomes the Z order, and with it the order of the lines in a layout file.
    void Build()
    {
        // The sizes given here are only provisional; the Place calls below set the ones the tests
        // rely on.
        m_dialog.Add("BUTTON", "", kFloatButtonId, BS_PUSHBUTTON, 0, 0, 10, 10);
        m_dialog.Add("STATIC", "", kFloatStaticId, SS_LEFT, 0, 0, 10, 10);
        m_dialog.Add(WC_LISTVIEWA, "", kListId, LVS_REPORT, 0, 0, 10, 10);
        m_dialog.Add("COMBOBOX", "", kComboId, CBS_DROPDOWN, 0, 0, 10, 80);
        m_dialog.Add("EDIT", "", kEditId, WS_BORDER, 0, 0, 10, 10);
        m_dialog.Add("STATIC", "", kSignalId, SS_LEFT, 0, 0, 10, 10);
        m_dialog.Add("STATIC", "", kGraphId, SS_LEFT, 0, 0, 10, 10);
        m_dialog.Add("STATIC", "Tab", kFingerId, SS_LEFT, 0, 0, 10, 10);
        m_dialog.Add("STATIC", "Label", kTransparentId, SS_LEFT, 0, 0, 10, 10);
        m_dialog.Add("EDIT", "", kPlainEditId, WS_BORDER, 0, 0, 10, 10);
        ASSERT_TRUE(m_dialog.Open());
        m_dialog.Place(kFloatButtonId, 20, 20, 40, 30);
        m_dialog.Place(kFloatStaticId, 80, 20, 60, 50);
        m_dialog.Place(kListId, 20, 100, 400, 120);
        m_dialog.Place(kComboId, 20, 240, 150, 24);
        m_dialog.Place(kEditId, 200, 240, 120, 20);
        m_dialog.Place(kSignalId, 340, 240, 100, 9);
        m_dialog.Place(kGraphId, 20, 270, 208, 114);
        m_dialog.Place(kFingerId, 240, 270, 80, 30);
        m_dialog.Place(kTransparentId, 240, 310, 80, 20);
        m_dialog.Place(kPlainEditId, 340, 270, 100, 20);
        m_dialog.Bind(kFloatButtonId, m_floatButton);
        m_dialog.Bind(kFloatStaticId, m_floatStatic);
        m_dialog.Bind(kListId, m_list);
        m_dialog.Bind(kComboId, m_combo);
        m_dialog.Bind(kEditId, m_edit);
        m_dialog.Bind(kSignalId, m_signal);
        m_dialog.Bind(kGraphId, m_graph);
        m_dialog.Bind(kFingerId, m_finger);
        m_dialog.Bind(kTransparentId, m_transparent);
        // In this mode the button keeps its width of 40 and takes its height from the bitmap's
        // proportions. With a 20 x 20 bitmap the 40 x 30 place becomes 40 x 40, which the round
        // trip later finds as "20,20,60,60".
        m_floatButton.SetBitmaps(kCloseHover, kCloseNormal, SkinLibrary(), CFloatButton::kKeepWidthMode);
        m_floatStatic.SetBitmaps(kFloatHover, kFloatNormal, SkinLibrary());
        m_signal.SetBitmaps(1007, 1052, SkinLibrary());
        m_list.InsertColumn(0, "SSID", LVCFMT_LEFT, 100);
        m_list.InsertColumn(1, "BSSID", LVCFMT_LEFT, 150);
        // The controls the replay refonts start with a font it replaces.
        ASSERT_TRUE(m_otherFont.CreateFontIndirect(&kOtherFont));
        // The plain edit is left out: it has no skin class and serves as the control whose font
        // must not change.
        GiveOtherFont({kListId, kComboId, kEditId, kFingerId});
    }
    // WM_SETFONT passes only the handle, so the font remains the property of m_otherFont.
    void GiveOtherFont(std::initializer_list<WORD> ids)
    {
        for (WORD id : ids)
            ::SendMessageA(Item(id), WM_SETFONT, reinterpret_cast<WPARAM>(m_otherFont.m_hObject), FALSE);
    }
    CWnd& Dialog() { return m_dialog.dialog(); }
    HWND Item(WORD id) { return ::GetDlgItem(Dialog().m_hWnd, id); }

    // Every window of the dialog with its place, in the walk's order.
    std::vector<std::pair<HWND, std::string>> Snapshot()
    {
        std::vector<CWnd*> windows;
        CollectChildWindows(&Dialog(), windows);
        std::vector<std::pair<HWND, std::string>> places;
        // Handle and place are kept together, so comparing two snapshots reveals a changed walk
        // order as well as a moved window.
        for (CWnd* window : windows) places.emplace_back(window->m_hWnd, Text(PlaceOf(window->m_hWnd)));
        return places;
    }
    std::map<HWND, HFONT> Fonts()
    {
        std::map<HWND, HFONT> fonts;
        for (WORD id : {kListId, kComboId, kEditId, kFingerId, kPlainEditId}) fonts[Item(id)] = FontHandle(Item(id));
        return fonts;
    }

    CLanguageTable m_saved;
    CFont m_otherFont; // made before the dialog, so it goes after it
    TestFolder m_folder;
    TestDialog m_dialog;
    // Members are destroyed in reverse order, so the control objects from here on go before
    // m_dialog, and m_otherFont goes after both.
    CFloatButton m_floatButton;
    CFloatStatic m_floatStatic;
    CImageQuickList m_list;
    CRussianFontComboBox m_combo;
    CDpiEdit m_edit;
    CSignalStatic m_signal;
    CPictureStatic m_graph;
    CFingerStatic m_finger;
    CTransparentStatic m_transparent;
    CRadioButton m_radio;
};

TEST_F(DpiLayoutTest, TheWalkIsBreadthFirstWithEachWindowsChildrenInZOrder)
{
    Build();
    std::vector<CWnd*> windows;
    CollectChildWindows(&Dialog(), windows);
    // The dialog itself, its ten controls and three inner windows make 14.
    ASSERT_GE(windows.size(), 14u);
    EXPECT_EQ(&Dialog(), windows[0]);
    const WORD order[] = {kFloatButtonId, kFloatStaticId, kListId,   kComboId,       kEditId,
                          kSignalId,      kGraphId,       kFingerId, kTransparentId, kPlainEditId};
    // Index 0 is the dialog, so control i of the Add order is found at i + 1.
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(Item(order[i]), windows[i + 1]->m_hWnd) << i;
    EXPECT_EQ(&m_list, windows[3]) << "a bound control is its own object";
    // Then the grandchildren, parent by parent: the list's header, the combo's field, the tab's
    // caption.
    EXPECT_EQ(Item(kListId), ::GetParent(windows[11]->m_hWnd));
    EXPECT_EQ(Item(kComboId), ::GetParent(windows[12]->m_hWnd));
    EXPECT_EQ(Item(kFingerId), ::GetParent(windows[13]->m_hWnd));
}

TEST_F(DpiLayoutTest, TheEditableCombosFieldIsRecordedAsTheCombosInsideAndLeftToTheComboOnReplay)
{
    // The combo places its field beside a drop button as wide as the screen's scroll bars.
    Build();
    std::vector<CWnd*> windows;
    CollectChildWindows(&Dialog(), windows);
    ASSERT_GE(windows.size(), 14u);
    const HWND field = windows[12]->m_hWnd;
    ASSERT_EQ(Item(kComboId), ::GetParent(field));
    const RECT placed = PlaceOf(field);
    RECT inside = {};
    ::GetClientRect(Item(kComboId), &inside);
    // Makes sure the two right edges differ on this screen. If the drop button were no wider than
    // the left margin, the recorded edge could equal the real one and the comparison below would
    // show nothing.
    ASSERT_LT(placed.right, inside.right - placed.left) << "the drop button is wider than the field's margin";
    const std::string path = m_folder.file("_dpiFileTest");
    ASSERT_TRUE(SaveDpiLayout(path.c_str(), &Dialog()));
    std::vector<std::string> lines;
    std::istringstream text(m_folder.read("_dpiFileTest"));
    // Splits at the line feed and cuts the carriage return, so the lines compare as bare
    // coordinates.
    for (std::string line; std::getline(text, line, '\n');) lines.push_back(line.substr(0, line.find('\r')));
    ASSERT_EQ(windows.size(), lines.size());
    // The recorded right edge mirrors the left margin and ignores the drop button: with a client
    // width of 150 and the field at 3, the line holds 147 wherever the field really ends. The file
    // thus does not depend on the scroll bar width of the recording screen.
    EXPECT_EQ(Text({placed.left, placed.top, inside.right - placed.left, placed.bottom}), lines[12]);

    // A file that puts the field anywhere else: the replay leaves it where the combo has it.
    lines[12] = "0,0,5,5";
    std::string edited;
    for (const std::string& line : lines) edited += line + "\r\n";
    m_folder.write("_dpiFileTest", edited);
    ASSERT_TRUE(LoadDpiLayout(path.c_str(), &Dialog()));
    EXPECT_EQ(Text(placed), Text(PlaceOf(field)));
}

// Record, then replay on the same screen, with the UI language of the parameter.
class DpiRoundTripTest : public DpiLayoutTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DpiRoundTripTest, KeepsEveryPlaceFitsTheBitmapControlsAndRefontsInElevenPixelAnsi)
{
    g_LangTable.IDS_UI_LANGUAGE = GetParam();
    // Set before Build, like the language, so the controls are made under these settings. The
    // table's character set is 204 in both runs while the fonts must end in ANSI_CHARSET, so the
    // replay cannot be taking its set from the table.
    g_LangTable.m_byCharSet = 204;
    Build();
    const auto before = Snapshot();
    const std::map<HWND, HFONT> fontsBefore = Fonts();
    const std::string path = m_folder.file("_dpiFileTest");
    ASSERT_TRUE(SaveDpiLayout(path.c_str(), &Dialog()));
    // The file holds one line per window, the dialog's own first.
    const std::string text = m_folder.read("_dpiFileTest");
    EXPECT_EQ(static_cast<int>(before.size()), CountOf(text, "\r\n"));
    EXPECT_EQ(0u, text.find(before[0].second + "\r\n"));
    // The recording goes through this temporary name, which must not be left behind after a
    // success.
    EXPECT_FALSE(m_folder.exists("_dpiFileTest.new"));

    ASSERT_TRUE(LoadDpiLayout(path.c_str(), &Dialog()));
    const auto after = Snapshot();
    ASSERT_EQ(before.size(), after.size());
    const SkinPicture hover(kFloatHover);
    for (size_t i = 0; i < before.size(); ++i) {
        const HWND window = before[i].first;
        ASSERT_EQ(window, after[i].first);
        if (window == Item(kFloatButtonId)) {
            // 40 x 40 before (its width kept, its bitmap's proportions); now its hover bitmap's.
            EXPECT_EQ("20,20,60,60", before[i].second);
            // The file says 40 x 40, yet the 20 x 20 bitmap decides the size; only the left and
            // top edges come from the file.
            EXPECT_EQ("20,20,40,40", after[i].second);
        } else if (window == Item(kFloatStaticId)) {
            // The same rule for the static: its stored 60 x 50 gives way to the size of its hover
            // bitmap.
            EXPECT_EQ(Text({80, 20, 80 + hover.width(), 20 + hover.height()}), after[i].second);
        } else {
            EXPECT_EQ(before[i].second, after[i].second) << "window " << i;
        }
    }

    for (WORD id : {kListId, kComboId, kEditId, kFingerId}) {
        const HWND control = Item(id);
        // A new handle shows that the font was really replaced; the checks below show with what.
        EXPECT_NE(fontsBefore.at(control), FontHandle(control)) << id;
        const LOGFONTA font = FontOf(control);
        EXPECT_EQ(-11, font.lfHeight) << id;
        EXPECT_EQ(ANSI_CHARSET, font.lfCharSet) << id;
    }
    // Each replaced font has to be the one the control's own object holds, since that object later
    // deletes it.
    EXPECT_EQ(static_cast<HFONT>(m_combo.DpiFont().m_hObject), FontHandle(Item(kComboId)));
    EXPECT_EQ(static_cast<HFONT>(m_edit.DpiFont().m_hObject), FontHandle(Item(kEditId)));
    EXPECT_EQ(static_cast<HFONT>(m_list.DpiFont().m_hObject), FontHandle(Item(kListId)));
    EXPECT_EQ(static_cast<HFONT>(m_finger.DpiFont().m_hObject), FontHandle(Item(kFingerId)));
    EXPECT_EQ(fontsBefore.at(Item(kPlainEditId)), FontHandle(Item(kPlainEditId))) << "no skin class, no fix";
    KeepWindowPicture(m_dialog.host().m_hWnd, (std::string("dpi-replay-") + GetParam()).c_str());
}

INSTANTIATE_TEST_SUITE_P(Languages, DpiRoundTripTest, ::testing::Values("English", "Russian"));

TEST_F(DpiLayoutTest, ABadFileMovesNothingAndWritesOneTraceLineWithFileAndLine)
{
    Build();
    const std::string path = m_folder.file("_dpiFileTest");
    ASSERT_TRUE(SaveDpiLayout(path.c_str(), &Dialog()));
    const std::string good = m_folder.read("_dpiFileTest");
    // The good file's lines, so that a case can spoil one.
    std::vector<std::string> lines;
    // Relies on every line, the last one too, ending in CRLF. Without it find returns npos, and
    // npos + 2 wraps round to the start of the text.
    for (size_t at = 0; at < good.size();) {
        const size_t end = good.find("\r\n", at);
        lines.push_back(good.substr(at, end - at));
        at = end + 2;
    }
    // Puts the file together again with one line exchanged, and without its last line if dropLast
    // is set. An index beyond the lines, such as 99, exchanges nothing.
    auto join = [&](size_t spoiled, const std::string& with, bool dropLast) {
        std::string text;
        for (size_t i = 0; i < lines.size() - (dropLast ? 1 : 0); ++i)
            text += (i == spoiled ? with : lines[i]) + "\r\n";
        return text;
    };
    const struct {
        std::string content;
        int line;
    } cases[] = {
        {join(99, "", true), static_cast<int>(lines.size())},
        {join(2, "1,2,x,4", false), 3},
        {join(4, "1,2,3", false), 5},
        {join(0, "0,0,40000,300", false), 1},
        {good + "1,2,3,4\r\n", static_cast<int>(lines.size()) + 1},
    };
    // Every replay below would move these if it ran.
    for (WORD id : {kListId, kEditId, kSignalId}) m_dialog.Place(id, 5, 5, 30, 30);
    // Takes the button off its bitmap's size too, so that a fix-up run before the refusal would be
    // noticed.
    m_floatButton.SetWindowPos(nullptr, 0, 0, 44, 44, SWP_NOMOVE | SWP_NOZORDER);
    for (const auto& c : cases) {
        // A new log folder for each case, so the counts below concern a single replay.
        TestFolder logFolder;
        ASSERT_EQ(1, DbgLogOpenIn(logFolder.path().c_str()));
        m_folder.write("_dpiFileTest", c.content);
        const auto before = Snapshot();
        const std::map<HWND, HFONT> fontsBefore = Fonts();
        EXPECT_FALSE(LoadDpiLayout(path.c_str(), &Dialog())) << c.line;
        // Nothing at all may have moved, even when the bad line comes last. The replay therefore
        // has to check the whole file before it touches the first window; applying line by line
        // would fail here.
        EXPECT_EQ(before, Snapshot()) << c.line;
        EXPECT_EQ(fontsBefore, Fonts()) << c.line;
        // The log is reset before its file is read.
        DbgLogReset();
        const std::string log = ReadLog(logFolder);
        EXPECT_EQ(1, CountOf(log, "Layout file refused")) << log;
        EXPECT_EQ(1, CountOf(log, path + " line " + std::to_string(c.line) + ":")) << log;
    }
}

TEST_F(DpiLayoutTest, AFileThatCannotBeOpenedChangesNothingAndTracesNothing)
{
    Build();
    TestFolder logFolder;
    ASSERT_EQ(1, DbgLogOpenIn(logFolder.path().c_str()));
    const auto before = Snapshot();
    EXPECT_FALSE(LoadDpiLayout(m_folder.file("_dpiFileMissing").c_str(), &Dialog()));
    EXPECT_EQ(before, Snapshot());
    DbgLogReset();
    // Searches for the bare word, wider than the refusal text of the test above, so another
    // message about the layout would be caught too. A missing file is an ordinary case, not an
    // error to report.
    EXPECT_EQ(0, CountOf(ReadLog(logFolder), "Layout"));
}

TEST_F(DpiLayoutTest, AThousandReplaysKeepTheGdiObjectCountAndEachFontIsDeletedWhenReplaced)
{
    Build();
    const std::string path = m_folder.file("_dpiFileTest");
    ASSERT_TRUE(SaveDpiLayout(path.c_str(), &Dialog()));
    ASSERT_TRUE(LoadDpiLayout(path.c_str(), &Dialog()));
    const HFONT first = FontHandle(Item(kComboId));
    ASSERT_TRUE(IsLiveFont(first));
    // A second replay on a control that already shows the wanted font must not make another one.
    ASSERT_TRUE(LoadDpiLayout(path.c_str(), &Dialog()));
    EXPECT_EQ(first, FontHandle(Item(kComboId))) << "the font it gave shows text as wanted: kept";
    // A control given another font meanwhile gets a new one, and the one made before goes.
    auto giveOtherFont = [&] { GiveOtherFont({kComboId, kEditId}); };
    // Without a foreign font first, the next replay would keep what is there and replace nothing.
    giveOtherFont();
    ASSERT_TRUE(LoadDpiLayout(path.c_str(), &Dialog()));
    EXPECT_FALSE(IsLiveFont(first)) << "the replaced font is gone";
    EXPECT_TRUE(IsLiveFont(FontHandle(Item(kComboId))));
    // Counted after a replay that has already exchanged fonts, so both controls own one when the
    // loop starts. Each round then makes two fonts and deletes two; a single font lost per round
    // would raise the count by 1000.
    const DWORD gdiBefore = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    for (int i = 0; i < 1000; ++i) {
        giveOtherFont();
        ASSERT_TRUE(LoadDpiLayout(path.c_str(), &Dialog()));
    }
    EXPECT_EQ(gdiBefore, ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS));
    // The last font goes with its control's object.
    const HFONT last = static_cast<HFONT>(m_edit.DpiFont().m_hObject);
    ASSERT_TRUE(IsLiveFont(last));
    {
        // On the heap, so the control's object can go while the dialog and its window remain.
        CDpiEdit* scoped = new CDpiEdit;
        // The window has to be released by m_edit before another object can be attached to it.
        m_edit.UnsubclassWindow();
        CDataExchange dx(&Dialog(), FALSE);
        DDX_Control(&dx, kEditId, *scoped);
        // The edit still shows the font made for m_edit, which the replay would keep. With a
        // foreign font the new object has to make one of its own.
        giveOtherFont();
        ASSERT_TRUE(LoadDpiLayout(path.c_str(), &Dialog()));
        const HFONT owned = static_cast<HFONT>(scoped->DpiFont().m_hObject);
        ASSERT_TRUE(IsLiveFont(owned));
        // The window is detached first, so that the object's deletion concerns only its font.
        scoped->UnsubclassWindow();
        delete scoped;
        EXPECT_FALSE(IsLiveFont(owned));
    }
}

// The pages' fonts ask for the default character set at 11 pixels; on a Western system that
// is the ANSI set the layout gives, and the controls keep the font they have. A Cyrillic
// language font is another font: it is replaced.
TEST_F(DpiLayoutTest, AControlWhoseFontAlreadyShowsElevenPixelAnsiKeepsIt)
{
    Build();
    const std::string path = m_folder.file("_dpiFileTest");
    ASSERT_TRUE(SaveDpiLayout(path.c_str(), &Dialog()));
    const struct {
        BYTE charSet;
        bool kept;
    } cases[] = {{DEFAULT_CHARSET, true}, {ANSI_CHARSET, true}, {RUSSIAN_CHARSET, false}};
    for (const auto& c : cases) {
        LOGFONTA description = kOtherFont;
        description.lfCharSet = c.charSet;
        CFont language;
        ASSERT_TRUE(language.CreateFontIndirect(&description));
        const HFONT given = static_cast<HFONT>(language.m_hObject);
        for (WORD id : {kListId, kComboId, kEditId, kFingerId})
            ::SendMessageA(Item(id), WM_SETFONT, reinterpret_cast<WPARAM>(given), FALSE);
        ASSERT_TRUE(LoadDpiLayout(path.c_str(), &Dialog()));
        for (WORD id : {kListId, kComboId, kEditId, kFingerId}) {
            // Both directions are checked: a fitting font must keep its very handle, and a
            // Cyrillic one must not.
            EXPECT_EQ(c.kept, FontHandle(Item(id)) == given) << int(c.charSet) << " " << id;
            const LOGFONTA shown = FontOf(Item(id));
            EXPECT_EQ(-11, shown.lfHeight) << int(c.charSet) << " " << id;
            // A kept font still reports the set it was made with, so DEFAULT_CHARSET stays as it
            // is; only a replaced one reports ANSI_CHARSET.
            EXPECT_EQ(c.kept ? c.charSet : ANSI_CHARSET, shown.lfCharSet) << int(c.charSet) << " " << id;
        }
        // Nothing may keep the test's font once it goes.
        for (WORD id : {kListId, kComboId, kEditId, kFingerId}) ::SendMessageA(Item(id), WM_SETFONT, 0, FALSE);
    }
}

// On a screen of 120 DPI the pages' labels, tabs and check boxes get their fonts scaled by the display
// factor; the replayed layout gives them the boxes of the 96-DPI screen it was recorded on, and
// the fonts that fit those boxes.
TEST_F(DpiLayoutTest, ScaledLabelTabAndCheckBoxFontsTakeTheirPagesHeightBackOnReplay)
{
    // Builds a small dialog of its own instead of calling Build, because it needs the check box
    // and captions of the pages.
    m_dialog.Add("STATIC", "Network Name(SSID):", kTransparentId, SS_LEFT, 0, 0, 10, 10);
    m_dialog.Add("BUTTON", "Hide SSID", kRadioId, BS_AUTOCHECKBOX, 0, 0, 10, 10);
    m_dialog.Add("STATIC", "Site Survey", kFingerId, SS_LEFT, 0, 0, 10, 10);
    ASSERT_TRUE(m_dialog.Open());
    m_dialog.Place(kFingerId, 240, 270, 80, 30);
    m_dialog.Bind(kTransparentId, m_transparent);
    m_dialog.Bind(kRadioId, m_radio);
    m_dialog.Bind(kFingerId, m_finger);
    const std::string path = m_folder.file("_dpiFileTest");
    // Recorded before the fonts are scaled, so the file holds the boxes of the unscaled layout.
    ASSERT_TRUE(SaveDpiLayout(path.c_str(), &Dialog()));
    LOGFONTA page = {};
    page.lfHeight = -11;
    page.lfWeight = 800;
    lstrcpyA(page.lfFaceName, "Tahoma");
    // The pinned value has to cover the SetFont calls, which scale the height when they make the
    // font. The result is cut, not rounded: 11 x 1.25 = 13.75 gives 13, and 15 x 1.25 = 18.75
    // gives 18.
    KvaSetFixedPixelsPerInch(120); // the display factor of a 120-DPI screen: 1.25
    m_transparent.SetFont(0x4F4F4F, &page);
    m_radio.SetFont(&page, 0x4F4F4F);
    LOGFONTA tab = page;
    tab.lfHeight = 15;
    m_finger.SetFont(&tab);
    // 0 ends the pinning, so the replay does not run under the raised factor.
    KvaSetFixedPixelsPerInch(0);
    for (WORD id : {kTransparentId, kRadioId}) ASSERT_EQ(-13, FontOf(Item(id)).lfHeight) << id;
    // A tab shows its text in an inner window, so the font has to be looked up there and not at
    // the control itself.
    const HWND caption = m_finger.GetInner().m_hWnd;
    ASSERT_EQ(18, FontOf(caption).lfHeight);

    ASSERT_TRUE(LoadDpiLayout(path.c_str(), &Dialog()));
    std::map<WORD, HFONT> replayed;
    for (WORD id : {kTransparentId, kRadioId}) {
        const LOGFONTA font = FontOf(Item(id));
        EXPECT_EQ(-11, font.lfHeight) << id;
        // Only the height goes back. Weight and face remain the page's own, unlike in the list,
        // combo and edit, where the replay also sets the character set.
        EXPECT_EQ(800, font.lfWeight) << id;
        EXPECT_STREQ("Tahoma", font.lfFaceName) << id;
        replayed[id] = FontHandle(Item(id));
    }
    EXPECT_EQ(15, FontOf(caption).lfHeight) << "the tab's caption";
    const HFONT captionFont = FontHandle(caption);
    // A font at its page's height already stays as it is.
    ASSERT_TRUE(LoadDpiLayout(path.c_str(), &Dialog()));
    for (WORD id : {kTransparentId, kRadioId}) EXPECT_EQ(replayed[id], FontHandle(Item(id))) << id;
    EXPECT_EQ(captionFont, FontHandle(caption));
}

TEST_F(DpiLayoutTest, ColumnsKeepTheirShareOfTheListsWidthAndAListWithoutWidthIsLeftAlone)
{
    Build();
    // A column grows with the list, cut to whole pixels: 100 x 500 / 400 = 125, and 100 x 333 /
    // 400 = 83.25 gives 83. A list of width 0 has no share to compute and would mean dividing by
    // zero, so its column keeps 100.
    const struct {
        int listWidth, targetWidth, expected;
    } cases[] = {{400, 500, 125}, {400, 333, 83}, {0, 500, 100}};
    for (const auto& c : cases) {
        m_dialog.Place(kListId, 20, 100, c.listWidth, 120);
        // The case before has changed the column, so each one starts from 100 again.
        m_list.SetColumnWidth(0, 100);
        RECT target = {20, 100, 20 + c.targetWidth, 220};
        // Called directly, without a file, so that only the list's own fix-up takes part.
        DpiFixControl(&m_list, &target);
        EXPECT_EQ(c.expected, m_list.GetColumnWidth(0)) << c.listWidth << " -> " << c.targetWidth;
        EXPECT_EQ(20 + c.targetWidth, target.right) << "the target stays";
    }
}

TEST_F(DpiLayoutTest, ABorderlessPopupTakesTheSizeExactlyAndAFramedWindowItsClientSize)
{
    const struct {
        DWORD style;
        bool framed;
    } cases[] = {{WS_POPUP, false}, {WS_OVERLAPPEDWINDOW, true}};
    // One line is enough because the windows below have no children. The size is 257 - 7 = 250 by
    // 159 - 9 = 150; the corner 7,9 is not used, since a top-level window stays where it is.
    m_folder.write("_dpiFilePopup", "7,9,257,159\r\n");
    for (const auto& c : cases) {
        CWnd window;
        ASSERT_TRUE(window.CreateEx(0, nullptr, "layout", c.style, 30, 40, 100, 80, nullptr, nullptr));
        ASSERT_TRUE(LoadDpiLayout(m_folder.file("_dpiFilePopup").c_str(), &window));
        RECT outer, client;
        ::GetWindowRect(window.m_hWnd, &outer);
        ::GetClientRect(window.m_hWnd, &client);
        EXPECT_EQ(30, outer.left) << "it keeps its place";
        EXPECT_EQ(40, outer.top);
        // With a frame the stored size is that of the inside, so the controls find the same room
        // whatever the frame's width is on the current screen.
        const RECT& measured = c.framed ? client : outer;
        EXPECT_EQ(250, measured.right - measured.left) << c.framed;
        EXPECT_EQ(150, measured.bottom - measured.top) << c.framed;
        window.DestroyWindow();
    }
}

TEST_F(DpiLayoutTest, AFailedRecordingLeavesThePreviousFile)
{
    Build();
    const std::string path = m_folder.file("_dpiFileTest");
    m_folder.write("_dpiFileTest", "previous\r\n");
    // The temporary file cannot be made: a folder stands in its place.
    ASSERT_TRUE(::CreateDirectoryA((path + ".new").c_str(), nullptr));
    // The recording has to fail at the temporary file, before the old layout is touched. Writing
    // straight to the final name would have emptied it by now.
    EXPECT_FALSE(SaveDpiLayout(path.c_str(), &Dialog()));
    EXPECT_EQ("previous\r\n", m_folder.read("_dpiFileTest"));
    ::RemoveDirectoryA((path + ".new").c_str());
    // Nor is anything written into a folder that does not exist.
    EXPECT_FALSE(SaveDpiLayout(m_folder.file("missing\\_dpiFileTest").c_str(), &Dialog()));
}

// ApplyDpiLayout in the program folder's DpiConfig, with the switches set per case.
class DpiSwitchTest : public DpiLayoutTest {
protected:
    void SetUp() override
    {
        DpiLayoutTest::SetUp();
        ASSERT_TRUE(ReadProgramFolder(m_programFolder));
        m_config = std::string(m_programFolder) + "DpiConfig\\";
        // True only if this run made the folder. A DpiConfig that was already there keeps its
        // layouts, and TearDown leaves it alone.
        m_createdFolder = ::CreateDirectoryA(m_config.c_str(), nullptr) != FALSE;
        // The process id keeps test programs that run at the same time off each other's file.
        m_name = "_dpiFileSwitchTest" + std::to_string(::GetCurrentProcessId());
        ::DeleteFileA(File().c_str());
    }
    void TearDown() override
    {
        ::DeleteFileA(File().c_str());
        // RemoveDirectoryA takes only an empty folder, which is why the file is deleted first.
        if (m_createdFolder) ::RemoveDirectoryA(m_config.c_str());
        DpiLayoutTest::TearDown();
    }
    std::string File() const { return m_config + m_name; }
    bool Exists() const { return ::GetFileAttributesA(File().c_str()) != INVALID_FILE_ATTRIBUTES; }
    void WriteFile(const std::string& content) const
    {
        // Binary, because text mode on Windows would turn each "\r\n" into "\r\r\n".
        std::ofstream out(File(), std::ios::binary);
        out << content;
    }

    CString m_programFolder;
    std::string m_config, m_name;
    bool m_createdFolder = false;
};

TEST_F(DpiSwitchTest, SwitchedOffTheSchemeTouchesNoFile)
{
    Build();
    g_LangTable.IDS_DPI_BE_USED = "0";
    g_LangTable.IDS_DPI_READY = "0"; // would record
    EXPECT_FALSE(ApplyDpiLayout(&Dialog(), m_name.c_str()));
    EXPECT_FALSE(Exists());
    WriteFile("1,2,3,4\r\n");
    // Now the setting that would replay: the switched-off scheme must neither write the file nor
    // apply it.
    g_LangTable.IDS_DPI_READY = "1";
    EXPECT_FALSE(ApplyDpiLayout(&Dialog(), m_name.c_str()));
    std::ifstream in(File(), std::ios::binary);
    EXPECT_EQ("1,2,3,4\r\n", std::string(std::istreambuf_iterator<char>(in), {}));
}

TEST_F(DpiSwitchTest, OnlyTheExactTextOneReplaysAnyOtherRecords)
{
    Build();
    // The file is deleted before each text, so its presence afterwards proves that this very text
    // recorded.
    for (const char* ready : {" 1", "yes", "0", ""}) {
        ::DeleteFileA(File().c_str());
        g_LangTable.IDS_DPI_BE_USED = " 0"; // not exactly "0": on
        g_LangTable.IDS_DPI_READY = ready;
        EXPECT_TRUE(ApplyDpiLayout(&Dialog(), m_name.c_str())) << ready;
        EXPECT_TRUE(Exists()) << "recorded with \"" << ready << "\"";
    }
}

TEST_F(DpiSwitchTest, OnlyRecordingPinsTheReferenceScreen)
{
    // 96 is pinned only where ApplyDpiLayout would record: the scheme is on and the second switch
    // is anything but "1". A replay has to work at the screen's real resolution, so there the
    // value stays 0.
    const struct {
        const char* used;
        const char* ready;
        int pinned;
    } cases[] = {
        {"1", "0", 96}, {"1", "yes", 96}, {"1", "1", 0}, {"0", "0", 0}, {"0", "1", 0},
    };
    const int saved = KvaFixedPixelsPerInch();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.used) + "/" + c.ready);
        // The case before may have left 96 pinned, which would let a call that does nothing pass.
        KvaSetFixedPixelsPerInch(0);
        g_LangTable.IDS_DPI_BE_USED = c.used;
        g_LangTable.IDS_DPI_READY = c.ready;
        PinReferenceScreenWhileRecording();
        EXPECT_EQ(c.pinned, KvaFixedPixelsPerInch());
    }
    KvaSetFixedPixelsPerInch(saved);
}

TEST_F(DpiSwitchTest, WithoutConfigIniTheSwitchesReplay)
{
    Build();
    TestFolder noConfig;
    // The file does not exist, so the switches take their defaults: the scheme is on and replays.
    g_LangTable.LoadDpiSwitches(noConfig.file("Config.ini").c_str());
    // Saved directly, since with these switches ApplyDpiLayout would replay instead of recording.
    ASSERT_TRUE(SaveDpiLayout(File().c_str(), &Dialog()));
    // Move the edit in the stored layout; the replay puts it there.
    std::ifstream in(File(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Closed before WriteFile opens the same file for writing.
    in.close();
    // The edit's line is found by its current place, which no other control of the dialog shares.
    const std::string editLine = Text(PlaceOf(Item(kEditId))) + "\r\n";
    const size_t at = text.find(editLine);
    ASSERT_NE(std::string::npos, at);
    // The new place is 90 wide and 20 high. It differs from the old one in left, top and right, so
    // the final check can hold only if the stored line was really applied.
    text.replace(at, editLine.size(), "210,250,300,270\r\n");
    WriteFile(text);
    EXPECT_TRUE(ApplyDpiLayout(&Dialog(), m_name.c_str()));
    EXPECT_EQ("210,250,300,270", Text(PlaceOf(Item(kEditId))));
}

} // namespace
