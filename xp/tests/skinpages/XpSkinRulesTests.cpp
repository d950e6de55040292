// What the XP edition's skin pages decide without a window: the MAC filter's refusal texts, the
// device PIN and its random source, the type step's next step and the WEP key label.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "skinkit/LanguageTable.h"
#include "skinui/DevicePinSource.h"
#include "skinui/MacFilterSlotRules.h"
#include "skinui/ProfileWizardRules.h"
#include "skinui/SecurityKeyRules.h"
#include "skinui/WpsSessionRules.h"
#include "xp/WpsDevicePin.h"

namespace {

// Checks the decision functions behind the skin pages with plain values and no window. FilterTexts
// supplies short texts, so the expected refusal lines can be written out in the tables. For the
// device PIN, Script loads g_draws and resets g_drawn, and ScriptedRandom, swapped in by the
// XpDevicePin fixture, hands those values to the PIN code; the last PIN test runs without that
// fixture and so uses the system's generator. The remaining tests run small tables through the
// wizard step and key label rules.
CLanguageTable FilterTexts()
{
    CLanguageTable texts;
    texts.IDS_AP_FILTER = "MAC Filter";
    texts.IDS_INVALIDMACADDR = "invalid address";
    texts.IDS_AP_INVALID_MAC = "not a station address";
    texts.IDS_AP_MULTICAST_MAC = "multicast";
    texts.IDS_AP_BROADCAST_MAC = "broadcast";
    texts.IDS_AP_ZERO_MAC = "all-zero";
    texts.IDS_AP_AND = "and";
    texts.IDS_AP_DUPLICATED_MAC = "duplicated";
    return texts;
}

TEST(XpMacFilterText, EachFaultHasItsOneLineWording)
{
    const struct {
        MacSlotFault fault;
        // Slots count from 0 here and from 1 in the text, so slot 4 reads "No.5". The second slot
        // matters only for a duplicate; -1 stands for no slot.
        int slot, other;
        const char* text;
    } cases[] = {
        {MacSlotFault::BadForm, 4, -1, "MAC Filter No.5: invalid address"},
        {MacSlotFault::Multicast, 0, -1, "MAC Filter No.1: multicast"},
        {MacSlotFault::Broadcast, 6, -1, "MAC Filter No.7: broadcast"},
        {MacSlotFault::AllZero, 15, -1, "MAC Filter No.16: all-zero"},
        {MacSlotFault::Duplicate, 1, 4, "MAC Filter No.2 and No.5: duplicated"},
        {MacSlotFault::None, -1, -1, ""},
    };
    const CLanguageTable texts = FilterTexts();
    for (const auto& c : cases) {
        MacSlotVerdict verdict;
        verdict.fault = c.fault;
        verdict.slot = c.slot;
        verdict.other = c.other;
        EXPECT_EQ(c.text, std::string(MacSlotFaultText(verdict, texts).GetString())) << c.text;
    }
}

TEST(XpMacFilterText, TheSharedCheckFindsTheDuplicateWhateverItsCase)
{
    // The other fourteen slots stay empty, and empty slots count neither as a fault nor as
    // duplicates of each other.
    std::vector<std::string> slots(16);
    slots[1] = "00:1b:77:10:20:30";
    slots[4] = "00:1B:77:10:20:30";
    const MacSlotVerdict verdict = CheckMacFilterSlots(slots);
    EXPECT_EQ(MacSlotFault::Duplicate, verdict.fault);
    // The lower slot is reported as the fault and the higher one as the other, which gives the
    // order of the numbers in the refusal text.
    EXPECT_EQ(1, verdict.slot);
    EXPECT_EQ(4, verdict.other);
}

// The swapped-in generator hands out these values in turn and fails when they run out.
std::vector<uint32_t> g_draws;
// Index of the next value and, after a run, the number of values the PIN code has taken.
size_t g_drawn = 0;
bool ScriptedRandom(uint32_t* value)
{
    // Failing at the end of the script also ends a PIN routine that would go on drawing.
    if (g_drawn >= g_draws.size()) return false;
    *value = g_draws[g_drawn++];
    return true;
}

// Swaps the random source for the length of one test. The source is shared by the whole program,
// so it has to be put back or later tests would draw from the script.
class XpDevicePin : public ::testing::Test {
protected:
    void SetUp() override { m_previous = SetWpsPinRandomSourceForTests(ScriptedRandom); }
    void TearDown() override { SetWpsPinRandomSourceForTests(m_previous); }
    // Has to be called before each PIN that is made, since a run uses up the values.
    static void Script(std::vector<uint32_t> draws)
    {
        g_draws = std::move(draws);
        g_drawn = 0;
    }

