// Pellum.dll's query and control exports on the simulated Native Wi-Fi service, loaded by its
// path as the program loads it.

#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "wlanwrap/Pellum.h"
#include "wlanwrap/tests/SimTestFiles.h"

#include <gtest/gtest.h>

#include <wlanapi.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string ProgramFolder()
{
    // The buffer starts zeroed and the path is cut just after its last separator, so "C:\t\a.exe"
    // gives "C:\t\" and callers can append a file name directly. With no separator, npos + 1 wraps
    // to 0 and the folder comes out empty.
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

HMODULE PellumModule()
{
    // Loaded once, on the first call, and kept for the life of the process, so the tests here
    // share one library and the state it holds. The altered search path makes the loader look for
    // the DLL's own imports beside the DLL, and it needs the full path built here.
    static HMODULE module =
        LoadLibraryExA((ProgramFolder() + "Pellum.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    return module;
}

template <typename F>
F Export(HMODULE module, const char* name)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

template <typename F>
F Pel(const char* name)
{
    // The ASSERT macros work only in functions returning void, so a missing export is recorded as
    // a non-fatal failure under its name and the null pointer is still returned.
    F f = Export<F>(PellumModule(), name);
    EXPECT_NE(nullptr, reinterpret_cast<void*>(f)) << name;
    return f;
}

HMODULE SimAir()
{
    static HMODULE module = LoadLibraryA("SimAir.dll");
    return module;
}
HMODULE Zxl()
{
    static HMODULE module = LoadLibraryA("ZxlLib.dll");
    return module;
}
// decltype(&name) takes the function's type from the header without evaluating it, so the test
// needs no import library for the simulation. #name supplies the same identifier as the export
// string, which keeps type and name in step.
#define SIM(name) Export<decltype(&name)>(SimAir(), #name)
#define ZX(name) Export<decltype(&name)>(Zxl(), #name)

std::string WriteScenario(const std::string& text) { return pel_test::WriteScenario("pellum_query", text); }

std::string Journal(const char* prefix)
{
    // The first call, with no buffer, only asks for the length. The second gets one byte more for
    // the terminator, which the final resize drops again.
    const int length = SIM(SimAir_ReadJournal)(prefix, nullptr, 0);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SIM(SimAir_ReadJournal)(prefix, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    // The search resumes after each hit, so matches don't overlap. The part must not be empty,
    // because the position would then never advance.
    for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++count;
    return count;
}

const GUID kAdapterGuid = {0x6B3D2A10, 0x4410, 0x4C1E, {0x9A, 0x7B, 0x0D, 0x1E, 0x2F, 0x30, 0x44, 0x10}};

std::wstring ProfileXml(const wchar_t* name, const wchar_t* ssid)
{
    // The leading std::wstring makes the chain a string concatenation instead of pointer
    // arithmetic. Name and SSID go in unescaped, so they must not contain XML markup characters.
    return std::wstring(L"<WLANProfile><name>") + name + L"</name><SSIDConfig><SSID><name>" + ssid +
           L"</name></SSID></SSIDConfig><connectionType>ESS</connectionType><MSM><security><authEncryption>"
           L"<authentication>open</authentication><encryption>none</encryption></authEncryption></security></MSM>"
           L"</WLANProfile>";
}

// Each test works from two sides. The fixture's own service handle makes connections and stores
// profiles directly, and the library's exports are then checked against that state. An ASSERT that
// fails inside a helper ends only the helper, not the test that called it.
class PellumQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, PellumModule()) << "Pellum.dll not found";
        DWORD version = 0;
        ASSERT_EQ(ERROR_SUCCESS, WlanOpenHandle(2, nullptr, &version, &m_client));
    }
    void TearDown() override { WlanCloseHandle(m_client, nullptr); }
    // Loads the scenario, starts the adapter and selects its interface in the library.
    void Start(const std::string& scenario)
    {
        // The order matters: the scenario defines the adapter, the driver library then lists,
        // picks and starts it, and only then can Pellum enumerate the interface and select it by
        // description. These scenarios hold a single adapter, hence index 0 and an answer of 1.
        ASSERT_TRUE(SIM(SimAir_LoadScenario)(WriteScenario(scenario).c_str()));
        AdapterListRecord list;
        ASSERT_TRUE(ZX(ZX_GetAdapterList)(&list, 0));
        ASSERT_TRUE(ZX(ZX_SetDefaultAdapterIndex)(0));
        ASSERT_TRUE(ZX(ZX_Initialize)(0));
        char buffer[kPelInterfaceListSize];
        ASSERT_EQ(1, Pel<PelEnumInterfaceFn>("PelEnumInterface")(buffer));
        ASSERT_EQ(0, Pel<PelSelectInterfaceFn>("PelSelectInterface")("KVA-4410 Wireless LAN USB Adapter", nullptr));
        // Start-up may leave entries of its own in the journal. Clearing it last lets tests count
        // just the calls they cause.
        SIM(SimAir_ClearJournal)();
    }
    void ConnectOpen(const char* ssid)
    {
        // The length counts the characters without a terminator, 7 for "KvaCafe". The SSID array
        // holds 32 bytes, so a longer name would overrun it in the copy below.
        DOT11_SSID s = {static_cast<ULONG>(std::strlen(ssid)), {}};
        std::memcpy(s.ucSSID, ssid, s.uSSIDLength);
        WLAN_CONNECTION_PARAMETERS p = {};
        // This mode joins an open network by SSID with no stored profile, so strProfile stays
        // null.
        p.wlanConnectionMode = wlan_connection_mode_discovery_unsecure;
        p.pDot11Ssid = &s;
        p.dot11BssType = dot11_BSS_type_infrastructure;
        ASSERT_EQ(ERROR_SUCCESS, WlanConnect(m_client, &kAdapterGuid, &p, nullptr));
        // WlanConnect only starts the attempt and returns. Settling the simulation lets the
        // outcome be in place before a test queries it.
        SIM(SimAir_Settle)();
    }
    void StoreProfile(const std::wstring& xml)
    {
        DWORD reason = 0;
        // TRUE allows overwriting, so storing a profile under an existing name replaces it instead
        // of failing.
        ASSERT_EQ(ERROR_SUCCESS,
                  WlanSetProfile(m_client, &kAdapterGuid, 0, xml.c_str(), nullptr, TRUE, nullptr, &reason));
    }
    HANDLE m_client = nullptr;
};

using IntOutFn = DWORD (*)(int*);
using IntInFn = int (*)(int);
using LinkInfoFn = BOOLEAN (*)(DWORD*);
using ImageFn = DWORD (*)(BYTE*);
using NameOutFn = int (*)(char*);
using NameInFn = int (*)(const char*);
using XmlFn = DWORD (*)(const char*);

TEST_F(PellumQueryTest, RadioIsSwitchedOnEveryPhyUnlessAlreadySoOrHeldOffByTheSwitch)
{
    Start("[Adapter]\n");
    // Outputs are preset to 0xCC in these tests, a value no expected answer has, so an export that
    // leaves its output unwritten is noticed.
    int on = 0xCC;
    ASSERT_EQ(ERROR_SUCCESS, Pel<IntOutFn>("PelGetRadioState")(&on));
    EXPECT_EQ(1, on);
    EXPECT_EQ(ERROR_SUCCESS, static_cast<DWORD>(Pel<IntInFn>("PelSetRadioState")(0)));
    EXPECT_EQ(1, CountOf(Journal("WlanSetInterface"), "WlanSetInterface("));
    EXPECT_TRUE(ZX(ZX_GetIsRadioOff)());
    on = 0xCC;
    ASSERT_EQ(ERROR_SUCCESS, Pel<IntOutFn>("PelGetRadioState")(&on));
    EXPECT_EQ(0, on);
    // Asking for the state the radio already has answers 1 instead of success. The journal isn't
    // cleared in between, so the count staying at 1 shows that no second service call was made.
    EXPECT_EQ(1, Pel<IntInFn>("PelSetRadioState")(0));
    EXPECT_EQ(1, CountOf(Journal("WlanSetInterface"), "WlanSetInterface("));
    ASSERT_TRUE(SIM(SimAir_FireEvent)("radio-off"));
    EXPECT_EQ(-1, Pel<IntInFn>("PelSetRadioState")(1));
    // The radio is already off here, which answered 1 before the event. Getting -1 now shows that
    // the switch takes precedence over the "already so" answer.
    EXPECT_EQ(-1, Pel<IntInFn>("PelSetRadioState")(0));
}

TEST_F(PellumQueryTest, LinkInformationCarriesTheSignalByTheRssiRule)
{
    // The expected values fit 2.5 percent for each dB above -90, with halves rounded up and the
    // result clamped to 0 to 100. So -65 gives 25 x 2.5 = 62.5, hence 63; -85 gives 12.5, hence
    // 13; -50 gives exactly 100; and -95 would be negative, hence 0.
    const struct {
        int rssi;
        DWORD percent;
    } cases[] = {{-65, 63}, {-85, 13}, {-5, 100}, {-50, 100}, {-95, 0}};
    for (const auto& c : cases) {
        Start("[Network:Cafe]\nSSID = KvaCafe\nBSSID = 00:24:01:AA:30:03\nChannel = 11\nRssi = " +
              std::to_string(c.rssi) + "\n");
        DWORD block[28];
        std::memset(block, 0xCC, sizeof block);
        EXPECT_FALSE(Pel<LinkInfoFn>("PelLinkInfoList")(block)) << "disconnected";
        for (DWORD word : block) ASSERT_EQ(0xCCCCCCCCu, word);

        ConnectOpen("KvaCafe");
        // The query made while disconnected may have left entries too, so the journal is cleared
        // to make the count of three below belong to the connected query alone.
        SIM(SimAir_ClearJournal)();
        ASSERT_TRUE(Pel<LinkInfoFn>("PelLinkInfoList")(block)) << c.rssi;
        EXPECT_EQ(c.percent, block[25]) << c.rssi;
        // The RSSI is a signed number kept in an unsigned word: -65 is stored as 0xFFFFFFBF.
        EXPECT_EQ(static_cast<DWORD>(c.rssi), block[26]) << c.rssi;
        EXPECT_EQ(7u, block[0]);
        // Nine bytes are compared, the seven characters and two zeros, so the bytes after the name
        // must have been cleared from 0xCC.
        EXPECT_EQ(0, std::memcmp(&block[1], "KvaCafe\0\0", 9));
        EXPECT_EQ(0, std::memcmp(&block[9], "\x00\x24\x01\xAA\x30\x03", 6));
        EXPECT_EQ(0xCCCCu, block[10] >> 16); // the BSSID's last two bytes are not written
        EXPECT_EQ(1u, block[11]);
        EXPECT_EQ(1u, block[13]); // open: encryption disabled
        EXPECT_EQ(11u, block[14]);
        EXPECT_EQ(0u, block[20]);
        for (int unwritten : {15, 16, 17, 18, 19, 21}) EXPECT_EQ(0xCCCCCCCCu, block[unwritten]) << unwritten;
        // The service refuses the driver request: three tries.
        EXPECT_EQ(3, CountOf(Journal("WlanIhvControl"), "WlanIhvControl("));
    }
}

DWORD Get32(const BYTE* at)
{
    DWORD value = 0;
    // Entries are 116 bytes plus their elements with no padding, so a later entry can start at an
    // address that isn't a multiple of 4. Copying avoids a misaligned read.
    std::memcpy(&value, at, sizeof value);
    return value;
}

TEST_F(PellumQueryTest, BssidImageListsNetworksWithoutProfileEntriesOnce)
{
    Start("[Network:Home]\nSSID = KvaHome\nBSSID = 00:24:01:AA:10:01\n"
          "[Network:Hidden]\nSSID = KvaHidden\nBSSID = 00:24:01:AA:20:02\nHidden = 1\n"
          "[Network:Cafe]\nSSID = KvaCafe\nBSSID = 00:24:01:AA:30:03\nPhy = b\nSecurity = wep64\n"
          "WepKey0 = 0102030405\n"
          "Rates = 1*, 2*, 5.5, 11, 6, 9, 12, 18, 24, 36, 48, 54, 1.5, 3, 4.5, 7.5, 8, 10, 13, 14\n");
    StoreProfile(ProfileXml(L"Home", L"KvaHome"));
    StoreProfile(ProfileXml(L"Hidden", L"KvaHidden"));

    // The export takes no buffer size, so the caller must supply enough room. The 0xCC fill
    // separates written bytes from untouched ones.
    std::vector<BYTE> image(65536, 0xCC);
    ASSERT_EQ(ERROR_SUCCESS, Pel<ImageFn>("PelGetScanBssidList")(image.data()));
    // Three networks are on the air and two have profiles. A count of 2 means that Home isn't
    // repeated for its profile and that Hidden is left out.
    ASSERT_EQ(2u, Get32(image.data()));
    const BYTE* home = image.data() + 4;
    // The first word of an entry is its whole length, which is also the step to the next entry.
    // The loop below ties it to the element length at offset 112.
    const BYTE* cafe = home + Get32(home);
    for (const BYTE* entry : {home, cafe}) EXPECT_EQ(116 + Get32(entry + 112), Get32(entry));
    EXPECT_EQ(0, std::memcmp(home + 4, "\x00\x24\x01\xAA\x10\x01", 6));
    EXPECT_EQ(7u, Get32(home + 12));
    EXPECT_EQ(0, std::memcmp(home + 16, "KvaHome", 8));
    EXPECT_EQ(0u, Get32(home + 48));
    EXPECT_EQ(3u, Get32(home + 56)); // ERP
    EXPECT_EQ(1u, Get32(home + 92));
    // The elements start with the SSID element: id 0, length 7, then the name, nine bytes in all.
    EXPECT_EQ(0, std::memcmp(home + 116, "\x00\x07KvaHome", 9)); // elements as received

    EXPECT_EQ(0, std::memcmp(cafe + 4, "\x00\x24\x01\xAA\x30\x03", 6));
    EXPECT_EQ(1u, Get32(cafe + 48)); // privacy
    EXPECT_EQ(1u, Get32(cafe + 56)); // HR-DSSS
    // Rates are in units of 500 kb/s, with the top bit set for a basic rate: 1* is 2 + 0x80 =
    // 0x82, 5.5 is 0x0B and 54 is 0x6C. The scenario gives 20 rates but the field has 16 places,
    // so 8, 10, 13 and 14 are dropped.
    const BYTE rates[16] = {0x82, 0x84, 0x0B, 0x16, 0x0C, 0x12, 0x18, 0x24,
                            0x30, 0x48, 0x60, 0x6C, 0x03, 0x06, 0x09, 0x0F};
    EXPECT_EQ(0, std::memcmp(cafe + 96, rates, sizeof rates));
    // Nothing after the last entry.
    const BYTE* end = cafe + Get32(cafe);
    EXPECT_EQ(0u, Get32(end));
}

TEST_F(PellumQueryTest, ConnectionQueriesWithoutAConnection)
{
    Start("[Adapter]\n");
    int type = 0xCC;
    EXPECT_NE(ERROR_SUCCESS, Pel<IntOutFn>("PelGetAssociateNetworkType")(&type));
    // The type is written even though the call fails, and 1 is also the answer while connected, so
    // only the return value tells the two cases apart.
    EXPECT_EQ(1, type);
    char name[300];
    std::memset(name, 0xCC, sizeof name);
    EXPECT_EQ(-1, Pel<NameOutFn>("PelGetWZCCurrentProfileName")(name));
    for (char ch : name) ASSERT_EQ(static_cast<char>(0xCC), ch);
    int connected = 0xCC;
    // Being disconnected is a valid answer here, not an error: the call succeeds and writes 0.
    EXPECT_EQ(ERROR_SUCCESS, Pel<IntOutFn>("PelIsConnect")(&connected));
    EXPECT_EQ(0, connected);
}

TEST_F(PellumQueryTest, ConnectionQueriesWhileConnected)
{
    Start("[Network:Cafe]\nSSID = KvaCafe\nBSSID = 00:24:01:AA:30:03\nChannel = 3\n");
    ConnectOpen("KvaCafe");
    int connected = 0xCC, channel = 0xCC, type = 0xCC;
    EXPECT_EQ(ERROR_SUCCESS, Pel<IntOutFn>("PelIsConnect")(&connected));
    EXPECT_EQ(1, connected);
    EXPECT_EQ(ERROR_SUCCESS, Pel<IntOutFn>("PelGetCurrChannel")(&channel));
    EXPECT_EQ(3, channel);
    EXPECT_EQ(ERROR_SUCCESS, Pel<IntOutFn>("PelGetAssociateNetworkType")(&type));
    EXPECT_EQ(1, type);
    char name[300];
    std::memset(name, 0xCC, sizeof name);
    EXPECT_EQ(0, Pel<NameOutFn>("PelGetWZCCurrentProfileName")(name));
    // A discovery connection has no stored profile, and the name reported for it is the SSID.
    // Seven characters and the terminator fill bytes 0 to 7, so byte 8 must be untouched.
    EXPECT_STREQ("KvaCafe", name);
    EXPECT_EQ(static_cast<char>(0xCC), name[8]);
    EXPECT_EQ(1, Pel<int (*)()>("PelIsAdhocSupportWPA2AES")());
}

TEST_F(PellumQueryTest, ProfilesByName)
{
    Start("[Adapter]\n");
    StoreProfile(ProfileXml(L"Home", L"KvaHome"));
    // Despite the export's name, the match is on the profile name: "Home" is found and its SSID
    // "KvaHome" is not. "Hom" shows that a prefix isn't enough.
    EXPECT_EQ(1, Pel<NameInFn>("PelIsWindowsProfileExistBySSID")("Home"));
    EXPECT_EQ(0, Pel<NameInFn>("PelIsWindowsProfileExistBySSID")("Hom"));
    EXPECT_EQ(0, Pel<NameInFn>("PelIsWindowsProfileExistBySSID")("KvaHome"));

    // A real WLAN profile is far longer than 255 characters: the service gets all of it.
    std::wstring xml = ProfileXml(L"Long", L"KvaLong");
    // Spaces before the closing tag bring the text to exactly 900 characters without changing its
    // meaning. The unpadded XML must be shorter than 900, or the unsigned subtraction would wrap.
    xml.insert(xml.find(L"</WLANProfile>"), std::wstring(900 - xml.size(), L' '));
    ASSERT_EQ(900u, xml.size());
    const std::string ansi(xml.begin(), xml.end());
    ASSERT_EQ(ERROR_SUCCESS, Pel<XmlFn>("PelSetWZCProfile")(ansi.c_str()));
    LPWSTR stored = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, WlanGetProfile(m_client, &kAdapterGuid, L"Long", nullptr, &stored, nullptr, nullptr));
    EXPECT_EQ(xml, std::wstring(stored));
    // The service allocated this text, so it must be released with WlanFreeMemory, and only after
    // the comparison.
    WlanFreeMemory(stored);

    EXPECT_EQ(ERROR_SUCCESS, Pel<XmlFn>("PelDeleteWZCProfile")("Long"));
    EXPECT_EQ(0, Pel<NameInFn>("PelIsWindowsProfileExistBySSID")("Long"));
    Pel<void (*)()>("PelDeleteAllProfiles")();
    EXPECT_EQ(0, Pel<NameInFn>("PelIsWindowsProfileExistBySSID")("Home"));
}

TEST_F(PellumQueryTest, WithoutADeviceNameTheLibrarysPrivateRequestsFail)
{
    int supported = 0xCC;
    // 50 is the Win32 code ERROR_NOT_SUPPORTED. The output is still written, from 0xCC to 0.
    EXPECT_EQ(50, Pel<int (*)(int*)>("PelIsSupportAMode")(&supported));
    EXPECT_EQ(0, supported);
    EXPECT_EQ(0, Pel<int (*)()>("PelDisconnectRequest")());
    DWORD data = 0, returned = 0xCC;
    EXPECT_EQ(0, Pel<int (*)(DWORD, const char*, void*, DWORD, DWORD*)>("OidQueryInformation")(0x0D010326, "", &data,
                                                                                               sizeof data, &returned));
    EXPECT_EQ(0, Pel<int (*)(DWORD, const char*, void*, DWORD, DWORD*, int)>("OidSetInformation")(
                     0x0E01018E, "", &data, sizeof data, &returned, 3));
}

} // namespace
