#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/OsVersion.h"
#include "base/SharedStateReset.h"
#include "base/ShellServices.h"
#include "base/WorkerGlobals.h"
#include "base/tests/BaseTestSupport.h"
#include "base/tests/JournalSupport.h"
#include "base/tests/TestFolder.h"
#include "classlib/CRegKey.h"
#include "classlib/Clock.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/TestSupport.h"
#include "classlib/tests/WindowPicture.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/TabSerialDialog.h"
#include "skinui/AdministratorCheck.h"
#include "skinui/ApConfigRules.h"
#include "skinui/ApModeNetworkSharing.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/NetworkForProfileSecurity.h"
#include "station/LinkThread.h"
#include "station/NetworkProperty.h"
#include "station/ProfileEditorTables.h"
#include "station/ProfileStore.h"
#include "station/SoftApProfiles.h"
#include "station/tests/LinkTestSupport.h"
#include "wpsap/BridgeTool.h"
#include "wpsap/NetAdapterList.h"
#include "wpsap/SoftApViewPages.h"
#include "wpsap/WLanAPGeneralPage.h"
#include "wpsap/WLanMeshFilter.h"

// The skin's three access-point pages over the classic pages of the access-point view and the
// simulated adapter in access-point state with two scenario clients.
namespace {

const char kScenario[] = "[Adapter]\n"
                         "Mac = 00:1D:7A:44:10:01\n"
                         "[SoftApClient:Laptop]\nMac = 00:1B:77:10:20:30\nJoinAfterMs = 100\n"
                         "[SoftApClient:Phone]\nMac = 7C:61:93:40:50:60\nJoinAfterMs = 200\n";

BOOL Administrator() { return TRUE; }

// The partner adapters the bridge sees: `g_partners` by name, the own adapter found by address.
std::vector<const char*> g_partners;

DevCtrlSource PartnerSource()
{
    DevCtrlSource source;
    source.listClassDevices = [](const char*, std::vector<DevCtrlDevice>& devices) {
        devices.clear();
        int n = 0;
        for (const char* name : g_partners) {
            DevCtrlDevice device;
            device.statusRead = true;
            device.name = name;
            device.driverKeyOpened = true;
            device.netCfgInstanceId.Format("{00000000-0000-0000-0000-0000000000%02d}", n++);
            device.matchingIdRead = true;
            device.matchingDeviceId = "PCI\\VEN_1";
            devices.push_back(device);
        }
        return true;
    };
    source.listAdapterAddresses = [](std::vector<DevCtrlAdapterAddress>& adapters) {
        DevCtrlAdapterAddress own;
        own.adapterName = linktest::kAdapterGuid;
        std::memcpy(own.address, "\x00\x1D\x7A\x44\x10\x01", 6);
        adapters = {own};
        return true;
    };
    return source;
}

class ApSkinPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedStateToStart();
        SetWorkerIdleEvents();
        g_nOSVersion = kOsWin7X64;
        g_bXPOrLater = 1;
        g_nOpMode = kOpModeAccessPoint;
        std::strcpy(g_szDriverPath, "ZXK_0012");
        std::strcpy(g_szAdapterName, linktest::kAdapterGuid);
        std::strcpy(g_szSoftApProfileName, "Access Point Mode");
        EnsureCommonControls();
        // WPA2-PSK is offered to the access point's editor (the page's kinds are the editor's entries).
        m_ini.WriteUiConfig("[UI Config]\nAP_WPA2_ENABLE=1\n");
        g_bApWpa2Disabled = 0;
        m_ini.WriteStrings("");
        m_registry.Set("nAPtype", "1");
        ::SetEnvironmentVariableA("SIMAIR_TOOL_LOG", m_folder.file("tools.log").c_str());
        LoadScenario(kScenario);
        bProtocolDriverInitialized = 1;
        g_bAdapterApMode = 1;
        g_partners.clear();
        m_previousDevices = SetDevCtrlSource(PartnerSource());
        RecordedBoxes().clear();
        m_previousBoxes = KvaSetMessageBoxHook(RecordMessageBox);
        m_previousAdministrator = SetAdministratorTestForTests(Administrator);
        m_savedServices = g_shellServices;
        InstallSkinShellServices();
        kva::SetClockDivisor(50);
        SetLanguageTexts();
        SimAir_ClearJournal();
    }
    void TearDown() override
    {
        m_main.reset();
        DestroyClassicPages();
        EXPECT_TRUE(linktest::LinkThreadStops());
        EXPECT_TRUE(PumpUntil([] { return BridgeClientThreadsRunning() == 0; }, 20000)) << "a bridge client thread still runs";
        g_shellServices = m_savedServices;
        SetAdministratorTestForTests(m_previousAdministrator);
        KvaSetMessageBoxHook(m_previousBoxes);
        SetDevCtrlSource(m_previousDevices);
        ::SetEnvironmentVariableA("SIMAIR_TOOL_LOG", nullptr);
        kva::SetClockDivisor(1);
        ResetSharedStateToStart();
        PumpMessages();
    }
    void LoadScenario(const char* text)
    {
        m_folder.write("Scenario.ini", text);
        ASSERT_TRUE(SimAir_LoadScenario(m_folder.file("Scenario.ini").c_str()));
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        ASSERT_TRUE(ZX_AP_SwitchToAPMode());
    }
    static void SetLanguageTexts()
    {
        g_LangTable.IDS_VAL_DISABLE = "Disable";
        g_LangTable.IDS_VAL_OPEN = "Open";
        g_LangTable.IDS_VAL_SHARE = "Shared";
        g_LangTable.IDS_LAB_KEY = "Key";
        g_LangTable.IDS_ADHOCINPUTSSID = "Enter an SSID";
        g_LangTable.IDS_MSG_WEPKEY_ERROR1 = "wep error 1";
        g_LangTable.IDS_MSG_WEPKEY_ERROR2 = "wep error 2";
        g_LangTable.IDS_MSG_WEPKEY_ERROR3 = "wep error 3";
        g_LangTable.IDS_MSG_WEPKEY_ERROR4 = "wep error 4";
        g_LangTable.IDS_MSG_WPS_WEPKEY_ERROR2 = "enter the WEP key";
        g_LangTable.IDS_MSG_PASSPHRASE_EMPTY = "enter the pass phrase";
        g_LangTable.IDS_MSG_PREKEY_ERROR = "pre-shared key error";
        g_LangTable.IDS_AP_FILTER = "MAC Filter";
        g_LangTable.IDS_AP_INVALID_MAC = "invalid MAC address";
        g_LangTable.IDS_AP_MULTICAST_MAC = "multicast MAC address";
        g_LangTable.IDS_AP_BROADCAST_MAC = "broadcast MAC address";
        g_LangTable.IDS_AP_ZERO_MAC = "all-zero MAC address";
        g_LangTable.IDS_AP_AND = "and";
        g_LangTable.IDS_AP_DUPLICATED_MAC = "duplicated MAC address";
        g_LangTable.IDS_AP_DISABLE = "Disabled";
        g_LangTable.IDS_AP_ALLOW_ALL = "Accept";
        g_LangTable.IDS_AP_REJECT_ALL = "Reject";
    }

    // The classic pages of the access-point view, as the view would hold them.
    void CreateClassicPages()
    {
        m_classicHost = std::make_unique<HostWindow>(640, 480);
        m_editor = std::make_unique<CNetworkProperty>();
        m_general = std::make_unique<CWLanAPGeneralPage>();
        m_filter = std::make_unique<CWLanMeshFilter>();
        ASSERT_TRUE(m_editor->CreatePage(m_classicHost.get()));
        ASSERT_TRUE(m_general->CreatePage(m_classicHost.get()));
        ASSERT_TRUE(m_filter->CreatePage(m_classicHost.get()));
        g_pApEditorPage = m_editor.get();
        g_pApGeneralPage = m_general.get();
        g_pApMacFilterPage = m_filter.get();
    }
    void DestroyClassicPages()
    {
        g_pApEditorPage = nullptr;
        g_pApGeneralPage = nullptr;
        g_pApMacFilterPage = nullptr;
        for (CWnd* page : {static_cast<CWnd*>(m_editor.get()), static_cast<CWnd*>(m_general.get()),
                           static_cast<CWnd*>(m_filter.get())})
            if (page && page->m_hWnd) page->DestroyWindow();
        m_editor.reset();
        m_general.reset();
        m_filter.reset();
        if (m_classicHost && m_classicHost->m_hWnd) m_classicHost->DestroyWindow();
        m_classicHost.reset();
    }
    CKavloPageMainUIDlg& Open(bool classicPages = true)
    {
        if (classicPages) CreateClassicPages();
        m_main.reset(new CKavloPageMainUIDlg(&m_parent));
        EXPECT_TRUE(m_main->Create(CKavloPageMainUIDlg::IDD, &m_parent));
        EXPECT_EQ(1, m_main->m_nMode);
        return *m_main;
    }
    CKavloPageApConfigDlg& Config() { return *m_main->m_pApConfigPage; }
    CKavloPageApLinkInfoDlg& Status() { return *m_main->m_pApLinkInfoPage; }
    CKavloPageApMacFilter& Filter() { return *m_main->m_pApMacFilterPage; }
    void Show(CWnd* page) { g_pTabSerial->ShowPage(page); }
    CWnd* VisiblePage() const
    {
        for (CWnd* page : m_main->m_pTabSerial->Pages())
            if (HasVisibleStyle(page)) return page;
        return nullptr;
    }

    static std::string Text(CWnd& page, int id)
    {
        char text[256];
        std::memset(text, 0xCC, sizeof text);
        ::GetDlgItemTextA(page.m_hWnd, id, text, sizeof text);
        text[sizeof text - 1] = 0;
        return text;
    }
    static void SetText(CWnd& page, int id, const char* text) { ::SetDlgItemTextA(page.m_hWnd, id, text); }
    static void Click(CWnd& page, int id)
    {
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(::GetDlgItem(page.m_hWnd, id)));
    }
    static void Select(CWnd& page, int id, int index)
    {
        ::SendDlgItemMessageA(page.m_hWnd, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(::GetDlgItem(page.m_hWnd, id)));
    }
    static int Selection(CWnd& page, int id)
    {
        return static_cast<int>(::SendDlgItemMessageA(page.m_hWnd, id, CB_GETCURSEL, 0, 0));
    }
    static bool Checked(CWnd& page, int id) { return ::IsDlgButtonChecked(page.m_hWnd, id) == BST_CHECKED; }
    // SAVE of the configuration page with this SSID and security kind; the link it starts ends.
    void SaveConfig(const char* ssid, int kind)
    {
        Show(&Config());
        SetText(Config(), 1000, ssid);
        Select(Config(), 1006, kind);
        Click(Config(), 1013);
        ASSERT_TRUE(linktest::LinkThreadEnds());
    }
    static void Check(CWnd& page, int id, bool on)
    {
        ::CheckDlgButton(page.m_hWnd, id, on ? BST_CHECKED : BST_UNCHECKED);
        Click(page, id);
    }
    static bool Shown(CWnd& page, int id) { return HasVisibleStyle(::GetDlgItem(page.m_hWnd, id)); }
    static std::vector<std::string> Entries(CWnd& page, int id)
    {
        std::vector<std::string> entries;
        const int count = static_cast<int>(::SendDlgItemMessageA(page.m_hWnd, id, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[100];
            std::memset(text, 0, sizeof text);
            ::SendDlgItemMessageA(page.m_hWnd, id, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                  reinterpret_cast<LPARAM>(text));
            entries.push_back(text);
        }
        return entries;
    }
    // The X432.ini the program folder holds, as shipped.
    static std::string ShippedUiConfig()
    {
        std::ifstream in((GetAppDirectory() + "X432.ini").GetString(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The pages again, on editors that read the switches of `uiConfig`.
    void Reopen(const std::string& uiConfig)
    {
        m_main.reset();
        DestroyClassicPages();
        m_ini.WriteUiConfig(uiConfig);
        g_bApWpa2Disabled = 0;
        g_bApWpaPskDisabled = 0; // the editors read the switches themselves
        Open();
        Show(&Config());
        ASSERT_TRUE(Config().m_bLoaded);
    }

    // Types a WEP key into the page, of key length `length` (0 64 bits, 1 128 bits), and saves it.
    void SaveWepKey(int length, const char* typed)
    {
        Show(&Config());
        RecordedBoxes().clear();
        SetText(Config(), 1000, "KvaWep");
        Select(Config(), 1006, 1);
        Select(Config(), 1030, length);
        SetText(Config(), 1012, typed);
        Click(Config(), 1013);
        ASSERT_TRUE(RecordedBoxes().empty()) << BoxTexts()[0];
        ASSERT_TRUE(linktest::LinkThreadEnds());
    }

    static ProfileRecord StoredApProfile()
    {
        ProfileRecord stored;
        std::memset(&stored, 0xCC, sizeof stored);
        GetDefaultApProfile(&stored);
        return stored;
    }
    static void StoreApProfile(ProfileRecord record) { SaveDefaultApProfile(&record); }
    std::string ToolLog() const
    {
        const std::string log = m_folder.read("tools.log");
        return log == "<missing>" ? std::string() : log;
    }
    static std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const RecordedBox& box : RecordedBoxes()) texts.push_back(box.text);
        return texts;
    }
    void Screenshot(const char* name) { KeepWindowPicture(m_main->m_hWnd, name); }

    PrivateInstallFolder m_registry;
    TestIniFiles m_ini;
    TestFolder m_folder;
    HostWindow m_parent;
    std::unique_ptr<HostWindow> m_classicHost;
    std::unique_ptr<CNetworkProperty> m_editor;
    std::unique_ptr<CWLanAPGeneralPage> m_general;
    std::unique_ptr<CWLanMeshFilter> m_filter;
    std::unique_ptr<CKavloPageMainUIDlg> m_main;
    ShellServices m_savedServices;
    DevCtrlSource m_previousDevices;
    KvaMessageBoxHook m_previousBoxes = nullptr;
    AdministratorTest m_previousAdministrator = nullptr;
};

} // namespace