    WpsPinRandomSource m_previous = nullptr;
};

TEST_F(XpDevicePin, SevenRandomDigitsAndTheirCheckDigit)
{
    // The check digit weighs the seven digits 3, 1, 3, 1 and so on and fills the sum up to a
    // multiple of ten. For 0123456 that is 3 * (0 + 2 + 4 + 6) + (1 + 3 + 5) = 45, so the digit is
    // 5 and the PIN is 01234565.
    const struct {
        std::vector<uint32_t> draws;
        int pin;
        // The number loses its leading zeros, so the text is given separately with all eight
        // digits.
        const char* text;
    } cases[] = {
        {{0}, 0, "00000000"},
        {{5}, 55, "00000055"},
        {{123456}, 1234565, "01234565"},
        {{1234567}, 12345670, "12345670"},
        {{9999999}, 99999995, "99999995"},
        // Bodies wrap at ten million: 4289999999 is the last value every body gets equally often.
        {{4289999999u}, 99999995, "99999995"},
        // Values above that would favour the low bodies: they are drawn again.
        {{4290000000u, 0xFFFFFFFFu, 10000042u}, 420, "00000420"},
    };
    for (const auto& c : cases) {
        Script(c.draws);
        int pin = -1;
        EXPECT_EQ(1, MakeWpsDevicePin(&pin)) << c.text;
        EXPECT_EQ(c.pin, pin) << c.text;
        EXPECT_EQ(static_cast<unsigned>(pin % 10), ComputePinChecksum(static_cast<unsigned>(pin / 10))) << c.text;
        // Proves how many values were drawn: one in the plain cases, three in the last. There
        // 4290000000 and 0xFFFFFFFF are passed over, and 10000042 leaves the body 42, whose check
        // digit is 0.
        EXPECT_EQ(c.draws.size(), g_drawn) << c.text;

        Script(c.draws);
        // Room for exactly eight digits and no closing zero, which is why the strings below are
        // built with an explicit length.
        char text[8];
        std::memset(text, 0xCC, sizeof text);
        ASSERT_TRUE(MakeDevicePinText(text)) << c.text;
        EXPECT_EQ(c.text, std::string(text, 8));
        EXPECT_EQ(kPinValid, CheckPinText(std::string(text, 8).c_str())) << c.text;
    }
}

TEST_F(XpDevicePin, AFailingGeneratorGivesNoPin)
{
    const struct {
        const char* what;
        std::vector<uint32_t> draws;
    } cases[] = {
        {"no random bits at all", {}},
        {"only values that are drawn again", std::vector<uint32_t>(64, 0xFFFFFFFFu)},
    };
    for (const auto& c : cases) {
        // The second script holds 64 values that are all refused. Whether the PIN code gives up by
        // itself or the script runs dry, the call has to return without a PIN.
        Script(c.draws);
        // A recognisable value that has to survive: a failed call leaves the caller's number
        // alone.
        int pin = 0x5A5A5A5A;
        EXPECT_EQ(0, MakeWpsDevicePin(&pin)) << c.what;
        EXPECT_EQ(0x5A5A5A5A, pin) << c.what;
        Script(c.draws);
        char text[8];
        std::memset(text, 0xCC, sizeof text);
        EXPECT_FALSE(MakeDevicePinText(text)) << c.what;
        // The buffer may not look like a PIN after a failure, so a caller that shows it anyway
        // would not show eight digits.
        EXPECT_FALSE(IsEightDigitPin(text)) << c.what;
    }
    EXPECT_EQ(0, MakeWpsDevicePin(nullptr));
}

TEST(XpDevicePinFromTheSystem, PinsInTheSameSecondDiffer)
{
    // The system's generator: three PINs made at once are valid and not all the same (the
    // chance that they are is one in 10^14).
    std::vector<int> pins;
    // The range allows for PINs with leading zeros, which are small numbers; -1 would show a
    // result that was never written.
    for (int i = 0; i < 3; ++i) {
        int pin = -1;
        ASSERT_EQ(1, MakeWpsDevicePin(&pin));
        ASSERT_GE(pin, 0);
        ASSERT_LE(pin, 99999999);
        EXPECT_EQ(static_cast<unsigned>(pin % 10), ComputePinChecksum(static_cast<unsigned>(pin / 10)));
        pins.push_back(pin);
    }
    // Two equal PINs are let through; only three equal ones fail the test.
    EXPECT_FALSE(pins[0] == pins[1] && pins[1] == pins[2]);
}

TEST(XpSecurityTypeStep, The8021xKindsFollowTheEditorsEapType)
{
    // The EAP text counts only for the 802.1X kinds: WEP goes to its own step even with "TTLS". An
    // empty or unlisted text such as "LEAP" falls back to the TLS step, and an unknown kind such
    // as 99 has no next step.
    const struct {
        int kind;
        const char* eap;
        WizardStep step;
    } cases[] = {
        {kWizardWpa, "PEAP", WizardStep::Peap},    {kWizardWpa2, "TTLS", WizardStep::Ttls},
        {kWizard8021x, "TTLS", WizardStep::Ttls},  {kWizard8021x, "TLS", WizardStep::Tls},
        {kWizardWpa2, "", WizardStep::Tls},        {kWizardWpa, "LEAP", WizardStep::Tls},
        {kWizardWep, "TTLS", WizardStep::Wep},     {kWizardWpa2Psk, "PEAP", WizardStep::Psk},
        {kWizardDisable, "", WizardStep::Summary}, {99, "TTLS", WizardStep::None},
    };
    for (const auto& c : cases) EXPECT_EQ(c.step, StepAfterTypeByEapText(c.kind, c.eap)) << c.kind << " " << c.eap;
}

TEST(XpWepStep, TheKeyLabelPutsOneBlankBeforeTheNumber)
{
    // The label shows index + 1 for 0 to 3. An index outside that range, such as 4 or -1, falls
    // back to key 1.
    const struct {
        int index;
        const char* label;
    } cases[] = {{0, "Key 1:"}, {1, "Key 2:"}, {3, "Key 4:"}, {4, "Key 1:"}, {-1, "Key 1:"}};
    // The shipped text ends with the blank the main edition's label needs ("Key "); no second one.
    for (const char* text : {"Key", "Key "})
        for (const auto& c : cases)
            EXPECT_EQ(c.label, std::string(WepKeyLabel(text, c.index).GetString())) << c.index << " '" << text << "'";
}

} // namespace
