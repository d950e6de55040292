// The WDS page on template 180 over the simulated adapter: the byte edits' filter and focus
// walk, Apply's order (peer stored, list sent, WDS on, TCP/IP set after the sharing reset),
// the stored TCP/IP values shown again, and the forced refresh in WDS mode.
#include "ApPageTestSupport.h"

#include <vector>

#include "base/ViewGlobals.h"
#include "wpsap/ApPageIds.h"
#include "wpsap/WdsRules.h"
#include "wpsap/WlanAPWDS.h"

using namespace aptest;

namespace {

// In address order, so index i is byte i; the focus walk goes the same way and from the last back
// to the first.
const int kBytes[] = {IDC_WDS_BYTE0, IDC_WDS_BYTE1, IDC_WDS_BYTE2, IDC_WDS_BYTE3, IDC_WDS_BYTE4, IDC_WDS_BYTE5};

class WdsPage : public ApPageTest<WlanAPWDS> {
protected:
    // Used where GetFocus is checked: the host is shown and brought to the front so that the edits
    // can take the focus.
    WlanAPWDS& CreateShown()
    {
        Create();
        m_host->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(m_host->m_hWnd);
        PumpMessages();
        return *m_page;
    }
    void TypeInto(int id, const char* characters)
    {
        HWND edit = ::GetDlgItem(m_page->m_hWnd, id);
        ::SetFocus(edit);
        // The characters all go to the edit id, also after the focus has moved on, so a second
        // digit that walks on does not redirect the rest.
        for (const char* p = characters; *p; ++p) ::SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*p), 1);
    }
    void SetPeer(const std::vector<const char*>& texts)
    {
        for (size_t i = 0; i < 6; ++i) SetText(kBytes[i], texts[i]);
    }
    void SetAddress(int id, BYTE a, BYTE b, BYTE c, BYTE d)
    {
        ::SendDlgItemMessageA(m_page->m_hWnd, id, IPM_SETADDRESS, 0, static_cast<LPARAM>(MAKEIPADDRESS(a, b, c, d)));
    }
    std::string Address(int id) const
    {
        DWORD address = 0xCCCCCCCC;
        ::SendDlgItemMessageA(m_page->m_hWnd, id, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
        return std::to_string(FIRST_IPADDRESS(address)) + "." + std::to_string(SECOND_IPADDRESS(address)) + "." +
               std::to_string(THIRD_IPADDRESS(address)) + "." + std::to_string(FOURTH_IPADDRESS(address));
    }
    std::vector<BYTE> StoredPeer(int n) const
    {
        BYTE peer[6];
        std::memset(peer, 0xCC, sizeof peer);
        if (!ReadWdsPeerAddress(n, peer)) return {};
        return std::vector<BYTE>(peer, peer + 6);
    }
    void StoreRawPeer(int n, const std::vector<BYTE>& bytes) const
    {
        // Writes past WriteWdsPeerAddress, whose peers are six bytes long, so that values of the
        // wrong length can be stored too. n = 2 goes to WDS_AP_ADDRESS2.
        CRegKey key;
        ASSERT_EQ(ERROR_SUCCESS, key.Open(HKEY_LOCAL_MACHINE, m_registry.Subkey(), KEY_SET_VALUE));
        ASSERT_EQ(ERROR_SUCCESS, key.SetBinaryValue(("WDS_AP_ADDRESS" + std::to_string(n)).c_str(), bytes.data(),
                                                    static_cast<ULONG>(bytes.size())));
    }
};

TEST_F(WdsPage, ByteEditsKeepHexDigitsInUpperCaseAndWalkOn)
{
    CreateShown();
    SetText(IDC_WDS_BYTE2, "");
    TypeInto(IDC_WDS_BYTE2, "ab");
    EXPECT_EQ("AB", Text(IDC_WDS_BYTE2));
    EXPECT_EQ(::GetDlgItem(m_page->m_hWnd, IDC_WDS_BYTE3), ::GetFocus());

    // Three of these are neighbours of the allowed ranges: the colon follows 9, @ stands before A
    // and G follows F. A filter with a bound off by one would let one of them in.
    for (const char* typed : {"G", ":", "@", " "}) {
        SetText(IDC_WDS_BYTE4, "");
        TypeInto(IDC_WDS_BYTE4, typed);
        EXPECT_EQ("", Text(IDC_WDS_BYTE4)) << typed;
    }
    SetText(IDC_WDS_BYTE4, "");
    TypeInto(IDC_WDS_BYTE4, "1:");
    EXPECT_EQ("1", Text(IDC_WDS_BYTE4));

    // The last edit walks back to the first.
    SetText(IDC_WDS_BYTE5, "");
    TypeInto(IDC_WDS_BYTE5, "9F");
    EXPECT_EQ(::GetDlgItem(m_page->m_hWnd, IDC_WDS_BYTE0), ::GetFocus());
    Screenshot("WdsPage");
}