// ---- Configuration page ----

TEST_F(ApSkinPages, Wpa2ProfileSavedLinkedAndShownOnTheStatusPage)
{
    Open();
    ASSERT_NE(nullptr, m_main->m_pApConfigPage);
    Show(&Config());
    ASSERT_TRUE(Config().m_bLoaded);
    EXPECT_TRUE(Shown(Config(), 1004)) << "the bridge box is offered to administrators";
    SetText(Config(), 1000, "KvaSoftAP");
    Select(Config(), 1006, 3);
    EXPECT_TRUE(Shown(Config(), 1033));
    EXPECT_FALSE(Shown(Config(), 1012));
    Select(Config(), 1036, 1);
    SetText(Config(), 1033, "softap-pass-1");
    Click(Config(), 1013);
    EXPECT_TRUE(RecordedBoxes().empty()) << BoxTexts()[0];

    const ProfileRecord stored = StoredApProfile();
    EXPECT_STREQ("KvaSoftAP", stored.szSsid);
    EXPECT_STREQ("Access Point Mode", stored.szProfileName);
    EXPECT_STREQ("softap-pass-1", stored.szKeyText);
    EXPECT_EQ(ProfileAuthMode::Wpa2Psk, GetProfileFlagField(stored.dwFlags, ProfileFlags::AuthModeMask, 1));
    EXPECT_EQ(WpaCipherSuite::Aes, stored.dwPairwiseCipher);
    EXPECT_TRUE(linktest::LinkThreadEnds());
    EXPECT_NE(std::string::npos, linktest::JournalText().find("KvaSoftAP")) << linktest::JournalText();
    EXPECT_EQ(&Status(), VisiblePage()) << "SAVE goes on to the status tab";

    CString channel;
    m_editor->m_ChannelCombo.GetLBText(m_editor->m_ChannelCombo.GetCurSel(), channel);
    EXPECT_EQ("KvaSoftAP", Text(Status(), 1015));
    EXPECT_EQ(std::string(channel.GetString()), Text(Status(), 1020));
    EXPECT_FALSE(channel.IsEmpty());
    EXPECT_EQ("WPA2-PSK", Text(Status(), 1019));
    EXPECT_EQ("00:1D:7A:44:10:01", Text(Status(), 1016));
    EXPECT_EQ("300 Mbps", Text(Status(), 1018));
    EXPECT_FALSE(Shown(Status(), 1018));
    // The clients join after the access point came up; Refresh reads them in the driver's order.
    EXPECT_TRUE(PumpUntil(
        [&] {
            SimAir_Settle();
            SimAir_AdvanceClock(500);
            Click(Status(), 1001);
            return Status().m_AssociatedMacs.size() >= 2;
        },
        20000))
        << linktest::JournalText();
    EXPECT_EQ((std::vector<CString>{CString("00:1B:77:10:20:30"), CString("7C:61:93:40:50:60")}),
              Status().m_AssociatedMacs);
    EXPECT_EQ(2, Status().m_list.GetItemCount());
    Screenshot("ApStatusPage");
}

