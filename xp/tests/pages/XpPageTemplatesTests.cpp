// The XP edition's templates of the WPS, access-point and wizard pages as KVA-4410.exe holds
// them: each carries the control ids its pages address in this edition, in the Tahoma font.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "skinres/tests/DialogTemplateReader.h"

namespace {

// Checks dialog templates stored as resources in KVA-4410.exe, without opening a dialog. A table
// pairs a template id with the control ids it must hold and those it must not. The fixture maps
// the program before each test and releases it afterwards, and its Template() turns one resource
// into a DialogTemplate that the tests search with Find(). One test walks the table; the others
// compare styles, sizes and positions with fixed numbers.
struct TemplateCase {
    int templateId;
    const char* what;
    std::vector<DWORD> ids; // every one must be a control of the template
    std::vector<DWORD> absent; // none may be
};

// Ids are judged per template, not across the table: 1303 must be missing from template 192 yet
// present in 189. Moving an id between rows therefore changes what is checked.
const TemplateCase kCases[] = {
    {192, "WPS page", {1306, 1307, 1324, 1322, 1252, 1253, 1209, 1251, 1254}, {1303, 1304, 1329, 1319}},
    {189, "push-button dialog", {1303, 1304, 1305, 1276, 1258}, {1306, 1307}},
    {190, "PIN dialog", {1260, 1209, 1261, 1308, 1275, 1277}, {}},
    {203, "registrar choice", {1323, 1311, 1312, 1313, 1314, 1315}, {1310}},
    {202, "registrar security input", {1331, 1328, 1329, 1330, 1316, 1321, 1317, 1318, 11145, 1319}, {11132}},
    {201, "registrar run", {1326, 1325, 1275, 1277}, {1321, 1328}},
    {145, "access-point general page", {1341, 11147, 11063, 11065, 11003, 21002}, {1393, 32791, 32793, 1395, 1397}},
    {144, "access-point advanced page", {11067, 11070, 11073, 11075}, {11059, 11060, 11065}},
    {180,
     "WDS page",
     {11138, 11140, 11141, 11142, 11143, 11144, 11042, 11113, 11114, 11115, 11116, 11117, 11118, 11119},
     {11126, 11038, 11103}},
    {207, "MAC filter page", {1343, 1344, 1345, 1346, 1347, 1348, 1352, 1353}, {}},
    {146, "VureDerodu launcher", {11078, 11079, 1225, 21004}, {11068, 11069}},
    {149, "VureDerodu questions", {11088, 11084, 11086, 11085, 11087}, {11074, 11076, 11077}},
    {147, "VureDerodu progress", {11081, 11080}, {11070, 11071}},
    {150, "VI-Zed operation mode", {11093, 11094, 11095}, {11083}},
    {153,
     "VI-Zed TCP/IP",
     {11113, 11114, 11115, 11118, 11119, 11120, 11121, 11116, 11117, 11027},
     {11103, 11110, 11025}},
    {154, "VI-Zed user mode", {11101, 11102}, {11091, 11092}},
    {155, "VI-Zed normal settings", {11109, 1130}, {11098}},
    {158, "VI-Zed advanced settings", {11109, 11110, 11111}, {11098, 11099}},
    {159, "VI-Zed key", {11112, 11126, 11060, 11127, 11128}, {11102, 11116, 11054, 11117, 11118}},
    {160, "VI-Zed summary", {11129}, {11119}},
    {157, "VI-Zed final page", {11104}, {11094}},
    {156, "VI-Zed connection list", {11006}, {}},
};

class XpPageTemplates : public ::testing::Test {
protected:
    void SetUp() override
    {
        const CString path = GetAppDirectory() + "KVA-4410.exe";
        // Mapped as a data file, the program gives access to its resources while none of its code
        // runs and its imports are not loaded.
        m_program = ::LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(nullptr, m_program) << path.GetString();
    }
    void TearDown() override
    {
        // TearDown also runs after SetUp has stopped at its assertion, so the handle can still be
        // null here.
        if (m_program) ::FreeLibrary(m_program);
    }
    // The template as the program holds it; extended false when there is none.
    DialogTemplate Template(int id) const
    {
        // The explicit narrow form of the type number matches FindResourceA; the RT_DIALOG macro
        // changes its character type with the build's UNICODE setting.
        HRSRC found = ::FindResourceA(m_program, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5)); // RT_DIALOG
        if (!found) return DialogTemplate();
        HGLOBAL loaded = ::LoadResource(m_program, found);
        // The pointer leads into the mapped module, so there is nothing to free, but it is good
        // only until TearDown releases the module.
        const BYTE* data = loaded ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
        if (!data) return DialogTemplate();
        return ReadDialogTemplate(data, ::SizeofResource(m_program, found));
    }

    HMODULE m_program = nullptr;
};

} // namespace

TEST_F(XpPageTemplates, EachTemplateHoldsTheEditionsIdsInTahoma)
{
    for (const TemplateCase& c : kCases) {
        SCOPED_TRACE(std::to_string(c.templateId) + " " + c.what);
        const DialogTemplate dialog = Template(c.templateId);
        // A template that was not found ends the whole test here, leaving later rows unchecked.
        // The id checks below carry on after a failure, so one run reports all wrong ids of a row.
        ASSERT_TRUE(dialog.extended);
        EXPECT_EQ("Tahoma", dialog.typeface);
        for (DWORD id : c.ids) EXPECT_NE(nullptr, dialog.Find(id)) << "missing " << id;
        for (DWORD id : c.absent) EXPECT_EQ(nullptr, dialog.Find(id)) << "the main edition's " << id;
    }
}

TEST_F(XpPageTemplates, TheMeshIdStartsHiddenAndTheLargerPagesAreLarger)
{
    const DialogTemplate general = Template(145);
    ASSERT_TRUE(general.extended);
    for (DWORD id : {1341u, 11147u}) {
        // Stops the test before the next line would read the style through a null pointer.
        ASSERT_NE(nullptr, general.Find(id));
        EXPECT_EQ(0u, general.Find(id)->style & WS_VISIBLE) << id;
    }
    // The main edition's MAC filter page and launcher are 300 x 236 and 300 x 200 units.
    const DialogTemplate filter = Template(207);
    // The comparison is strict: a page of exactly 300 x 236 units fails.
    EXPECT_GT(filter.cx, 300);
    EXPECT_GT(filter.cy, 236);
    const DialogTemplate launcher = Template(146);
    EXPECT_GT(launcher.cx, 300);
    EXPECT_GT(launcher.cy, 200);
}

TEST_F(XpPageTemplates, StationAndSettingsPagesSitTheirControlsLower)
{
    // The main edition's first controls of these pages, in dialog units from the top.
    struct Case {
        int templateId;
        DWORD control;
        // Y grows downwards, so a control sits lower when its y is greater. For template 150,
        // control 11093 at 28 fails and at 29 passes.
        short mainY;
    } const cases[] = {{150, 11093, 28}, {152, 11005, 24}, {153, 11120, 34}, {154, 11101, 34}, {155, 11109, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateId);
        const DialogTemplate dialog = Template(c.templateId);
        const DialogItem* item = dialog.Find(c.control);
        ASSERT_NE(nullptr, item);
        EXPECT_GT(item->y, c.mainY);
        // The page's buttons stay where they are.
        const DialogItem* next = dialog.Find(21006);
        // A template without control 21006 passes this step unchecked; where the control exists,
        // its y must be exactly 155.
        if (next) {
            EXPECT_EQ(155, next->y);
        }
    }
}
