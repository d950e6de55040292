// Pellum.dll's connect exports, loaded by its path, on the simulated Native Wi-Fi service and the
// test prefix's personal certificate store: 802.1X networks linked from the program's plain values.

#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "wlanwrap/Pellum.h"
#include "wlanwrap/tests/TestCertificates.h"
#include "wlanwrap/tests/SimTestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using ExecConnectFn = DWORD (*)(const wchar_t*, const wchar_t*, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                                DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD);

// Keeps the trailing separator, so a file name can be appended directly. A path without a
// separator gives an empty folder, because npos + 1 is 0.
std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

template <typename F>
F Export(HMODULE module, const char* name)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The module must stay the first member: members are initialised in the order they are declared,
// and the others look up their exports in it. The altered search path makes Windows look for the
// library's own dependencies in its folder, which requires the full path given here.
struct Pellum {
    HMODULE module = LoadLibraryExA((ProgramFolder() + "Pellum.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    PelEnumInterfaceFn enumerate = Export<PelEnumInterfaceFn>(module, PEL_ENUM_INTERFACE_NAME);
    PelSelectInterfaceFn select = Export<PelSelectInterfaceFn>(module, PEL_SELECT_INTERFACE_NAME);
    PelInitCertListFn certificates = Export<PelInitCertListFn>(module, PEL_INIT_CERT_LIST_NAME);
    PelLink802_1xProfileFn link = Export<PelLink802_1xProfileFn>(module, PEL_LINK_8021X_PROFILE_NAME);
    ExecConnectFn execConnect = Export<ExecConnectFn>(module, "PelExecConnect");
};

// Loaded at the first call and shared by all tests in the process, so state inside the library,
// such as its certificate list, lives on from one test to the next.
Pellum& Library()
{
    static Pellum library;
    return library;
}

HMODULE Zxl()
{
    static HMODULE module = LoadLibraryA("ZxlLib.dll");
    return module;
}
// Takes the function type from the header's declaration without linking to the function, since
// decltype does not evaluate its operand. The name serves both as the type's source and as the
// export looked up.
#define ZX(name) Export<decltype(&name)>(Zxl(), #name)

std::string WriteScenario(const std::string& text) { return pel_test::WriteScenario("pellum_connect", text); }

const char kAdapter[] = "KVA-4410 Wireless LAN USB Adapter";
// The corporate network accepts alice with a password and bob without one, so the certificate
// tests log on as bob and the password tests as alice.
const char kScenario[] = "[Adapter]\nConnectDelayMs = 50\n"
                         "[Network:Cafe]\nSSID = KvaCafe\nBSSID = 00:24:01:AA:30:03\n"
                         "[Network:Corp]\nSSID = KvaCorp\nBSSID = 00:24:01:AA:50:05\nSecurity = wpa2-8021x\n"
                         "Identities = alice:wonderland, bob\n";

// The plain numbers the link export takes as its first four arguments, in this order: cipher,
// outer method, inner method, authentication.
enum Cipher { kTkip = 0, kAes = 1 };
enum Outer { kEapTls = 0, kPeap = 1 };
enum Inner { kTls = 0, kMsChapV2 = 1 };
enum Auth { kWpa = 0, kWpa2 = 1 };

std::string Hex(const std::vector<BYTE>& bytes)
{
    std::string text;
    char two[3];
    for (BYTE b : bytes) {
        std::snprintf(two, sizeof two, "%02x", b);
        text += two;
    }
    return text;
}

class PellumConnect : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the library or the export is missing, the test ends here instead of calling through a
        // null pointer.
        ASSERT_NE(nullptr, Library().link);
        ASSERT_TRUE(SimAir_LoadScenario(WriteScenario(kScenario).c_str()));
        AdapterListRecord list;
        ASSERT_TRUE(ZX(ZX_GetAdapterList)(&list, 0));
        ASSERT_TRUE(ZX(ZX_SetDefaultAdapterIndex)(0));
        ASSERT_TRUE(ZX(ZX_Initialize)(0));
        // A message-only window: it is invisible and exists just to receive the library's notices,
        // which Outcome() takes from this thread's queue.
        m_window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        char buffer[kPelInterfaceListSize];
        // The adapter is selected by name only after the list has been fetched; one interface is
        // expected, the simulated one.
        ASSERT_EQ(1, Library().enumerate(buffer));
        ASSERT_EQ(0, Library().select(kAdapter, m_window));
        SimAir_ClearJournal();
    }
    void TearDown() override { DestroyWindow(m_window); }