TEST_F(ApSkinPages, SharedKeyWepSavesAsSharedAndKeysShowBackInTheFormTheyWereTyped)
{
    Open();
    Show(&Config());
    SetText(Config(), 1000, "KvaWep");
    Select(Config(), 1006, 1);
    Select(Config(), 1007, 1);
    SetText(Config(), 1012, "abcde");
    Click(Config(), 1013);
    ASSERT_TRUE(RecordedBoxes().empty()) << BoxTexts()[0];
    ProfileRecord stored = StoredApProfile();
    EXPECT_EQ(ProfileAuthMode::SharedKey, GetProfileFlagField(stored.dwFlags, ProfileFlags::AuthModeMask, 1));
    EXPECT_EQ(5, stored.wWepKeyLength[0]);
    EXPECT_EQ(0, std::memcmp(stored.wepKey[0], "abcde", 5));

    Show(&Config());
    EXPECT_EQ(1, Selection(Config(), 1006)) << "WEP";
    EXPECT_EQ(1, Selection(Config(), 1007)) << "Shared";
    EXPECT_EQ(0, Selection(Config(), 1030)) << "64 bits";
    EXPECT_EQ("abcde", Text(Config(), 1012));
    Click(Config(), 1013);
    stored = StoredApProfile();
    EXPECT_EQ(ProfileAuthMode::SharedKey, GetProfileFlagField(stored.dwFlags, ProfileFlags::AuthModeMask, 1))
        << "saved again as shared key";

    // Digits stay digits, also after a restart: the form is stored beside the settings.
    SetText(Config(), 1012, "4b61766c6f");
    Click(Config(), 1013);
    ASSERT_TRUE(RecordedBoxes().empty()) << BoxTexts()[0];
    Click(Config(), 1014);
    EXPECT_EQ("4B61766C6F", Text(Config(), 1012)) << "lower-case digits are taken over in upper case";
    m_main.reset();
    Open(false);
    Show(&Config());
    EXPECT_EQ("4B61766C6F", Text(Config(), 1012));
}

