// The controls of every template: ids, window classes, the styles and captions the pages rely
// on, and the rectangles the code depends on.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "DialogTemplateReader.h"
#include "SkinLibrary.h"

namespace {

// Kinds: S text static, P bullet (bitmap static "#315"), B button, E edit, C combo box,
// L list view. "open": the page names further controls without ids, so more may exist.
struct ControlTable {
    const char* name; // numeric id or the variant's name
    const char* controls;
    bool open;
};

// Groups are separated by spaces, each a kind letter, a colon and ids; ranges include both ends.
// In page 1000, "P:1009-1015,1043" means eight bullets. List an id under one kind only, since a
// second entry would replace the first.
const ControlTable kControlTables[] = {
    {"1000", "S:1001-1008,1016-1042,1044 P:1009-1015,1043 B:1000", false},
    {"1001", "C:1000,1001 B:1002,1008-1017 S:1003-1005 P:1006,1007", false},
    {"1002", "S:1000-1012,1016 E:1014,1015 B:1013", false},
    {"1003", "S:1000,1001,1006-1008,1010,1011 P:1002-1004 L:1005 E:1009,1018 B:1012-1017", false},
    {"1004", "S:1000,1002,1003,1005,1006,1008,1009,1011,1012 P:1001,1004,1007,1010 B:1013-1015", false},
    {"1005",
     "C:1000,1001,1005,1020 E:1002,1003 B:1004,1017-1019 S:1006,1007,1009,1011,1014,1015 "
     "P:1008,1010,1012,1013,1016",
     false},
    {"1006", "C:1000 E:1001 S:1002,1004,1006 P:1003,1005 B:1007-1009", false},
    {"1007", "C:1000 E:1008 S:1005-1007 B:1002-1004", true},
    {"1008", "C:1000,1001,1003 E:1002,1004 S:1005-1009,1011 P:1010,1015-1018 B:1012-1014", false},
    {"1009", "S:1000,1002,1005 E:1001 B:1003,1004", false},
    {"1010", "S:1000,1001,1005 E:1002 B:1003,1004,1006", false},
    {"1011", "C:1000,1001 S:1002,1004,1006 P:1003,1005 B:1007-1009", false},
    {"1012", "C:1000 B:1001-1003 S:1004,1006 P:1005", false},
    {"1013", "C:1000,1004,1016 E:1001,1002 B:1003,1017-1019 S:1011", true},
    {"1014", "C:1000,1001,1003 E:1002 B:1004,1014-1016 S:1005,1007,1009,1011,1012 P:1006,1008,1010,1013", false},
    {"1015", "B:1000,1001 S:1002", false},
    {"1016", "P:1000,1001,1008,1009,1012 S:1002,1003,1005,1006,1010,1011,1013 B:1004,1007", false},
    {"1017", "B:1000-1002 L:1003 S:1004", false},
    {"1018", "S:1000,1003 B:1001,1002", false},
    {"1019", "L:1000 S:1001-1008,1010-1013 B:1009,1014-1016", false},
    {"1020", "S:1000-1006 B:1007", false},
    {"1021", "P:1000-1003 S:1004,1006,1008,1010,1015,1017 E:1005,1011 C:1007,1009,1016 B:1012-1014", false},
    {"1022",
     "E:1000,1009,1012,1033 B:1001,1004,1008,1011,1013,1014 C:1002,1003,1005-1007,1010,1030,1036,1039 "
     "S:1015-1020,1026,1027,1031,1034,1037,1040 P:1021-1025,1028,1029,1032,1035,1038,1041",
     false},
    {"1023", "L:1000 B:1001 S:1002-1008,1015-1021 P:1009-1014", false},
    {"1024", "C:1000 E:1001-1016 B:1017,1018 S:1019-1021,1024-1039 P:1022,1023", false},
    {"1025", "L:1000 B:1001,1002 S:1003-1014", false},
    {"1026", "S:1000-1007,1011 B:1008-1010", false},
    {"IDD_PAGE_KAVLO_UI_II_DLG", "S:1000-1007 B:1008-1010", false},
};

// Expects well-formed text: std::stoul throws on an id that does not start with a number, which
// ends the calling test.
std::map<DWORD, char> ParseControls(const char* text)
{
    std::map<DWORD, char> kinds;
    std::istringstream groups(text);
    std::string group;
    while (groups >> group) {
        char kind = group[0];
        // Drops the kind letter and the colon, leaving the comma-separated ids.
        std::istringstream ranges(group.substr(2));
        std::string range;
        while (std::getline(ranges, range, ',')) {
            // For "1009-1015" the dash is at 4, so first is 1009 and last is read from position 5.
            // For "1043" there is no dash, the whole text is first, and last equals it.
            size_t dash = range.find('-');
            DWORD first = std::stoul(range.substr(0, dash));
            DWORD last = dash == std::string::npos ? first : std::stoul(range.substr(dash + 1));
            for (DWORD id = first; id <= last; ++id) kinds[id] = kind;
        }
    }
    return kinds;
}

// A name that starts with a digit becomes an integer id, so "1005" looks up resource 1005.
// Otherwise the result points into the string passed in and is good only while that string lives.
LPCSTR ResourceName(const std::string& name)
{
    return isdigit(static_cast<unsigned char>(name[0])) ? MAKEINTRESOURCEA(std::stoi(name)) : name.c_str();
}

DialogTemplate Template(const std::string& name)
{
    ResourceBytes bytes = FindSkinResource(reinterpret_cast<LPCSTR>(RT_DIALOG), ResourceName(name));
    return ReadDialogTemplate(bytes.data, bytes.size);
}

// Bullets and texts share one window class; the caller tells them apart by the SS_BITMAP style.
// The default branch serves kind L, and would also take a mistyped letter.
const char* ClassOfKind(char kind)
{
    switch (kind) {
    case 'S':
    case 'P':
        return "Static";
    case 'B':
        return "Button";
    case 'E':
        return "Edit";
    case 'C':
        return "ComboBox";
    default:
        return "SysListView32";
    }
}

// Returns a reference into the template. With a temporary, as in Control(Template(page),
// id).style, it is good only to the end of that expression, so tests that read several fields keep
// the template in a local.
const DialogItem& Control(const DialogTemplate& t, DWORD id)
{
    // Lets the caller read on after a missing control. The failure recorded below is what counts,
    // since an empty item may well pass the check that follows.
    static const DialogItem missing{};
    const DialogItem* item = t.Find(id);
    EXPECT_NE(item, nullptr) << "control " << id;
    return item ? *item : missing;
}

} // namespace