    // The messages up to the link's verdict (the connected notice or the attempt's failure).
    std::vector<MSG> Outcome()
    {
        SimAir_Settle();
        std::vector<MSG> messages;
        // Bounds the wait at about five seconds, 100 rounds of at most 50 ms. Without a verdict
        // the messages seen so far are returned, and Connected() then gives false.
        for (int round = 0; round < 100; ++round) {
            MSG msg;
            while (PeekMessageA(&msg, m_window, WM_USER, WM_USER + 100, PM_REMOVE)) {
                messages.push_back(msg);
                // Stops at the first verdict; messages behind it stay in the queue and would be
                // seen by the next call.
                if (msg.message == WM_PEL_CONNECTED || msg.message == WM_PEL_CONNECT_ATTEMPT_FAILED ||
                    msg.message == WM_PEL_CONNECT_ERROR)
                    return messages;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_POSTMESSAGE);
        }
        return messages;
    }
    // The first connected notice decides, and only wParam 1 counts as success.
    static bool Connected(const std::vector<MSG>& messages)
    {
        for (const MSG& m : messages)
            if (m.message == WM_PEL_CONNECTED) return m.wParam == 1;
        return false;
    }
    // Looks at the simulated network's side, independently of what the library reports. The
    // journal must have been cleared since any earlier link, or an old line would still match.
    static bool LinkUp() { return SimAirJournalText("#").find("link to 'KvaCorp' up") != std::string::npos; }

    HWND m_window = nullptr;
};

// First in this file: nothing has built the library's certificate list yet.
TEST_F(PellumConnect, EapTlsTakesTheIndexedCertificateAlsoBeforeAnyListWasBuilt)
{
    // Two certificates are added in steps, because index 0 must work with a single one in the
    // store and before certificates() has been called.
    MyStoreCertificates store;
    const std::vector<BYTE> first = store.Add("Bob", "Corp CA");
    ASSERT_EQ(20u, first.size());
    // As after a restart: the program links a stored profile before its editor listed anything.
    EXPECT_EQ(0, Library().link(kAes, kEapTls, kTls, kWpa2, "bob", "", 0, "CorpTls", "KvaCorp"));
    EXPECT_NE(std::string::npos, SimAirJournalText("WlanSetProfileEapXmlUserData")
                                     .find("user=\"bob\" password=(hidden 0) cert=\"" + Hex(first) + "\""))
        << SimAirJournalText("Wlan");
    EXPECT_TRUE(Connected(Outcome()));
    EXPECT_TRUE(LinkUp()) << SimAirJournalText("#");

    // Two listed: index 1 is the second row's certificate.
    const std::vector<BYTE> second = store.Add("Bobby", "Corp CA");
    char table[64][128];
    std::memset(table, 0xCC, sizeof table);
    ASSERT_EQ(2, Library().certificates(table));
    // The order of the list is not assumed: the text of row 1 tells which of the two hashes is
    // expected for index 1.
    const std::vector<BYTE>& atOne = std::string(table[1]) == "\"Bobby \"Corp CA\"" ? second : first;
    SimAir_ClearJournal();
    Library().link(kAes, kEapTls, kTls, kWpa2, "bob", "", 1, "CorpTls", "KvaCorp");
    EXPECT_NE(std::string::npos, SimAirJournalText("WlanSetProfileEapXmlUserData").find("cert=\"" + Hex(atOne) + "\""));

    // An index past the list: no certificate, and the access point refuses the logon.
    SimAir_ClearJournal();
    // Two rows are listed, so 2 is the first index past the end. The profile is still stored, with
    // an empty certificate.
    Library().link(kAes, kEapTls, kTls, kWpa2, "bob", "", 2, "CorpTls", "KvaCorp");
    EXPECT_NE(std::string::npos, SimAirJournalText("WlanSetProfileEapXmlUserData").find("cert=\"\""));
    EXPECT_FALSE(Connected(Outcome()));
    EXPECT_FALSE(LinkUp());
}