TEST_F(ApSkinPages, AStoredWepKeyReopensAsTypedAfterARestartAndAChannelChangeSavesWithoutRetyping)
{
    const struct {
        int length;
        const char* typed;
        std::vector<BYTE> bytes;
    } cases[] = {
        {0, "1A2B3C4D5E", {0x1A, 0x2B, 0x3C, 0x4D, 0x5E}},
        {0, "ab&cd", {'a', 'b', '&', 'c', 'd'}},
        // Digits whose bytes are printable characters stay digits.
        {0, "4142434445", {'A', 'B', 'C', 'D', 'E'}},
        {1, "4B61766C6F2061742074656121", {'K', 'a', 'v', 'l', 'o', ' ', 'a', 't', ' ', 't', 'e', 'a', '!'}},
        {1,
         "00112233445566778899AABBCC",
         {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC}},
        {1, "thirteen chr!", {'t', 'h', 'i', 'r', 't', 'e', 'e', 'n', ' ', 'c', 'h', 'r', '!'}},
    };
    const std::string uiConfig = "[UI Config]\nAP_WPA2_ENABLE=1\n";
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_NO_FATAL_FAILURE(SaveWepKey(c.length, c.typed));

        ASSERT_NO_FATAL_FAILURE(Reopen(uiConfig));
        EXPECT_EQ(c.typed, Text(Config(), 1012)) << "after a restart";
        if (std::string(c.typed) == "4142434445") Screenshot("ApConfigWepDigitsAfterARestart");
        EXPECT_EQ(c.length, Selection(Config(), 1030));
        // A SAVE that only changes the channel passes and keeps the key.
        const int channel = Selection(Config(), 1002);
        Select(Config(), 1002, channel == 0 ? 1 : 0);
        Click(Config(), 1013);
        ASSERT_TRUE(RecordedBoxes().empty()) << BoxTexts()[0];
        ASSERT_TRUE(linktest::LinkThreadEnds());
        const ProfileRecord stored = StoredApProfile();
        ASSERT_EQ(c.bytes.size(), static_cast<size_t>(stored.wWepKeyLength[0]));
        EXPECT_EQ(c.bytes, std::vector<BYTE>(stored.wepKey[0], stored.wepKey[0] + c.bytes.size()));
        Show(&Config());
        EXPECT_EQ(c.typed, Text(Config(), 1012)) << "after the save";
    }
}

// The form is bound to the key it was saved with: settings stored without it (before it was kept),
// with a damaged one, or with another key stored since by another page show the key by its bytes;
// the same key stored again by another page with another channel keeps its form.
TEST_F(ApSkinPages, AKeyWithoutItsOwnStoredFormShowsByItsBytes)
{
    const std::string formValue = std::string(DefaultApProfileValueName()) + "KeyForm";
    const auto setForm = [&](const std::vector<BYTE>* bytes) {
        CRegKey key;
        ASSERT_EQ(ERROR_SUCCESS, key.Open(HKEY_LOCAL_MACHINE, GetProfileStoreKey(), KEY_READ | KEY_WRITE));
        if (bytes)
            key.SetBinaryValue(formValue.c_str(), bytes->data(), static_cast<ULONG>(bytes->size()));
        else
            key.DeleteValue(formValue.c_str());
    };
    const auto storeElsewhere = [](uint16_t channel, const char* key) {
        ProfileRecord record = StoredApProfile();
        record.wChannel = channel;
        if (key) std::memcpy(record.wepKey[0], key, 5);
        StoreApProfile(record);
    };
    const std::vector<BYTE> damaged = {'W', 'k', 'f', 'm', 1, 7};
    const struct {
        const char* what;
        std::function<void()> change;
        const char* shown;
    } cases[] = {
        {"stored before the form was kept", [&] { setForm(nullptr); }, "ABCDE"},
        {"a damaged form", [&] { setForm(&damaged); }, "ABCDE"},
        {"another key stored by another page", [&] { storeElsewhere(6, "Kavlo"); }, "Kavlo"},
        {"the same key stored with another channel", [&] { storeElsewhere(11, nullptr); }, "4142434445"},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(SaveWepKey(0, "4142434445"));
        c.change();
        ASSERT_NO_FATAL_FAILURE(Reopen("[UI Config]\nAP_WPA2_ENABLE=1\n"));
        EXPECT_EQ(c.shown, Text(Config(), 1012));
    }
}

