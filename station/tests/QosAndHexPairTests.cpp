/*
 * Checks how two characters become one byte, and how the QoS checkbox governs the APSD checkbox.
 * The byte cases run from a plain table. The checkbox cases share a fixture that builds a host
 * window with both controls for each test, pass its handle straight to OnQosEnable, and read the
 * result from the enabled state Windows keeps.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "classlib/tests/TestSupport.h"
#include "station/AdvancedPageIds.h"
#include "station/QosEnableRule.h"
#include "station/RadioSettingTables.h"

namespace {

struct HexPairCase {
    char high, low;
    unsigned char expected;
};

TEST(HexPairToByte, UpperCaseDigitsGiveTheirValueOtherCharactersTheirCodeArithmetic)
{
    // The 'f', 'f' row works out as 47 * 16 + 47 = 799, which leaves 0x1F in 8 bits.
    const HexPairCase cases[] = {
        {'4', 'E', 0x4E},
        {'F', 'F', 0xFF},
        {'0', '0', 0x00},
        {'A', '9', 0xA9},
        // A lower-case letter counts from 'A': 'a' - 55 = 42.
        {'0', 'a', 0x2A},
        // Kept in 8 bits.
        {'f', 'f', static_cast<unsigned char>((('f' - 55) * 16 + ('f' - 55)) & 0xFF)},
        // Not a letter: counted as a digit.
        {'0', ':', 0x0A},
    };
    for (const HexPairCase& c : cases) EXPECT_EQ(c.expected, HexPairToByte(c.high, c.low)) << c.high << c.low;
}

class QosEnable : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = std::make_unique<HostWindow>(300, 200);
        for (int id : {IDC_ADV_QOS_ENABLE, IDC_ADV_APSD_ENABLE})
            ::CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_AUTOCHECKBOX, 0, id == IDC_ADV_QOS_ENABLE ? 0 : 30, 200,
                              20, m_host->m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
    void TearDown() override { m_host->DestroyWindow(); }
    bool ApsdEnabled() const { return ::IsWindowEnabled(::GetDlgItem(m_host->m_hWnd, IDC_ADV_APSD_ENABLE)) != 0; }

    std::unique_ptr<HostWindow> m_host;
};

TEST_F(QosEnable, ApsdFollowsTheQosBoxBothWays)
{
    // Each half starts from the opposite enabled state, so only the call can make it pass.
    m_host->CheckDlgButton(IDC_ADV_QOS_ENABLE, BST_CHECKED);
    ::EnableWindow(::GetDlgItem(m_host->m_hWnd, IDC_ADV_APSD_ENABLE), FALSE);
    OnQosEnable(m_host->m_hWnd);
    EXPECT_TRUE(ApsdEnabled());

    m_host->CheckDlgButton(IDC_ADV_QOS_ENABLE, BST_UNCHECKED);
    OnQosEnable(m_host->m_hWnd);
    EXPECT_FALSE(ApsdEnabled());
}

TEST_F(QosEnable, NoWindowNoEffect)
{
    // The QoS box starts unchecked and APSD enabled, so a call that reached them would disable
    // APSD.
    OnQosEnable(nullptr);
    EXPECT_TRUE(ApsdEnabled());
}

} // namespace