// Compares in both directions: each listed control must be in the template with its kind, and each
// control in the template must be listed unless the table is open.
TEST(SkinControls, EveryTemplateHoldsTheControlsOfItsPage)
{
    for (const ControlTable& table : kControlTables) {
        SCOPED_TRACE(table.name);
        DialogTemplate t = Template(table.name);
        // ASSERT leaves the whole test, so the templates after a failing one are not looked at in
        // that run.
        ASSERT_TRUE(t.extended);
        std::map<DWORD, char> expected = ParseControls(table.controls);
        for (const auto& [id, kind] : expected) {
            const DialogItem* item = t.Find(id);
            ASSERT_NE(item, nullptr) << "control " << id;
            // Window class names are not case-sensitive.
            EXPECT_EQ(::lstrcmpiA(item->windowClass.c_str(), ClassOfKind(kind)), 0)
                << "control " << id << " is a " << item->windowClass;
            // The type is a value in the low style bits, not a flag, so it is masked and compared.
            // The class is tested too, because other classes use the same bits for other things.
            bool isBullet = item->windowClass == "Static" && (item->style & SS_TYPEMASK) == SS_BITMAP;
            EXPECT_EQ(isBullet, kind == 'P') << "control " << id;
            if (kind == 'P') {
                EXPECT_EQ(item->title, "#315") << "control " << id;
            }
        }
        for (const DialogItem& item : t.items) {
            bool listed = expected.count(item.id) != 0;
            bool unnamedBullet = table.open && (item.style & SS_TYPEMASK) == SS_BITMAP;
            // An open table tolerates extra bullets and other static controls only; an unlisted
            // button, edit or list still fails. A closed table tolerates nothing extra.
            EXPECT_TRUE(listed || (table.open && (unnamedBullet || item.windowClass == "Static")))
                << "unexpected control " << item.id;
        }
        std::map<DWORD, int> seen;
        // The count is 1 the first time an id turns up and 2 the next, which fails. This covers
        // the unlisted controls of open pages too. Windows finds a dialog control by its id and
        // stops at the first match, so a second one could not be reached.
        for (const DialogItem& item : t.items) EXPECT_EQ(++seen[item.id], 1) << "duplicate id " << item.id;
    }
}