TEST_F(ApSkinPages, RefusedInputStoresAndLinksNothingAndThePageStays)
{
    Open();
    ASSERT_NO_FATAL_FAILURE(SaveConfig("KvaBefore", 0));
    ASSERT_STREQ("KvaBefore", StoredApProfile().szSsid);

    const std::string hex26 = "0123456789ABCDEF0123456789";
    struct Case {
        const char* what;
        const char* ssid;
        int kind, length;
        std::string key;
        const char* box;
        bool fromPassphrase = false; // the Pass Phrase radio, its box left empty
    } const cases[] = {
        {"26 digits with a letter", "KvaRefused", 1, 1, hex26.substr(0, 25) + "x", "wep error 3"},
        {"20 characters at 128 bits", "KvaRefused", 1, 1, std::string(20, 'k'), "wep error 4"},
        {"no WEP key at 64 bits", "KvaRefused", 1, 0, "", "enter the WEP key"},
        {"no WEP key at 128 bits", "KvaRefused", 1, 1, "", "enter the WEP key"},
        {"no pass phrase", "KvaRefused", 1, 0, "", "enter the pass phrase", true},
        {"pre-shared key of 7", "KvaRefused", 3, 0, "1234567", "pre-shared key error"},
        {"64 characters not all digits", "KvaRefused", 2, 0, std::string(63, 'a') + "x", "pre-shared key error"},
        {"the editor's own check", "Kva\xE4", 0, 0, "", "SSID must is ASCII !\n"},
    };
    for (const Case& c : cases) {
        Show(&Config());
        RecordedBoxes().clear();
        SimAir_ClearJournal();
        SetText(Config(), 1000, c.ssid);
        Select(Config(), 1006, c.kind);
        Check(Config(), 1011, !c.fromPassphrase);
        Check(Config(), 1008, c.fromPassphrase);
        if (c.fromPassphrase) {
            SetText(Config(), 1009, "Kavlo");
            SetText(Config(), 1009, ""); // the page empties the key box with it
        } else if (c.kind == 1) {
            Select(Config(), 1030, c.length);
            SetText(Config(), 1012, c.key.c_str());
        } else {
            SetText(Config(), 1033, c.key.c_str());
        }
        Click(Config(), 1013);
        ASSERT_EQ(1u, RecordedBoxes().size()) << c.what;
        EXPECT_EQ(c.box, RecordedBoxes()[0].text) << c.what;
        EXPECT_STREQ("KvaBefore", StoredApProfile().szSsid) << c.what;
        EXPECT_FALSE(IsLinkThreadRunning()) << c.what;
        EXPECT_EQ(std::string::npos, linktest::JournalText("").find(c.ssid)) << c.what;
        EXPECT_EQ(&Config(), VisiblePage()) << c.what;
    }
    // The accepted edges pass.
    for (const std::string& key : {std::string(63, '#'), std::string(64, 'f')}) {
        RecordedBoxes().clear();
        SetText(Config(), 1000, "KvaEdge");
        Select(Config(), 1006, 2);
        SetText(Config(), 1033, key.c_str());
        Click(Config(), 1013);
        EXPECT_TRUE(RecordedBoxes().empty()) << key.size();
        EXPECT_STREQ("KvaEdge", StoredApProfile().szSsid) << key.size();
        ASSERT_TRUE(linktest::LinkThreadEnds());
        Show(&Config());
    }
}

TEST_F(ApSkinPages, WithTheShippedSwitchesEveryKindThePageListsStoresThatSecurity)
{
    const std::string shipped = ShippedUiConfig();
    ASSERT_NE(std::string::npos, shipped.find("[UI Config]")) << "X432.ini is not in the program folder";
    Reopen(shipped);
    // The hosted network of Windows 7 runs only WPA2-PSK: the product offers it to the access point.
    const std::vector<std::string> listed = Entries(Config(), 1006);
    EXPECT_EQ((std::vector<std::string>{"Disable", "WEP", "WPA-PSK", "WPA2-PSK"}), listed);
    struct Expected {
        const char* kind;
        bool privacy;
        uint32_t authMode, cipher, akm, pairwise;
    } const expected[] = {
        {"Disable", false, ProfileAuthMode::OpenSystem, ProfileCipher::None, 0, 0},
        {"WEP", true, ProfileAuthMode::OpenSystem, ProfileCipher::Wep, 0, 0},
        {"WPA-PSK", true, ProfileAuthMode::WpaPsk, ProfileCipher::Aes, AkmSuite::WpaPsk, WpaCipherSuite::Aes},
        {"WPA2-PSK", true, ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, AkmSuite::Wpa2Psk, WpaCipherSuite::Aes},
    };
    for (size_t position = 0; position < listed.size(); ++position) {
        const Expected* e = nullptr;
        for (const Expected& candidate : expected)
            if (listed[position] == candidate.kind) e = &candidate;
        ASSERT_NE(nullptr, e) << listed[position];
        SCOPED_TRACE(e->kind);
        Show(&Config());
        RecordedBoxes().clear();
        const std::string ssid = "KvaKind" + std::to_string(position);
        SetText(Config(), 1000, ssid.c_str());
        Select(Config(), 1006, static_cast<int>(position));
        Select(Config(), 1007, 0); // WEP: open authentication
        SetText(Config(), 1012, "abcde");
        Select(Config(), 1036, 1); // WPA: AES
        SetText(Config(), 1033, "softap-pass-1");
        Click(Config(), 1013);
        ASSERT_TRUE(RecordedBoxes().empty()) << BoxTexts()[0];
        const ProfileRecord stored = StoredApProfile();
        EXPECT_EQ(ssid, stored.szSsid);
        EXPECT_EQ(e->privacy, (stored.dwFlags & ProfileFlags::Privacy) != 0);
        EXPECT_EQ(e->authMode, GetProfileFlagField(stored.dwFlags, ProfileFlags::AuthModeMask, 1));
        EXPECT_EQ(e->cipher, GetProfileFlagField(stored.dwFlags, ProfileFlags::CipherMask, 10));
        if (e->akm) { // the key words count for the WPA kinds only
            EXPECT_EQ(e->akm, stored.dwAkmSuite);
            EXPECT_EQ(e->pairwise, stored.dwPairwiseCipher);
        }
        ASSERT_TRUE(linktest::LinkThreadEnds());
        EXPECT_NE(std::string::npos, linktest::JournalText().find(ssid)) << "linked";
        Show(&Config());
        EXPECT_EQ(static_cast<int>(position), Selection(Config(), 1006)) << "shown back as stored";
    }
    Screenshot("ApConfigPageWpa2");
}