TEST_F(WdsPage, ASingleDigitIsTheLowNibbleAndZeroBytesWriteNothing)
{
    Create();
    // Six zero bytes count as no peer: nothing is stored and the journal stays empty.
    SetPeer({"00", "00", "00", "00", "00", "00"});
    SimAir_ClearJournal();
    Click(IDC_WDS_APPLY);
    EXPECT_TRUE(StoredPeer(1).empty());
    EXPECT_EQ("", Journal());

    // A lone digit is the low half of its byte, A giving 0x0A, and lower case set without typing
    // is read as well, 2c giving 0x2C.
    SetPeer({"A", "1B", "2c", "3D", "4E", "F"});
    Click(IDC_WDS_APPLY);
    EXPECT_EQ((std::vector<BYTE>{0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x0F}), StoredPeer(1));
}

TEST_F(WdsPage, WithoutAnAddressThePeerIsSentAndWdsSwitchedOnOnly)
{
    Create();
    SetPeer({"00", "11", "22", "33", "44", "55"});
    SimAir_ClearJournal();
    Click(IDC_WDS_APPLY);
    EXPECT_EQ((std::vector<BYTE>{0x00, 0x11, 0x22, 0x33, 0x44, 0x55}), StoredPeer(1));
    const std::string journal = Journal();
    // The peer list has to reach the driver before WDS is switched on, and the present mode is
    // asked for in between.
    EXPECT_TRUE(linktest::CallsInOrder(
        {"ZX_SetWDS_AP_LIST([00:11:22:33:44:55], 1)", "ZX_GetIsWDS_MODE(", "ZX_SetIsWDS_MODE(1)"}))
        << journal;
    EXPECT_FALSE(Has(journal, "ZX_SetNicTcpipAddr(")) << journal;
    EXPECT_EQ("<none>", m_registry.Get("WDS_ipAddress"));
    EXPECT_EQ(0, g_bChangeIpRequest);
}

TEST_F(WdsPage, WithAnAddressTheSharingResetComesJustBeforeTheAddress)
{
    Create();
    SetPeer({"00", "11", "22", "33", "44", "55"});
    SetAddress(IDC_WDS_IP, 192, 168, 7, 2);
    SetAddress(IDC_WDS_GATEWAY, 192, 168, 7, 1);
    Click(IDC_WDS_DNS_MANUAL);
    SetAddress(IDC_WDS_DNS_PRIMARY, 8, 8, 4, 4);
    SimAir_ClearJournal();
    Click(IDC_WDS_APPLY);
    const std::vector<std::string> lines = JournalLinesOf("");
    // Finds the TCP/IP call to look at the line just before it. at > 0 must hold first, or at - 1
    // would wrap round.
    size_t at = 0;
    while (at < lines.size() && !StartsWith(lines[at], "ZX_SetNicTcpipAddr(")) ++at;
    ASSERT_LT(at, lines.size()) << Journal("");
    ASSERT_GT(at, 0u);
    EXPECT_TRUE(StartsWith(lines[at - 1], "ZxlICS#8")) << Journal("");
    // The mask is not entered by the test, and the unset second name server leaves just one
    // address without a comma.
    EXPECT_EQ(std::string("ZX_SetNicTcpipAddr(\"") + linktest::kAdapterGuid +
                  "\", 0, \"192.168.7.2\", \"255.255.255.0\", \"192.168.7.1\", \"8.8.4.4\")",
              lines[at]);
    EXPECT_EQ(1, g_bChangeIpRequest);
    EXPECT_EQ("0", m_registry.Get("WDS_dnsAuto"));
    EXPECT_EQ("192.168.7.2", m_registry.Get("WDS_ipAddress"));
    EXPECT_EQ("8.8.4.4", m_registry.Get("WDS_nameServer"));
}

TEST_F(WdsPage, StoredSettingsAreShownAgain)
{
    m_registry.Set("WDS_dnsAuto", "0");
    m_registry.Set("WDS_ipAddress", "10.0.0.5");
    m_registry.Set("WDS_netMask", "255.255.0.0");
    m_registry.Set("WDS_netGate", "10.0.0.1");
    // Two servers in one value, parted by a comma: the first goes to the primary field and the
    // second to the secondary.
    m_registry.Set("WDS_nameServer", "1.2.3.4,5.6.7.8");
    const BYTE peer[6] = {0x02, 0x1D, 0x7A, 0x44, 0x10, 0x0C};
    WriteWdsPeerAddress(1, peer);
    Create();
    EXPECT_EQ("1.2.3.4", Address(IDC_WDS_DNS_PRIMARY));
    EXPECT_EQ("5.6.7.8", Address(IDC_WDS_DNS_SECONDARY));
    EXPECT_EQ("10.0.0.5", Address(IDC_WDS_IP));
    EXPECT_EQ("255.255.0.0", Address(IDC_WDS_MASK));
    EXPECT_TRUE(Checked(IDC_WDS_DNS_MANUAL));
    EXPECT_TRUE(Enabled(IDC_WDS_DNS_PRIMARY));
    EXPECT_EQ("02", Text(IDC_WDS_BYTE0));
    EXPECT_EQ("0C", Text(IDC_WDS_BYTE5));

    m_registry.Set("WDS_nameServer", "9.9.9.9");
    m_registry.Set("WDS_dnsAuto", "1");
    Create();
    EXPECT_EQ("9.9.9.9", Address(IDC_WDS_DNS_PRIMARY));
    EXPECT_EQ("0.0.0.0", Address(IDC_WDS_DNS_SECONDARY));
    EXPECT_TRUE(Checked(IDC_WDS_DNS_AUTO));
    EXPECT_FALSE(Enabled(IDC_WDS_DNS_PRIMARY));
}