TEST(SkinControls, ListViewsAreOwnerDataReportsOfOneSelection)
{
    struct ListCase {
        const char* page;
        DWORD id;
        // Compared both ways: false means that LVS_SHOWSELALWAYS must be absent, not that it does
        // not matter.
        bool selectionAlwaysShown;
    };
    // These are the five L entries of kControlTables, so a list view added there belongs here as
    // well.
    const ListCase cases[] = {
        {"1003", 1005, false}, {"1017", 1003, false}, {"1019", 1000, true}, {"1023", 1000, true}, {"1025", 1000, true}};
    for (const ListCase& c : cases) {
        SCOPED_TRACE(std::string(c.page) + "/" + std::to_string(c.id));
        DialogTemplate page = Template(c.page);
        const DialogItem& list = Control(page, c.id);
        // The view is a number within LVS_TYPEMASK, so it is compared whole, while the styles
        // after it are single bits.
        EXPECT_EQ(list.style & LVS_TYPEMASK, static_cast<DWORD>(LVS_REPORT));
        EXPECT_TRUE(list.style & LVS_OWNERDATA);
        EXPECT_TRUE(list.style & LVS_SINGLESEL);
        EXPECT_EQ((list.style & LVS_SHOWSELALWAYS) != 0, c.selectionAlwaysShown);
    }
    // A frame is asked of this list alone; the others are not checked for one.
    EXPECT_TRUE(Control(Template("1017"), 1003).style & WS_BORDER);
}

TEST(SkinControls, EditsHaveTheirInputRules)
{
    struct EditCase {
        const char* page;
        DWORD id;
        // Bits that must be set. Other bits in the control's style are ignored.
        DWORD required;
    };
    std::vector<EditCase> cases = {{"1002", 1014, ES_READONLY | ES_CENTER | WS_BORDER},
                                   {"1002", 1015, ES_READONLY | ES_CENTER | WS_BORDER},
                                   {"1009", 1001, ES_NUMBER | ES_AUTOHSCROLL},
                                   {"1010", 1002, ES_READONLY | WS_DISABLED}};
    // Key, pass phrase and password boxes of the security steps mask what they hold.
    for (const auto& [page, id] : {std::pair<const char*, DWORD>{"1008", 1002}, {"1008", 1004}, {"1006", 1001},
                                   {"1005", 1003}})
        cases.push_back({page, id, ES_PASSWORD});
    // The sixteen edits of page 1024 turn what is typed into capitals. They are added by a loop
    // because their ids run without a gap.
    for (DWORD id = 1001; id <= 1016; ++id) cases.push_back({"1024", id, ES_UPPERCASE});
    for (const EditCase& c : cases) {
        SCOPED_TRACE(std::string(c.page) + "/" + std::to_string(c.id));
        // Comparing with the whole mask demands every required bit; a plain test for non-zero
        // would pass with one of them.
        EXPECT_EQ(Control(Template(c.page), c.id).style & c.required, c.required);
    }
}