TEST_F(ApSkinPages, PageOffersOnlyTheEditorsKindsAndChoosesTheEditorsEntryByItsText)
{
    struct Case {
        const char* what;
        const char* switches;
        std::vector<std::string> listed;
    } const cases[] = {
        {"no access-point WPA2", "", {"Disable", "WEP", "WPA-PSK"}},
        {"WPA2 without WPA-PSK", "AP_Mode_WPA_PSK_ENABLE=0\nAP_WPA2_ENABLE=1\n", {"Disable", "WEP", "WPA2-PSK"}},
        {"both", "AP_WPA2_ENABLE=1\n", {"Disable", "WEP", "WPA-PSK", "WPA2-PSK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reopen(std::string("[UI Config]\n") + c.switches);
        ASSERT_EQ(c.listed, Entries(Config(), 1006));
        // The last kind the page lists, at whatever position it stands.
        const int last = static_cast<int>(c.listed.size()) - 1;
        RecordedBoxes().clear();
        SetText(Config(), 1000, "KvaLast");
        Select(Config(), 1006, last);
        EXPECT_TRUE(Shown(Config(), 1033));
        Select(Config(), 1036, 1);
        SetText(Config(), 1033, "softap-pass-1");
        Click(Config(), 1013);
        ASSERT_TRUE(RecordedBoxes().empty()) << BoxTexts()[0];
        const ProfileRecord stored = StoredApProfile();
        EXPECT_STREQ("KvaLast", stored.szSsid);
        const bool wpa2 = c.listed.back() == "WPA2-PSK";
        EXPECT_EQ(wpa2 ? ProfileAuthMode::Wpa2Psk : ProfileAuthMode::WpaPsk,
                  GetProfileFlagField(stored.dwFlags, ProfileFlags::AuthModeMask, 1));
        EXPECT_EQ(wpa2 ? AkmSuite::Wpa2Psk : AkmSuite::WpaPsk, stored.dwAkmSuite);
        ASSERT_TRUE(linktest::LinkThreadEnds());
        Show(&Config());
        EXPECT_EQ(last, Selection(Config(), 1006)) << "shown back as stored";
        EXPECT_TRUE(Shown(Config(), 1033));
    }
}

TEST_F(ApSkinPages, KeyLengthCutsATypedKeyAndPassphraseKeysFollowTheTransmitKey)
{
    Open();
    Show(&Config());
    Select(Config(), 1006, 1);
    Select(Config(), 1030, 1);
    const std::string fifty(50, 'q');
    SetText(Config(), 1012, fifty.c_str());
    Select(Config(), 1030, 0);
    EXPECT_EQ(fifty.substr(0, 40), Text(Config(), 1012));

    Check(Config(), 1011, false);
    Check(Config(), 1008, true);
    EXPECT_EQ("", Text(Config(), 1012));
    SetText(Config(), 1009, "Kavlo");
    EXPECT_EQ("FD374C31C9", Text(Config(), 1012));
    Select(Config(), 1010, 3);
    EXPECT_EQ("22AB14FB58", Text(Config(), 1012));
    Select(Config(), 1030, 1);
    EXPECT_EQ("AFC2B648926E3E69679E3891A4", Text(Config(), 1012));
    SetText(Config(), 1009, "");
    EXPECT_EQ("", Text(Config(), 1012));
    Select(Config(), 1010, 0);
    EXPECT_EQ("AFC2B648926E3E69679E3891A4", Text(Config(), 1012)) << "the key table stays";
    Screenshot("ApConfigPage");
}

// Every message waiting for the thread handled, each timer's dropped: what happens without polling.
static void HandlePostedMessagesOnly()
{
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message != WM_TIMER) ::DispatchMessageA(&message);
}

TEST_F(ApSkinPages, SaveBeforeTheFirstLoadDoesNothingAndTheLoadFollowsTheEditorsWindow)
{
    Open(false);
    Show(&Config());
    EXPECT_FALSE(Config().m_bLoaded);
    SetText(Config(), 1000, "KvaEarly");
    Click(Config(), 1013);
    EXPECT_TRUE(RecordedBoxes().empty());
    EXPECT_STRNE("KvaEarly", StoredApProfile().szSsid);
    EXPECT_FALSE(IsLinkThreadRunning());
    HandlePostedMessagesOnly();
    EXPECT_FALSE(Config().m_bLoaded) << "no editor window yet";

    // The editor's window tells the page, which loads then: no timer is needed.
    CreateClassicPages();
    HandlePostedMessagesOnly();
    EXPECT_TRUE(Config().m_bLoaded);
    EXPECT_EQ(std::string(StoredApProfile().szSsid), Text(Config(), 1000));
}

TEST_F(ApSkinPages, BridgeChoiceBindsOnlyOnChangeAndItsWordSurvivesTheNextSave)
{
    g_partners = {"Ethernet Adapter", "ab", "ba"};
    Open();
    Show(&Config());
    ASSERT_EQ(3, static_cast<int>(::SendDlgItemMessageA(Config().m_hWnd, 1005, CB_GETCOUNT, 0, 0)));
    EXPECT_FALSE(Checked(Config(), 1004));
    SetText(Config(), 1000, "KvaBridge");
    Click(Config(), 1013);
    EXPECT_TRUE(ToolLog().empty()) << "an unchanged choice neither binds nor unbinds: " << ToolLog();
    EXPECT_EQ(&Status(), VisiblePage());

    Show(&Config());
    Check(Config(), 1004, true);
    Select(Config(), 1005, 2);
    Click(Config(), 1013);
    EXPECT_TRUE(PumpUntil([&] { return ToolLog().find("Spanbind BIND+") != std::string::npos; }, 20000)) << ToolLog();
    EXPECT_NE(std::string::npos, ToolLog().find("+ba+"));
    EXPECT_EQ(BridgeWordForName("ba"), GetBridgeMarker(StoredApProfile()));

    // The first name of the same byte sum wins on load; the word rides through the next save.
    Show(&Config());
    EXPECT_TRUE(Checked(Config(), 1004));
    EXPECT_EQ(1, Selection(Config(), 1005));
    SetText(Config(), 1000, "KvaBridge2");
    Click(Config(), 1013);
    EXPECT_STREQ("KvaBridge2", StoredApProfile().szSsid);
    EXPECT_EQ(BridgeWordForName("ba"), GetBridgeMarker(StoredApProfile()));
}

TEST_F(ApSkinPages, NetworkSharingFollowsTheModeAndNeedsAnotherAdapter)
{
    ApplyApModeNetworkSharing(0);
    ApplyApModeNetworkSharing(1);
    EXPECT_TRUE(ToolLog().empty()) << "no other adapter: no unbind, no bind: " << ToolLog();

    g_partners = {"Ethernet Adapter"};
    ApplyApModeNetworkSharing(0);
    EXPECT_TRUE(PumpUntil([&] { return ToolLog().find("Spanbind UNBINDALL+") != std::string::npos; }, 20000))
        << ToolLog();
    ApplyApModeNetworkSharing(1);
    PumpMessages();
    EXPECT_EQ(std::string::npos, ToolLog().find("Spanbind BIND+")) << "the profile names no bridge";

    ProfileRecord profile = StoredApProfile();
    std::memset(profile.szIdentity, 0, sizeof profile.szIdentity);
    SetBridgeMarker(profile, BridgeWordForName("Ethernet Adapter"));
    StoreApProfile(profile);
    ApplyApModeNetworkSharing(1);
    EXPECT_TRUE(PumpUntil([&] { return ToolLog().find("Spanbind BIND+") != std::string::npos; }, 20000)) << ToolLog();
    EXPECT_NE(std::string::npos, ToolLog().find("+Ethernet Adapter+"));
}

// ---- Status page ----

TEST_F(ApSkinPages, RefreshClicksRefreshAtOnceAndTakeThePlaceOfTheNextTicks)
{
    Open();
    Show(&Status());
    SimAir_ClearJournal();
    for (int i = 0; i < 3; ++i) Click(Status(), 1001);
    EXPECT_EQ(3, CountJournalCalls("ZX_AP_GetStationList(", ""));
    for (int i = 0; i < 3; ++i) Status().SendMessage(WM_TIMER, CKavloPageApLinkInfoDlg::kListTimer, 0);
    EXPECT_EQ(3, CountJournalCalls("ZX_AP_GetStationList(", "")) << "three ticks skipped";
    Status().SendMessage(WM_TIMER, CKavloPageApLinkInfoDlg::kListTimer, 0);
    EXPECT_EQ(4, CountJournalCalls("ZX_AP_GetStationList(", ""));
}

TEST_F(ApSkinPages, NoClientsGiveAnEmptyListAndALongSsidIsCut)
{
    LoadScenario("[Adapter]\nMac = 00:1D:7A:44:10:01\n");
    ProfileRecord profile = StoredApProfile();
    std::strcpy(profile.szSsid, "KvaSoftAPLongName");
    StoreApProfile(profile);
    Open();
    Show(&Status());
    SimAir_AdvanceClock(5000);
    Click(Status(), 1001);
    EXPECT_TRUE(Status().m_AssociatedMacs.empty());
    EXPECT_EQ(0, Status().m_list.GetItemCount());
    EXPECT_EQ("KvaSoftAPLongNam...", Text(Status(), 1015));
}

TEST_F(ApSkinPages, TheStationListShowsNoStationWhileTheRadioIsOffOrTheListCannotBeRead)
{
    Open();
    ASSERT_NO_FATAL_FAILURE(SaveConfig("KvaSoftAP", 0));
    ASSERT_EQ(&Status(), VisiblePage());
    const auto clientsJoined = [this] {
        return PumpUntil(
            [&] {
                SimAir_Settle();
                SimAir_AdvanceClock(500);
                Click(Status(), 1001);
                return Status().m_AssociatedMacs.size() >= 2;
            },
            20000);
    };
    ASSERT_TRUE(clientsJoined()) << linktest::JournalText();
    // No station is associated while the radio is off; a list that cannot be read shows none;
    // never the last reading's stations.
    const struct {
        const char* what;
        const char* off;
        const char* on;
    } cases[] = {{"software radio off", nullptr, nullptr},
                 {"hardware radio off", "radio-off", "radio-on"},
                 {"adapter gone", "unplug", "replug"}};
    for (const auto& c : cases) {
        if (c.off)
            ASSERT_TRUE(SimAir_FireEvent(c.off)) << c.what;
        else
            ZX_SetRadioOff(1);
        Click(Status(), 1001);
        EXPECT_TRUE(Status().m_AssociatedMacs.empty()) << c.what;
        EXPECT_EQ(0, Status().m_list.GetItemCount()) << c.what;
        if (c.on)
            ASSERT_TRUE(SimAir_FireEvent(c.on)) << c.what;
        else
            ZX_SetRadioOff(0);
        if (c.on && std::string(c.on) == "replug") break; // the adapter starts anew with the program
        // With the radio back the program links the access point again, as SAVE does here.
        ASSERT_NO_FATAL_FAILURE(SaveConfig("KvaSoftAP", 0)) << c.what;
        EXPECT_TRUE(clientsJoined()) << c.what << ": the stations are listed again with the radio back";
    }
}

// ---- MAC filter page ----

class ApFilterPage : public ApSkinPages {
protected:
    static void AddClassic(int count)
    {
        for (int i = 0; i < count; ++i) {
            const BYTE mac[6] = {0x00, 0x1B, 0x77, 0x00, 0x00, static_cast<BYTE>(0x10 + i)};
            ASSERT_TRUE(AddMeshFilterEntry(mac));
        }
    }
    std::vector<std::string> ClassicRows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < m_filter->m_MacList.GetItemCount(); ++i)
            rows.push_back(static_cast<const char*>(m_filter->m_MacList.GetItemText(i, 0)));
        return rows;
    }
    static std::string StoredType()
    {
        CRegKey key;
        char text[16];
        std::memset(text, 0xCC, sizeof text);
        ULONG chars = sizeof text;
        if (key.Open(HKEY_LOCAL_MACHINE, GetAdapterSettingsKey(), KEY_READ) != ERROR_SUCCESS ||
            key.QueryStringValue("LOCKED_STA_Type", text, &chars) != ERROR_SUCCESS)
            return "<missing>";
        return text;
    }
    void SetSlot(int slot, const char* text) { SetText(Filter(), CKavloPageApMacFilter::kFirstSlotEdit + slot, text); }
    std::string Slot(int slot) { return Text(Filter(), CKavloPageApMacFilter::kFirstSlotEdit + slot); }
};