TEST_F(PellumConnect, PeapMsChapV2StoresTheProfileForAllUsersAndLinksByName)
{
    // The index -1 stands for no certificate and gives the empty cert field in the journal.
    EXPECT_EQ(0, Library().link(kAes, kPeap, kMsChapV2, kWpa2, "alice", "wonderland", -1, "KvaCorp", "KvaCorp"));
    const std::string wlan = SimAirJournalText("Wlan");
    const char* const order[] = {"WlanSetProfile(",
                                 "0x00000000, {name=\"KvaCorp\" ssid=\"KvaCorp\" auth=\"WPA2\" encryption=\"AES\"",
                                 "NULL, 1, NULL, &)",
                                 "WlanSetProfileEapXmlUserData(",
                                 "\"KvaCorp\", 0x00000000, {user=\"alice\" password=(hidden 10) cert=\"\"}",
                                 "WlanSetProfilePosition(",
                                 "\"KvaCorp\", 0, NULL)",
                                 "WlanConnect(",
                                 "{mode=0 profile=\"KvaCorp\" ssid=\"\" bssType=1 flags=0}"};
    // Each search starts where the last one matched, so the calls must appear in this order:
    // profile, credentials, position, connect.
    size_t at = 0;
    for (const char* step : order) {
        at = wlan.find(step, at);
        ASSERT_NE(std::string::npos, at) << step << "\n" << wlan;
    }
    // The whole journal is searched, not just the WLAN calls. The password may show up only as its
    // length, 10.
    EXPECT_EQ(std::string::npos, SimAirJournalText("").find("wonderland"));
    EXPECT_TRUE(Connected(Outcome()));
    EXPECT_TRUE(LinkUp());
}

TEST_F(PellumConnect, AWrongPasswordLinksNothing)
{
    Library().link(kAes, kPeap, kMsChapV2, kWpa2, "alice", "wrong", -1, "KvaCorp", "KvaCorp");
    // Waits for the verdict first; a check made at once would find no link even if the password
    // had been accepted.
    const std::vector<MSG> messages = Outcome();
    EXPECT_FALSE(Connected(messages));
    EXPECT_FALSE(LinkUp()) << SimAirJournalText("#");
}

TEST_F(PellumConnect, ExecConnectWithHiddenAndAdhocJoinOnlyAsksForAHiddenNetwork)
{
    // An SSID structure laid out as nine DWORDs, the length and then 32 bytes of name. The export
    // takes it by value, so it is passed as nine separate arguments; the seven letters fill
    // ssid[1] and three bytes of ssid[2].
    DWORD ssid[9] = {7};
    std::memcpy(&ssid[1], "KvaCafe", 7);
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
              Library().execConnect(L"", L"", 1, ssid[0], ssid[1], ssid[2], ssid[3], ssid[4], ssid[5], ssid[6], ssid[7],
                                    ssid[8], 3, 0, 0, 0, 0, 0, 0, 1, 1));
    // The last two arguments are both 1, yet the flags passed on are 1: only the hidden-network
    // request gets through.
    EXPECT_NE(std::string::npos,
              SimAirJournalText("WlanConnect").find("{mode=3 profile=\"\" ssid=\"KvaCafe\" bssType=1 flags=1}"))
        << SimAirJournalText("Wlan");
}

} // namespace