TEST(SkinControls, ListsThePagesCallDropDownListsAreNotEditable)
{
    const std::pair<const char*, DWORD> cases[] = {{"1005", 1000}, {"1005", 1001}, {"1005", 1005}, {"1005", 1020},
                                                   {"1006", 1000}, {"1008", 1000}, {"1008", 1001}, {"1008", 1003},
                                                   {"1011", 1000}, {"1011", 1001}, {"1012", 1000}, {"1014", 1000},
                                                   {"1014", 1001}, {"1014", 1003}, {"1024", 1000}};
    // The two low bits hold the combo box type: 1 simple, 2 drop-down with an edit field, 3
    // drop-down list. They are compared as a number, since an editable box (2) shares a bit with 3
    // and would pass a flag test.
    for (const auto& [page, id] : cases)
        EXPECT_EQ(Control(Template(page), id).style & 3u, static_cast<DWORD>(CBS_DROPDOWNLIST)) << page << "/" << id;
}

TEST(SkinControls, RadioGroupsAndCheckBoxes)
{
    struct ButtonCase {
        const char* page;
        DWORD id;
        DWORD type;
        // A radio group runs from a control with WS_GROUP to the next one that has it. A missing
        // start would join the radios to the controls before them, and an extra one would split
        // the group, so that two could be on at once.
        bool startsGroup;
    };
    // Kept in template order by group: on page 1001, 1010 starts the group and 1011 and 1012
    // belong to it.
    const ButtonCase radios[] = {{"1003", 1016, BS_AUTORADIOBUTTON, true},  {"1003", 1017, BS_AUTORADIOBUTTON, false},
                                 {"1001", 1010, BS_AUTORADIOBUTTON, true},  {"1001", 1011, BS_AUTORADIOBUTTON, false},
                                 {"1001", 1012, BS_AUTORADIOBUTTON, false}, {"1026", 1008, BS_AUTORADIOBUTTON, true},
                                 {"1026", 1009, BS_AUTORADIOBUTTON, false}, {"1022", 1008, BS_AUTORADIOBUTTON, true},
                                 {"1022", 1011, BS_AUTORADIOBUTTON, false}};
    for (const ButtonCase& c : radios) {
        DialogTemplate page = Template(c.page);
        const DialogItem& radio = Control(page, c.id);
        EXPECT_EQ(radio.style & BS_TYPEMASK, c.type) << c.page << "/" << c.id;
        EXPECT_EQ((radio.style & WS_GROUP) != 0, c.startsGroup) << c.page << "/" << c.id;
    }
    const std::pair<const char*, DWORD> checkBoxes[] = {{"1001", 1008}, {"1001", 1009}, {"1005", 1004}, {"1014", 1004},
                                                        {"1013", 1003}, {"1010", 1006}, {"1022", 1001}, {"1022", 1004}};
    for (const auto& [page, id] : checkBoxes) {
        DWORD type = Control(Template(page), id).style & BS_TYPEMASK;
        // Both types are accepted. An automatic check box changes its own tick, while with
        // BS_CHECKBOX the program has to set it.
        EXPECT_TRUE(type == BS_AUTOCHECKBOX || type == BS_CHECKBOX) << page << "/" << id;
    }
}