TEST_F(ApFilterPage, ShowsTheFirstSixteenClassicEntriesAndSaveKeepsTheOnesBeyond)
{
    AddClassic(18);
    Open();
    m_filter->m_FilterType.SetCurSel(1);
    Show(&Filter());
    const std::vector<std::string> classic = ClassicRows();
    ASSERT_EQ(18u, classic.size());
    for (int i = 0; i < 16; ++i) EXPECT_EQ(classic[static_cast<size_t>(i)], Slot(i)) << i;
    EXPECT_EQ(1, Selection(Filter(), 1000));

    for (int i = 0; i < 16; ++i) SetSlot(i, "");
    SetSlot(2, "0a:1b:2c:3d:4e:5f");
    SetSlot(9, "00:11:22:33:44:55");
    EXPECT_EQ("0A:1B:2C:3D:4E:5F", Slot(2)) << "the edits show upper case";
    Select(Filter(), 1000, 2);
    Click(Filter(), 1017);
    EXPECT_TRUE(RecordedBoxes().empty());
    std::vector<std::string> rows = ClassicRows();
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> expected = {classic[16], classic[17], "0A:1B:2C:3D:4E:5F", "00:11:22:33:44:55"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, rows) << "entries 17 and 18 kept, the two filled slots added";
    EXPECT_EQ("2", StoredType());

    // A load empties the slots the classic list does not fill.
    Click(Filter(), 1018);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ClassicRows()[static_cast<size_t>(i)], Slot(i)) << i;
    EXPECT_EQ("", Slot(4));
    EXPECT_EQ("", Slot(9));
    Screenshot("ApMacFilterPage");
}

