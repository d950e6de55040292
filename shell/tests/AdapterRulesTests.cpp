/*
 * Feeds literal inputs to the adapter view's free functions and compares the answers, mostly
 * through tables whose failing row is named in the message. The tray icon is covered stage by
 * stage: signal to step, status to picture and tooltip template, template to finished text, text
 * to fixed-size buffer. The two list tests each build a fresh record, so either may alter its own.
 * The one program-wide variable checked here is g_bUsbChip, and its test sets it before the first
 * call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/OsVersion.h"
#include "base/ViewGlobals.h"
#include "shell/AdapterItemMatch.h"
#include "shell/AdapterList.h"
#include "shell/ChipType.h"
#include "shell/TrayLook.h"

// The rules of the adapter view that need no window: chip codes, the adapter list, the tree item
// of the started adapter, and the tray icon's picture and tooltip.
namespace {

TEST(ChipCode, FirstNameOfTheTableWinsWhateverTheCase)
{
    // Code 13 is also the answer for a name with no known chip, such as "netzx.sys" or an empty
    // one, so the code alone does not identify x432; there the usb flag differs too. Of the names
    // with two chips, "x418x420.sys" gives 7 because 420 ranks before 418 in the table, although
    // 418 comes first in the text.
    const struct {
        const char* driver;
        int code;
        bool usb;
    } cases[] = {
        {"zxx420.sys", 7, false},
        {"ZXX419.SYS", 7, false},
        {"zx418u.sys", 4, true},
        {"x416", 3, false},
        {"X415.sys", 1, false},
        {"x417.sys", 2, true},
        {"x421x.sys", 2, true},
        {"zx429.sys", 5, false},
        {"x436.sys", 6, true},
        {"x409.sys", 6, true},
        {"x433.sys", 8, false},
        {"x435.sys", 11, true},
        {"x434.sys", 10, false},
        {"x431.sys", 12, false},
        {"zxx432u.sys", 13, true},
        {"netzx.sys", 13, false},
        {"", 13, false},
        // Several chip names in one: the table's order decides, not the position in the name.
        {"x417_x421.sys", 2, true},
        {"x432_x415.sys", 1, false},
        {"x418x420.sys", 7, false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected flag, so a call that never writes its output
        // fails on USB and non-USB rows alike.
        bool usb = !c.usb;
        EXPECT_EQ(c.code, ChipCodeOf(c.driver, &usb)) << c.driver;
        EXPECT_EQ(c.usb, usb) << c.driver;
    }
}

// ChipTypeFromDriverName returns the code and leaves the USB flag in the global. The second call,
// with a name that is not USB, must set the flag back to 0, or a previous adapter's 1 would stick.
TEST(ChipCode, TheStartedAdaptersUsbFlagIsKept)
{
    g_bUsbChip = 0;
    EXPECT_EQ(4, ChipTypeFromDriverName("zx418u.sys"));
    EXPECT_EQ(1, g_bUsbChip);
    EXPECT_EQ(13, ChipTypeFromDriverName("other.sys"));
    EXPECT_EQ(0, g_bUsbChip);
}

// Two adapters: the first one removed, the second one usable.
std::unique_ptr<AdapterListRecord> TwoAdapters()
{
    auto list = std::make_unique<AdapterListRecord>();
    // The zero bytes leave the unset names empty and unusable[1] at 0, which is what makes the
    // second adapter usable.
    std::memset(list.get(), 0, sizeof *list);
    list->count = 2;
    list->unusable[0] = 1;
    std::strcpy(list->guidNames[0], "{AAAA}");
    std::strcpy(list->guidNames[1], "{BBBB}");
    std::strcpy(list->driverFileNames[0], "x418.sys");
    // A name that fills its whole field has no terminator.
    std::memset(list->driverFileNames[1], 'x', sizeof list->driverFileNames[1]);
    return list;
}

TEST(AdapterListRecord, EntriesAreFoundByTheirInterfaceName)
{
    auto list = TwoAdapters();
    EXPECT_EQ(0, FindAdapterIndex(*list, "{AAAA}"));
    EXPECT_EQ(1, FindAdapterIndex(*list, "{BBBB}"));
    // The whole name has to agree: one letter fewer than "{BBBB}" is a miss. An empty or null name
    // is a miss too, answered with -1.
    EXPECT_EQ(-1, FindAdapterIndex(*list, "{BBB}"));
    EXPECT_EQ(-1, FindAdapterIndex(*list, ""));
    EXPECT_EQ(-1, FindAdapterIndex(*list, nullptr));
    // Entries beyond the count are not looked at.
    std::strcpy(list->guidNames[2], "{CCCC}");
    EXPECT_EQ(-1, FindAdapterIndex(*list, "{CCCC}"));
    // A count beyond the record's room is held to its 50 entries.
    list->count = 1000;
    // Index 49 is the last of the 50 entries, so the search has to pass the empty names in between
    // to reach it.
    std::strcpy(list->guidNames[49], "{LAST}");
    EXPECT_EQ(49, FindAdapterIndex(*list, "{LAST}"));
}

TEST(AdapterListRecord, DriverFileNamesStopAtTheirField)
{
    auto list = TwoAdapters();
    EXPECT_EQ("x418.sys", AdapterDriverFileName(*list, 0));
    // The field is 50 bytes, all 'x', so the length must come from the field's size; reading on to
    // a terminator would run into whatever follows.
    EXPECT_EQ(std::string(50, 'x'), std::string(AdapterDriverFileName(*list, 1)));
    // Index 2 equals the count, and -1 is what FindAdapterIndex answers for a miss, so a failed
    // search can be passed on and gives an empty name.
    EXPECT_EQ("", AdapterDriverFileName(*list, 2));
    EXPECT_EQ("", AdapterDriverFileName(*list, -1));
}

TEST(TrayLook, SignalSteps)
{
    // Steps are 20 wide: 19 gives 0, 20 and 39 give 1, 80 and above give 4. Values outside 1 to
    // 100 also give 4, so 0 or -1 shows the top step and not the lowest.
    const struct {
        int signal, step;
    } cases[] = {{1, 0},  {19, 0}, {20, 1},  {39, 1}, {40, 2}, {60, 3},
                 {80, 4}, {99, 4}, {100, 4}, {0, 4},  {-1, 4}, {250, 4}};
    for (const auto& c : cases) EXPECT_EQ(c.step, SignalStepOf(c.signal)) << c.signal;
}

// Taken by position: connected, disconnected, access point, mesh. Reordering them would put the
// wrong text under a picture.
const CString kTexts[4] = {"[Product] is connected to [SSID]", "[Product] is Disconnected [SSID]",
                           "[Product] is AP Mode", "[Product] is Mesh Mode"};

TEST(TrayLook, FirstMatchingRowDecides)
{
    // Rows carry values that would suit a later rule, to prove the order: "not started" has access
    // point mode and signal 50 yet gives no icon. A key mismatch while connected keeps the
    // connected text but takes the disconnected picture. The step stays 0 for every picture except
    // kTraySignal.
    const struct {
        const char* name;
        TrayStatus status;
        TrayPicture picture;
        int step;
        const char* tip;
    } cases[] = {
        {"not started", {false, false, kOpModeAccessPoint, true, false, 50}, kTrayNoIcon, 0, ""},
        {"unplugged", {true, true, kOpModeStation, true, false, 50}, kTrayNoIcon, 0, ""},
        {"access point",
         {true, false, kOpModeAccessPoint, false, false, -1},
         kTrayAccessPoint,
         0,
         "[Product] is AP Mode \n[SSID]"},
        {"access point with WDS",
         {true, false, kOpModeAccessPointWds, true, true, 50},
         kTrayAccessPoint,
         0,
         "[Product] is AP Mode \n[SSID]"},
        {"mesh", {true, false, kOpModeMesh, true, false, 50}, kTrayMesh, 0, "[Product] is Mesh Mode \n[SSID]"},
        {"key mismatch",
         {true, false, kOpModeStation, true, true, 50},
         kTrayDisconnected,
         0,
         "[Product] is connected to [SSID]"},
        {"signal 19",
         {true, false, kOpModeStation, true, false, 19},
         kTraySignal,
         0,
         "[Product] is connected to [SSID]"},
        {"signal 20",
         {true, false, kOpModeStation, true, false, 20},
         kTraySignal,
         1,
         "[Product] is connected to [SSID]"},
        {"signal 100",
         {true, false, kOpModeStation, true, false, 100},
         kTraySignal,
         4,
         "[Product] is connected to [SSID]"},
        {"not connected",
         {true, false, kOpModeStation, false, true, 80},
         kTrayDisconnected,
         0,
         "[Product] is Disconnected [SSID]"},
    };
    for (const auto& c : cases) {
        const TrayLook look = ChooseTrayLook(c.status, kTexts);
        EXPECT_EQ(c.picture, look.picture) << c.name;
        EXPECT_EQ(c.step, look.signalStep) << c.name;
        // The placeholders are still in place here; BuildTrayTip fills them. Access point and mesh
        // texts name no network, so a second line with [SSID] is added to them.
        EXPECT_STREQ(c.tip, look.tipTemplate) << c.name;
    }
}

TEST(TrayLook, TextsWithoutProductAreCompleted)
{
    // A text without [Product] gets it in front, and the connected and disconnected ones also get
    // [SSID] at the end. Access point and mesh texts do not, since ChooseTrayLook adds their
    // network line. A text that already has [Product] stays unchanged.
    EXPECT_EQ("[Product] verbunden mit [SSID]", CompleteTrayText("verbunden mit", kTrayTextConnected));
    EXPECT_EQ("[Product] getrennt [SSID]", CompleteTrayText("getrennt", kTrayTextDisconnected));
    EXPECT_EQ("[Product] Zugangspunkt", CompleteTrayText("Zugangspunkt", kTrayTextApMode));
    EXPECT_EQ("[Product] Netz", CompleteTrayText("Netz", kTrayTextMeshMode));
    EXPECT_EQ("Mit [Product]: [SSID]", CompleteTrayText("Mit [Product]: [SSID]", kTrayTextConnected));
}

TEST(TrayLook, TooltipFillsInProductAndNetwork)
{
    // With "ANY" the network part is empty, which leaves the blank after "to" at the end of the
    // tip.
    const struct {
        const char* name;
        const char* ssid;
        int os;
        const char* tip;
    } cases[] = {
        {"plain", "KvaHome", kOsWin7X64, "Kva is connected to KvaHome"},
        {"ANY counts as none", "ANY", kOsWin7X64, "Kva is connected to "},
        {"ampersand doubled on XP", "A&B", kOsWinXP, "Kva is connected to A&&B"},
        {"ampersand doubled on Windows 7", "A&B", kOsWin7X64, "Kva is connected to A&&B"},
        {"ampersand left before Windows 2000", "A&B", kOsNT4, "Kva is connected to A&B"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.tip, BuildTrayTip("[Product] is connected to [SSID]", "Kva", c.ssid, c.os)) << c.name;
}

TEST(TrayLook, TooltipIsCutAt63BeforeVistaAnd127After)
{
    const std::string longTip(200, 't');
    const struct {
        // With the terminator these are 64 and 128 bytes.
        int os;
        size_t kept;
    } cases[] = {{kOsWinXP, 63}, {kOsWinX64, 63}, {kOsVistaX86, 127}, {kOsWin7X64, 127}};
    for (const auto& c : cases) {
        char tip[128];
        // The filler makes untouched bytes visible: everything from the cut to the buffer's end
        // must be 0, for a 63-character tip bytes 63 to 127.
        std::memset(tip, '#', sizeof tip);
        CopyTrayTip(tip, longTip.c_str(), c.os);
        EXPECT_EQ(c.kept, std::strlen(tip)) << c.os;
        for (size_t i = c.kept; i < sizeof tip; ++i) EXPECT_EQ(0, tip[i]) << c.os << " byte " << i;
    }
    char shortTip[128];
    std::memset(shortTip, '#', sizeof shortTip);
    CopyTrayTip(shortTip, "short", kOsWinXP);
    EXPECT_STREQ("short", shortTip);
    // The whole buffer is cleared even where the system's limit is 63 characters and the text is
    // far shorter.
    EXPECT_EQ(0, shortTip[127]);
}

// Windows lists a second unit of one model as "... #2", and a first unit that has gone stays
// listed, removed, before it: its text begins the second's description.
TEST(AdapterItemMatch, TheWholeDescriptionThenAUsableItemWinsOverTheFirstPrefix)
{
    const std::string model = "KVA-4410 Wireless LAN USB Adapter";
    const std::string second = model + " #2";
    // The root is item 0 and counts in the result, so the first adapter is 1 and -1 means no
    // match.
    const AdapterItemFacts root{"MyComputer", false};
    // An item matches when its text begins the description. A whole match beats a prefix even if
    // removed: usable model at 1, removed " #2" at 2, gives 2. Among equals a usable item beats a
    // removed one, then the first wins. A removed prefix is still the answer when nothing better
    // exists.
    const struct {
        const char* what;
        std::vector<AdapterItemFacts> items;
        std::string description;
        int expected;
    } cases[] = {
        {"no adapter started yet", {root, {model, true}}, "", -1},
        {"nothing begins the description", {root, {"Spare Card", true}}, model, -1},
        {"an empty item text matches nothing", {root, {"", true}}, model, -1},
        {"a text longer than the description", {root, {second, true}}, model, -1},
        {"the only item, cut short of the description", {root, {"KVA-4410 Wireless", true}}, model, 1},
        {"the whole description after a removed prefix", {root, {model, false}, {second, true}}, second, 2},
        {"the whole description, removed, after a usable prefix", {root, {model, true}, {second, false}}, second, 2},
        {"the whole description before a usable prefix", {root, {second, true}, {model, true}}, second, 1},
        {"a usable prefix after a removed one", {root, {"KVA-4410", false}, {"KVA-4410 Wireless", true}}, second, 2},
        {"two usable prefixes: the first", {root, {"KVA-4410", true}, {"KVA-4410 Wireless", true}}, second, 1},
        {"two removed twins: the first", {root, {second, false}, {second, false}}, second, 1},
        {"a usable twin after a removed one", {root, {second, false}, {second, true}}, second, 2},
        {"only a removed prefix", {root, {model, false}}, second, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, MatchAdapterItem(c.items, c.description)) << c.what;
}

} // namespace