TEST(SkinControls, ControlsHiddenInTheTemplate)
{
    // The program has to show these itself when it wants them, as they start without WS_VISIBLE.
    const std::pair<const char*, DWORD> hidden[] = {{"1011", 1001}, {"1011", 1005}, {"1011", 1006},
                                                    {"1021", 1006}, {"1021", 1016}, {"1021", 1017},
                                                    {"1026", 1000}, {"1026", 1011}, {"IDD_PAGE_KAVLO_UI_II_DLG", 1000}};
    for (const auto& [page, id] : hidden)
        EXPECT_EQ(Control(Template(page), id).style & WS_VISIBLE, 0u) << page << "/" << id;
    // A counter-check: if the style were read as zero, each hidden case above would pass, but
    // these would fail.
    const std::pair<const char*, DWORD> shown[] = {{"1011", 1000}, {"1021", 1007}, {"1016", 1004}, {"1016", 1007}};
    for (const auto& [page, id] : shown)
        EXPECT_NE(Control(Template(page), id).style & WS_VISIBLE, 0u) << page << "/" << id;
}

TEST(SkinControls, CaptionsThePagesKeep)
{
    struct CaptionCase {
        const char* page;
        DWORD id;
        const char* caption;
    };
    // Captions are compared exactly, so the blank at the end of the three "Validate Server
    // Certificate" texts is part of what is expected.
    std::vector<CaptionCase> cases = {
        {"1015", 1000, "Activate Now"},
        {"1015", 1001, "Activate Later"},
        {"1005", 1004, "Validate Server Certificate(Click to Enable or Disable) "},
        {"1014", 1004, "Validate Server Certificate(Click to Enable or Disable) "},
        {"1013", 1003, "Validate Server Certificate(Click to Enable or Disable) "},
        {"1016", 1005, "SSID:"},
        {"1016", 1006, "Security:"},
        {"1021", 1004, "SSID:"},
        {"1021", 1008, "Security Type:"},
        {"1021", 1015, "WPS Profile Setting"},
        {"1003", 1014, "Scan"},
    };
    static std::vector<std::string> numbers;
    // The list is filled completely before the next loop takes pointers into it. Growing the
    // vector moves its strings, and a short string keeps its characters inside the object, so
    // pointers taken earlier would be left dangling.
    for (int slot = 1; slot <= 16; ++slot) numbers.push_back(std::to_string(slot));
    // Slot 0 gives control 1024 the caption "1" and slot 15 gives control 1039 the caption "16".
    for (int slot = 0; slot < 16; ++slot)
        cases.push_back({"1024", static_cast<DWORD>(1024 + slot), numbers[slot].c_str()});
    for (const CaptionCase& c : cases)
        EXPECT_EQ(Control(Template(c.page), c.id).title, c.caption) << c.page << "/" << c.id;
}