TEST_F(ApFilterPage, RejectWithEverySlotEmptyDeletesEveryEntry)
{
    AddClassic(3);
    Open();
    Show(&Filter());
    for (int i = 0; i < 16; ++i) SetSlot(i, "");
    Select(Filter(), 1000, 2);
    Click(Filter(), 1017);
    EXPECT_TRUE(ClassicRows().empty());
    EXPECT_EQ("2", StoredType());
}

TEST_F(ApFilterPage, RefusedSlotsNameTheirNumberAndTakeTheFocus)
{
    AddClassic(1);
    Open();
    Show(&Filter());
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> slots;
        const char* box;
        const char* caption;
        int focused;
    } const cases[] = {
        {"multicast", {{0, "01:00:5E:00:00:01"}}, "MAC Filter No.1: multicast MAC address", "KVA4410", 0},
        {"broadcast", {{10, "FF:FF:FF:FF:FF:FF"}}, "MAC Filter No.11: broadcast MAC address", "KVA4410", 10},
        {"zero", {{3, "00:00:00:00:00:00"}}, "MAC Filter No.4: all-zero MAC address", nullptr, 3},
        {"16 characters", {{4, "00:11:22:33:44:5"}}, "MAC Filter No.5: invalid MAC address", "KVA4410", 4},
        // Set past the edit's limit: the entry's own refusal, no box of the length check before it.
        {"18 characters", {{8, "00:11:22:33:44:550"}}, "MAC Filter No.9: invalid MAC address", "KVA4410", 8},
        {"dash", {{5, "00-11-22-33-44-55"}}, "MAC Filter No.6: invalid MAC address", "KVA4410", 5},
        {"duplicate",
         {{1, "00:11:22:33:44:55"}, {6, "00:11:22:33:44:55"}},
         "MAC Filter No.2 and No.7: duplicated MAC address",
         nullptr,
         1},
    };
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(17, ::SendDlgItemMessageA(Filter().m_hWnd, CKavloPageApMacFilter::kFirstSlotEdit + i, EM_GETLIMITTEXT,
                                            0, 0))
            << i;
    const std::vector<std::string> before = ClassicRows();
    for (const Case& c : cases) {
        for (int i = 0; i < 16; ++i) SetSlot(i, "");
        for (const auto& slot : c.slots) SetSlot(slot.first, slot.second);
        RecordedBoxes().clear();
        Click(Filter(), 1017);
        ASSERT_EQ(1u, RecordedBoxes().size()) << c.what;
        EXPECT_EQ(c.box, RecordedBoxes()[0].text) << c.what;
        if (c.caption) {
            EXPECT_EQ(c.caption, RecordedBoxes()[0].caption) << c.what;
        }
        EXPECT_EQ(::GetDlgItem(Filter().m_hWnd, CKavloPageApMacFilter::kFirstSlotEdit + c.focused), ::GetFocus())
            << c.what;
        DWORD start = 1, end = 0;
        ::SendMessageA(::GetDlgItem(Filter().m_hWnd, CKavloPageApMacFilter::kFirstSlotEdit + c.focused), EM_GETSEL,
                       reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(0u, start) << c.what;
        EXPECT_EQ(Slot(c.focused).size(), static_cast<size_t>(end)) << c.what;
        EXPECT_EQ(before, ClassicRows()) << c.what;
    }
}