TEST_F(WdsPage, PeerListStopsAtTheFirstMissingOrMisshapenValue)
{
    // Value 1 comes from the page's edits. Value 3 has five bytes, so the list ends with 2 peers
    // and the valid value 4 is not sent.
    StoreRawPeer(2, {0x02, 0, 0, 0, 0, 2});
    StoreRawPeer(3, {0x03, 0, 0, 0, 0}); // not 6 bytes: reads as missing
    StoreRawPeer(4, {0x04, 0, 0, 0, 0, 4});
    Create();
    SetPeer({"01", "00", "00", "00", "00", "01"});
    SimAir_ClearJournal();
    Click(IDC_WDS_APPLY);
    EXPECT_TRUE(Has(Journal(), "ZX_SetWDS_AP_LIST([01:00:00:00:00:01 02:00:00:00:00:02], 2)")) << Journal();
    EXPECT_TRUE(StoredPeer(3).empty());
}

TEST_F(WdsPage, ForcedRefreshInWdsModeAppliesAgain)
{
    const BYTE peer[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    WriteWdsPeerAddress(1, peer);
    Create();
    SimAir_ClearJournal();
    m_page->Refresh(TRUE); // not in WDS mode: nothing
    EXPECT_FALSE(Has(Journal(), "ZX_SetWDS_AP_LIST(")) << Journal();

    ASSERT_TRUE(ZX_SetIsWDS_MODE(1));
    g_bIcsSetupPending = 1;
    // Differs from the stored peer: the 00 found in the first edit later shows that the forced
    // refresh loaded the store again before applying.
    SetPeer({"FF", "FF", "FF", "FF", "FF", "FF"});
    m_page->Refresh(FALSE); // not forced: nothing
    EXPECT_EQ(1, g_bIcsSetupPending);
    SimAir_ClearJournal();
    m_page->Refresh(TRUE);
    EXPECT_EQ(0, g_bIcsSetupPending);
    EXPECT_EQ("00", Text(IDC_WDS_BYTE0));
    EXPECT_TRUE(Has(Journal(), "ZX_SetWDS_AP_LIST([00:11:22:33:44:55], 1)")) << Journal();
    EXPECT_FALSE(Has(Journal(), "ZX_SetIsWDS_MODE(")) << Journal();
}

TEST(WdsRules, DottedAddressesAreReadFromTheRight)
{
    const struct {
        const char* text;
        BYTE expected[4];
    } cases[] = {
        {"1.2.3.4", {1, 2, 3, 4}},
        {"5.6", {0, 0, 5, 6}},
        {"300.1.2.3", {0, 1, 2, 3}},
        {"a.b.c.d", {0, 0, 0, 0}},
        {"1.2.3.4.5", {2, 3, 4, 5}},
        {"", {0, 0, 0, 0}},
        {"255.255.255.0", {255, 255, 255, 0}},
        {"1.-2.3.4", {1, 0, 3, 4}},
    };
    for (const auto& c : cases) {
        BYTE fields[4];
        // The pattern shows a field the parser fails to write, also one whose expected value is 0.
        std::memset(fields, 0xCC, sizeof fields);
        ParseDottedAddress(c.text, fields);
        EXPECT_EQ(0, std::memcmp(c.expected, fields, 4)) << c.text;
    }
}

TEST(WdsRules, NameServerTextFromTheTwoAddresses)
{
    const DWORD p = MAKEIPADDRESS(1, 2, 3, 4), s = MAKEIPADDRESS(5, 6, 7, 8);
    // Automatic DNS gives an empty text whatever the addresses are; otherwise an address of 0 is
    // left out, together with the comma.
    EXPECT_EQ("", WdsNameServerText(true, p, s));
    EXPECT_EQ("", WdsNameServerText(false, 0, 0));
    EXPECT_EQ("1.2.3.4", WdsNameServerText(false, p, 0));
    EXPECT_EQ("5.6.7.8", WdsNameServerText(false, 0, s));
    EXPECT_EQ("1.2.3.4,5.6.7.8", WdsNameServerText(false, p, s));
}

} // namespace