// The numbers are dialog units as stored in the template, so the result does not depend on the
// screen or the font in use.
TEST(SkinControls, RectanglesTheCodeReliesOn)
{
    struct RectCase {
        const char* page;
        DWORD id;
        short x, y, cx, cy; // cx, cy -1: not fixed
    };
    const RectCase cases[] = {
        // Link information: labels and values by left and top; titles and button whole.
        {"1000", 1001, 19, 23, 133, 10},
        {"1000", 1037, 241, 22, 52, 10},
        {"1000", 1000, 311, 114, 53, 12},
        {"1000", 1002, 31, 39, -1, -1},
        {"1000", 1016, 97, 39, -1, -1},
        {"1000", 1003, 31, 50, -1, -1},
        {"1000", 1017, 124, 50, -1, -1},
        {"1000", 1004, 31, 61, -1, -1},
        {"1000", 1018, 108, 61, -1, -1},
        {"1000", 1005, 31, 72, -1, -1},
        {"1000", 1019, 104, 72, -1, -1},
        {"1000", 1006, 31, 83, -1, -1},
        {"1000", 1020, 118, 83, -1, -1},
        {"1000", 1042, 32, 94, -1, -1},
        {"1000", 1044, 104, 94, -1, -1},
        {"1000", 1007, 31, 105, -1, -1},
        {"1000", 1021, 78, 105, -1, -1},
        {"1000", 1008, 31, 116, -1, -1},
        {"1000", 1022, 61, 116, -1, -1},
        {"1000", 1023, 241, 39, -1, -1},
        {"1000", 1030, 327, 39, -1, -1},
        {"1000", 1024, 241, 50, -1, -1},
        {"1000", 1031, 327, 50, -1, -1},
        {"1000", 1025, 241, 61, -1, -1},
        {"1000", 1032, 315, 61, -1, -1},
        {"1000", 1026, 241, 72, -1, -1},
        {"1000", 1033, 303, 72, -1, -1},
        {"1000", 1027, 241, 83, -1, -1},
        {"1000", 1034, 310, 83, -1, -1},
        {"1000", 1028, 241, 94, -1, -1},
        {"1000", 1035, 294, 94, -1, -1},
        {"1000", 1029, 241, 105, -1, -1},
        {"1000", 1036, 321, 105, -1, -1},
        {"1000", 1038, 4, 138, -1, -1},
        {"1000", 1040, 81, 139, -1, -1},
        {"1000", 1039, 184, 138, -1, -1},
        {"1000", 1041, 260, 139, -1, -1},
        // Trend chart.
        {"1002", 1012, 29, 21, 124, 9},
        {"1002", 1008, 52, 48, 45, 25},
        {"1002", 1014, 97, 47, 43, 14},
        {"1002", 1009, 144, 48, 39, 9},
        {"1002", 1010, 218, 48, 46, 25},
        {"1002", 1015, 263, 47, 43, 14},
        {"1002", 1011, 310, 48, 39, 9},
        {"1002", 1001, 30, 73, 128, 52},
        {"1002", 1000, 201, 73, 128, 52},
        {"1002", 1002, 176, 121, -1, -1},
        {"1002", 1016, 164, 69, -1, -1},
        {"1002", 1013, 338, 7, 13, 13},
        // About box.
        {"1020", 1000, 40, 26, 206, 16},
        {"1020", 1001, 42, 58, 201, 8},
        {"1020", 1002, 42, 72, 187, 13},
        {"1020", 1003, 42, 103, 68, 14},
        {"1020", 1004, 42, 118, 84, 12},
        {"1020", 1005, 130, 103, 100, 8},
        {"1020", 1006, 130, 118, 101, 8},
        {"1020", 1007, 236, 5, 13, 10},
        // PEAP step: the hidden check box and the inner-EAP row that moves into its place.
        {"1005", 1004, 45, 91, 291, 10},
        {"1005", 1016, 35, 105, -1, -1},
        {"1005", 1011, 46, 105, -1, -1},
        {"1005", 1005, 127, 105, -1, -1},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(std::string(c.page) + "/" + std::to_string(c.id));
        // Held in a local because item refers into it through all the checks below.
        DialogTemplate page = Template(c.page);
        const DialogItem& item = Control(page, c.id);
        EXPECT_EQ(item.x, c.x);
        EXPECT_EQ(item.y, c.y);
        // Width and height are each skipped when negative, while left and top are compared in
        // every case. The row for control 1002 of page 1000 therefore fixes only 31 and 39.
        if (c.cx >= 0) {
            EXPECT_EQ(item.cx, c.cx);
        }
        if (c.cy >= 0) {
            EXPECT_EQ(item.cy, c.cy);
        }
    }
}

// Heights count downwards from the top, so each label must have a smaller y than the one before
// it. The rectangle test puts 1002 at 121 and 1016 at 69, and the five labels between them must
// fall strictly in between.
TEST(SkinControls, TrendChartScaleLabelsClimbFromBottomToTop)
{
    DialogTemplate chart = Template("1002");
    // From the lowest label to the highest. The top one is 1016, out of sequence with the other
    // ids, so the order is written out and not counted up.
    const DWORD order[] = {1002, 1003, 1004, 1005, 1006, 1007, 1016};
    for (int i = 0; i < 7; ++i) {
        // The first label has none below it to compare with.
        if (i > 0) {
            EXPECT_LT(Control(chart, order[i]).y, Control(chart, order[i - 1]).y) << order[i];
        }
    }
}
