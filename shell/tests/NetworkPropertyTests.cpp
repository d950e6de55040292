// The profile editor as a real window on template 138, on the simulated adapter: what it
// shows for a record, how its security and key controls follow the choices, what its OK
// checks and stores (read back from the registry), the modal form, and when it counts as in
// use for the link thread.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/PellumBinding.h"
#include "base/PropertyView.h"
#include "base/SharedStateReset.h"
#include "base/ShellServices.h"
#include "base/tests/BaseTestSupport.h"
#include "classlib/DialogTemplate.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/TestSupport.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/LanguageTable.h"
#include "station/LinkThread.h"
#include "station/NetworkProperty.h"
#include "station/ProfileEditorClose.h"
#include "station/ProfileStore.h"
#include "station/WLanProfilePage.h"
#include "station/crypto/Pbkdf2.h"
#include "station/tests/LinkTestSupport.h"

namespace {

// A record with nothing set but names, channel 6 and the network type. With all other flags at
// zero the editor shows it as "Open System". The names are copied without a length check, so they
// must fit their fields.
ProfileRecord Blank(const char* name, const char* ssid, bool infrastructure = true)
{
    ProfileRecord r;
    std::memset(&r, 0, sizeof r);
    std::strcpy(r.szProfileName, name);
    std::strcpy(r.szSsid, ssid);
    r.dwFlags = infrastructure ? ProfileFlags::Infrastructure : 0;
    r.wChannel = 6;
    return r;
}

void SetField(ProfileRecord& r, uint32_t mask, int shift, uint32_t value)
{
    r.dwFlags = SetProfileFlagField(r.dwFlags, mask, shift, value);
}

// Describes the same security twice, as the record does: in the bit fields of the flags and in the
// separate cipher and key-management words. There is no key text, so the editor asks for the
// passphrase and its confirmation.
ProfileRecord Wpa2Psk(const char* name, const char* ssid)
{
    ProfileRecord r = Blank(name, ssid);
    r.dwFlags |= ProfileFlags::Privacy;
    SetField(r, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift, ProfileAuthMode::Wpa2Psk);
    SetField(r, ProfileFlags::CipherMask, ProfileFlags::CipherShift, ProfileCipher::Aes);
    r.dwPairwiseCipher = r.dwGroupCipher = WpaCipherSuite::Aes;
    r.dwAkmSuite = AkmSuite::Wpa2Psk;
    return r;
}

// Reads the list back from the registry, not from the page, so the tests judge what was really
// stored. Reading before the writer thread is done could return the old list.
std::vector<ProfileRecord> StoredList()
{
    // The profile page stores the list on its writer thread.
    EXPECT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
    // Room is made for the largest list, then cut to the number of records that were loaded.
    std::vector<ProfileRecord> records(kMaxProfiles);
    records.resize(static_cast<size_t>(LoadProfileList(records.data(), kMaxProfiles)));
    return records;
}

// The editor's window and the fixture's drivers of its controls.
class EditorDriver {
public:
    explicit EditorDriver(CNetworkProperty& editor) : m_editor(editor) {}

    HWND Item(int id) const { return ::GetDlgItem(m_editor.m_hWnd, id); }
    std::string Text(int id) const
    {
        char text[300] = {};
        ::GetWindowTextA(Item(id), text, sizeof text);
        return text;
    }
    void SetText(int id, const char* text) const { ::SetWindowTextA(Item(id), text); }
    bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)) != FALSE; }
    bool Shown(int id) const { return HasVisibleStyle(Item(id)); }
    bool Checked(int id) const { return ::SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    int Position(int id) const { return static_cast<int>(::SendMessageA(Item(id), CB_GETCURSEL, 0, 0)); }
    std::vector<std::string> Entries(int id) const
    {
        std::vector<std::string> entries;
        const int count = static_cast<int>(::SendMessageA(Item(id), CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[256] = {};
            ::SendMessageA(Item(id), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            entries.push_back(text);
        }
        return entries;
    }
    std::string Selected(int id) const
    {
        const int position = Position(id);
        return position < 0 ? "<none>" : Entries(id)[static_cast<size_t>(position)];
    }
    // The user picks an entry: the selection, then the notification.
    void Choose(int id, int position) const
    {
        ::SendMessageA(Item(id), CB_SETCURSEL, static_cast<WPARAM>(position), 0);
        // CB_SETCURSEL does not notify the parent. Without this message the list would show the
        // new entry while the editor still worked with the old one.
        m_editor.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(id)));
    }
    void Choose(int id, const char* text) const
    {
        // Looks for the whole text from the first entry on, without regard to case. A missing text
        // fails here; the assertion leaves only this helper, and the test goes on with the old
        // selection.
        const LRESULT position =
            ::SendMessageA(Item(id), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
        ASSERT_GE(position, 0) << text;
        Choose(id, static_cast<int>(position));
    }
    void SetCheck(int id, bool checked) const
    {
        ::SendMessageA(Item(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
        // BM_SETCHECK changes the box but sends no click, so the editor is told by hand.
        m_editor.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
    }
    void SetPassphrases(const char* text, const char* confirm) const
    {
        // A user who enters the key edit opens the confirmation by the focus notification. This
        // helper sends none and so enables the confirmation itself.
        SetText(IDC_NETPROP_WPA_KEY, text);
        ::EnableWindow(Item(IDC_NETPROP_WPA_CONFIRM), TRUE);
        SetText(IDC_NETPROP_WPA_CONFIRM, confirm);
    }
    void Ok() const { m_editor.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

private:
    CNetworkProperty& m_editor;
};

void EnterEditorState()
{
    // The reset must come first, as the values below are the editor tests' own differences from
    // the start state.
    ResetSharedStateToStart();
    g_nOSVersion = kOsWin7X64;
    g_nChipType = 5;
    g_nOpMode = kOpModeStation;
    g_bEnableAsterisked = 1;
    std::strcpy(g_szDriverPath, "ZXK_0012");
    ForgetPellumExports();
    RecordedBoxes().clear();
}

// What every editor test starts from: the simulated adapter of the default scenario, the
// editor's shared state, message boxes recorded and answered OK, a private install folder.
class EditorEnvironmentTest : public ::testing::Test {
protected:
    // Prepares everything the editor reads when it is created: INI files, the simulated adapter
    // with its channels, the shared state and the message-box hook. A derived fixture must
    // therefore call this before it makes the editor.
    void SetUp() override
    {
        EnsureCommonControls();
        m_ini.WriteUiConfig("[UI Config]\n");
        m_ini.WriteStrings("");
        ASSERT_TRUE(SimAir_LoadScenario(nullptr)); // channels 1-13
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        EnterEditorState();
        // Set after EnterEditorState(), whose reset of the shared state could otherwise undo it.
        bProtocolDriverInitialized = 1;
        RecordedBoxAnswer() = IDOK;
        // Boxes are recorded and answered at once, since a real one would wait for a user. The
        // former hook is kept for TearDown().
        m_previousBoxHook = KvaSetMessageBoxHook(RecordMessageBox);
    }
    void TearDown() override
    {
        KvaSetMessageBoxHook(m_previousBoxHook);
        ResetSharedStateToStart();
        CRegKey folder;
        if (folder.Open(HKEY_LOCAL_MACHINE, m_registry.Subkey(), KEY_ALL_ACCESS) == ERROR_SUCCESS)
            folder.RecurseDeleteKey("");
        PumpMessages();
    }

    PrivateInstallFolder m_registry;
    TestIniFiles m_ini;
    KvaMessageBoxHook m_previousBoxHook = nullptr;
};

// The editor as a child page of a plain host window, with a profile page beside it to take what OK
// stores. A test loads a record, works the controls through UI(), presses OK and reads
// StoredList(); a refused OK shows itself in the recorded boxes.
class NetworkPropertyTest : public EditorEnvironmentTest {
protected:
    void SetUp() override
    {
        // Read before the base's SetUp(), which sets a Windows version of its own.
        m_savedOs = g_nOSVersion;
        EditorEnvironmentTest::SetUp();
        // A failed assertion leaves only the function it stands in, so the base's failure has to
        // be asked for here before the window is built.
        if (HasFatalFailure()) return;
        m_profilePage = std::make_unique<CWLanProfilePage>();
        m_host = std::make_unique<HostWindow>(900, 620);
        m_editor = std::make_unique<CNetworkProperty>();
        ASSERT_TRUE(m_editor->CreatePage(m_host.get()));
        m_editor->ShowWindow(SW_SHOW);
        m_driver = std::make_unique<EditorDriver>(*m_editor);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of creation: the driver refers to the editor, and the
        // editor's window is a child of the host. The null checks cover a SetUp() that stopped
        // early.
        m_driver.reset();
        if (m_editor && m_editor->m_hWnd) m_editor->DestroyWindow();
        m_editor.reset();
        if (m_host && m_host->m_hWnd) m_host->DestroyWindow();
        m_host.reset();
        m_profilePage.reset();
        EditorEnvironmentTest::TearDown();
        // Comes last, as the base's teardown resets the shared state once more.
        g_nOSVersion = m_savedOs;
    }

    // Loads with the last two switches on, the usual case. A test that wants the SSID edit closed
    // calls LoadProfile() itself with FALSE.
    void Load(const ProfileRecord& record, BOOL apMode = FALSE) { m_editor->LoadProfile(&record, apMode, TRUE, TRUE); }
    const EditorDriver& UI() const { return *m_driver; }
    static std::string LastBox() { return RecordedBoxes().empty() ? "<no box>" : RecordedBoxes().back().text; }

    std::unique_ptr<CWLanProfilePage> m_profilePage;
    std::unique_ptr<HostWindow> m_host;
    std::unique_ptr<CNetworkProperty> m_editor;
    std::unique_ptr<EditorDriver> m_driver;
    int m_savedOs = 0;
};

} // namespace

TEST_F(NetworkPropertyTest, ChannelListShowsFrequenciesAndUnknownChannelsSelectTheFirst)
{
    // The unit's built-in text (the language file of the program folder writes it otherwise).
    const CString savedUnit = g_LangTable.IDS_VAL_MHZ;
    g_LangTable.IDS_VAL_MHZ = "MHZ";
    // The channel texts are made when the page is created, so the page is built again with the
    // wanted unit in place. The old unit can go back as soon as that is done.
    m_editor->DestroyWindow();
    ASSERT_TRUE(m_editor->CreatePage(m_host.get()));
    g_LangTable.IDS_VAL_MHZ = savedUnit;
    const std::vector<std::string> channels = UI().Entries(IDC_NETPROP_CHANNEL);
    ASSERT_EQ(13u, channels.size());
    // Channels start at 1 and positions at 0, so channel 6 stands at 5. Its frequency is 2407 + 5
    // x 6 = 2437, and channel 11 gives 2407 + 55 = 2462.
    EXPECT_EQ("6  (2437MHZ)", channels[5]);
    EXPECT_EQ("11 (2462MHZ)", channels[10]);

    ProfileRecord record = Blank("Home", "KvaHome");
    record.wChannel = 11;
    Load(record);
    EXPECT_EQ(10, UI().Position(IDC_NETPROP_CHANNEL));
    record.wChannel = kProfileChannelAuto;
    Load(record);
    // The automatic channel has no entry of its own, so the first is selected. The channel loaded
    // before was at position 10, which shows that the position was really set.
    EXPECT_EQ(0, UI().Position(IDC_NETPROP_CHANNEL));
    EXPECT_FALSE(UI().Shown(IDC_NETPROP_AUTO_CHANNEL)) << "the AUTO box belongs to the soft AP";
}

TEST_F(NetworkPropertyTest, LoadedRecordIsShownAndNameAndSsidOpenAgainAfterAnAdHocRecord)
{
    // The ad hoc record comes first on purpose: it closes the name edit, and the infrastructure
    // record after it must open it again.
    ProfileRecord peer = Blank("Peer", "KvaPeer", false);
    Load(peer);
    EXPECT_EQ("Peer", UI().Text(IDC_NETPROP_NAME));
    EXPECT_TRUE(UI().Checked(IDC_NETPROP_ADHOC));
    EXPECT_FALSE(UI().Enabled(IDC_NETPROP_NAME)) << "an ad hoc record keeps its name";
    // An ad hoc record has a shorter list of its own; the next load has to bring back the full one
    // with "Open System" selected.
    EXPECT_EQ((std::vector<std::string>{"Open System", "WPA2-Personal"}), UI().Entries(IDC_NETPROP_AUTH));

    Load(Blank("Office", "KvaOffice"));
    EXPECT_EQ("Office", UI().Text(IDC_NETPROP_NAME));
    EXPECT_EQ("KvaOffice", UI().Text(IDC_NETPROP_SSID));
    EXPECT_FALSE(UI().Checked(IDC_NETPROP_ADHOC));
    EXPECT_TRUE(UI().Enabled(IDC_NETPROP_NAME));
    EXPECT_TRUE(UI().Enabled(IDC_NETPROP_SSID));
    EXPECT_TRUE(UI().Enabled(IDC_NETPROP_ADHOC));
    EXPECT_EQ("Open System", UI().Selected(IDC_NETPROP_AUTH));

    m_editor->LoadProfile(&peer, FALSE, FALSE, FALSE);
    EXPECT_FALSE(UI().Enabled(IDC_NETPROP_SSID)) << "SSID editing off with an SSID";
}

// The length decides how the text is read: 64 characters are the key itself in hexadecimal, 8 to
// 63 are a passphrase from which the key is derived with the SSID. The rows take the longest
// passphrase, a 64-character text with one wrong digit, one of seven characters and a confirmation
// that differs in case only.
TEST_F(NetworkPropertyTest, Wpa2PersonalKeyIsCheckedAndTurnedIntoThePmk)
{
    const std::string hex64 = "00112233445566778899aabbccddeeffFFEEDDCCBBAA99887766554433221100";
    std::string hex64WithG = hex64;
    hex64WithG[7] = 'g';
    const std::string ascii63(63, 'q');
    struct Case {
        std::string text, confirm, box;
    } const cases[] = {
        {hex64, hex64, ""},
        {ascii63, ascii63, ""},
        {hex64WithG, hex64WithG,
         "WPA(2)-PSK passphrase invalid: \nPassphrase must be 64 Hexadecimal or 8 to 63 ASCII characters! \n"},
        {"seven77", "seven77", "You must set key with 8 characters at least!"},
        {"Passphrase1", "passphrase1", "Confirm network key does not match !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordedBoxes().clear();
        // Each case starts with an empty stored list and a new profile page, so a record of the
        // case before cannot be taken for this one's.
        WriteProfile(nullptr, 0);
        m_profilePage = std::make_unique<CWLanProfilePage>();
        Load(Wpa2Psk("Home", "KvaHome"));
        ASSERT_EQ("WPA2-PSK", UI().Selected(IDC_NETPROP_AUTH));
        ASSERT_TRUE(UI().Shown(IDC_NETPROP_WPA_KEY));
        UI().SetPassphrases(c.text.c_str(), c.confirm.c_str());
        UI().Ok();
        const std::vector<ProfileRecord> stored = StoredList();
        // A refusal has to show its box and leave the list empty. The remaining checks need a
        // stored record, so the case ends here.
        if (!c.box.empty()) {
            EXPECT_EQ(c.box, LastBox());
            EXPECT_EQ("Wireless configuration", RecordedBoxes().back().caption);
            EXPECT_TRUE(stored.empty()) << "nothing is stored after a refusal";
            continue;
        }
        EXPECT_TRUE(RecordedBoxes().empty()) << LastBox();
        ASSERT_EQ(1u, stored.size());
        const ProfileRecord& r = stored[0];
        // The text is stored as typed beside the derived key, so the editor can show it again
        // later.
        EXPECT_EQ(c.text, r.szKeyText);
        EXPECT_EQ(c.text.size(), r.dwKeyTextLength);
        // Larger than the 32 bytes of the key; only those 32 are compared below.
        BYTE expected[40];
        // Each byte is made of two digits, so byte 1 comes from the characters at 2 and 3: "11"
        // gives 0x11.
        if (c.text.size() == 64) {
            for (int i = 0; i < 32; ++i)
                expected[i] = static_cast<BYTE>(std::stoul(c.text.substr(2 * static_cast<size_t>(i), 2), nullptr, 16));
        } else {
            // The SSID is part of the derivation, so it must be the one loaded above; 7 is the
            // length of "KvaHome".
            WpaPassphraseToPsk(c.text.c_str(), static_cast<int>(c.text.size()), "KvaHome", 7, expected);
        }
        EXPECT_EQ(0, std::memcmp(expected, r.pmk, 32));
        EXPECT_EQ(AkmSuite::Wpa2Psk, r.dwAkmSuite);
        EXPECT_EQ(WpaCipherSuite::Aes, r.dwPairwiseCipher);
        EXPECT_EQ(ProfileAuthMode::Wpa2Psk, GetProfileFlagField(r.dwFlags, ProfileFlags::AuthModeMask, 1));
        EXPECT_EQ(ProfileCipher::Aes, GetProfileFlagField(r.dwFlags, ProfileFlags::CipherMask, 10));
        EXPECT_TRUE(r.dwFlags & ProfileFlags::Privacy);
    }
}

// OK has several checks, and each can fail after controls have already been read. Each row fails
// at another one, with name and SSID changed too, and the record in the editor must not keep any
// part of the refused input.
TEST_F(NetworkPropertyTest, ARefusedOkLeavesTheRecordBeingEditedAsItWas)
{
    std::string hex64WithG(64, 'a');
    hex64WithG[7] = 'g';
    struct Case {
        const char* name;
        bool wep; // a shared-key record with differing WEP keys; else WPA2-PSK with the passphrase
        const char* ssid;
        std::string passphrase;
    } const cases[] = {
        {"an SSID of other than ASCII characters", false, "Kva\xE9t\xE9", "password1"},
        {"differing WEP keys", true, "KvaOther", ""},
        {"a passphrase too short", false, "KvaOther", "seven77"},
        {"64 characters that are not all hexadecimal digits", false, "KvaOther", hex64WithG},
    };
    for (const Case& c : cases) {
        RecordedBoxes().clear();
        Load(c.wep ? Blank("Home", "KvaHome") : Wpa2Psk("Home", "KvaHome"));
        UI().SetText(IDC_NETPROP_NAME, "Renamed");
        UI().SetText(IDC_NETPROP_SSID, c.ssid);
        if (c.wep) {
            UI().Choose(IDC_NETPROP_AUTH, "Shared Key");
            UI().SetText(IDC_NETPROP_HEX_KEY, "0123456789");
            UI().SetText(IDC_NETPROP_HEX_CONFIRM, "0123456788");
        } else {
            UI().SetPassphrases(c.passphrase.c_str(), c.passphrase.c_str());
        }
        // Taken after the typing and right before OK, so the comparison shows only what OK itself
        // would have written.
        const ProfileRecord before = m_editor->m_Profile;
        UI().Ok();
        EXPECT_FALSE(RecordedBoxes().empty()) << c.name << ": refused with a box";
        // Callers that run OK themselves see from this flag whether anything was stored.
        EXPECT_FALSE(m_editor->m_bLastOkStored) << c.name;
        EXPECT_EQ(0, std::memcmp(&before, &m_editor->m_Profile, sizeof before)) << c.name;
        EXPECT_TRUE(StoredList().empty()) << c.name;
    }
}

// An empty name or SSID is filled from the other where that is possible. An ad hoc record takes
// its name from the SSID, an infrastructure record its SSID from the name, cut to 32 characters: a
// name of 33 N gives an SSID of 32. An infrastructure record without a name is refused.
TEST_F(NetworkPropertyTest, NameAndSsidRulesOfTheSave)
{
    const std::string name33(33, 'N');
    struct Case {
        const char* label;
        bool adHoc;
        std::string name, ssid;
        std::string savedName, savedSsid, box, caption;
    } const cases[] = {
        {"ad hoc without a name", true, "", "KvaPeer", "KvaPeer", "KvaPeer", "", ""},
        {"infrastructure without an SSID", false, "Office", "", "Office", "Office", "", ""},
        {"long name, no SSID", false, name33, "", name33, name33.substr(0, 32), "", ""},
        {"no name", false, "", "KvaHome", "", "", "Profile name can not be empty !", "Wireless configuration"},
        {"non-ASCII SSID", false, "Home", "Kva\x80", "", "", "SSID must is ASCII !\n", "Input SSID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RecordedBoxes().clear();
        WriteProfile(nullptr, 0);
        m_profilePage = std::make_unique<CWLanProfilePage>();
        // The record is loaded with other texts first, so the values stored can only come from the
        // edits filled below.
        Load(Blank("x", "y", !c.adHoc));
        UI().SetText(IDC_NETPROP_NAME, c.name.c_str());
        UI().SetText(IDC_NETPROP_SSID, c.ssid.c_str());
        UI().Ok();
        const std::vector<ProfileRecord> stored = StoredList();
        if (!c.box.empty()) {
            EXPECT_EQ(c.box, LastBox());
            // The SSID refusal has a caption of its own, so the caption is compared per case.
            EXPECT_EQ(c.caption, RecordedBoxes().back().caption);
            EXPECT_TRUE(stored.empty());
            continue;
        }
        EXPECT_TRUE(RecordedBoxes().empty()) << LastBox();
        ASSERT_EQ(1u, stored.size());
        EXPECT_EQ(c.savedName, stored[0].szProfileName);
        EXPECT_EQ(c.savedSsid, stored[0].szSsid);
        EXPECT_EQ(!c.adHoc, (stored[0].dwFlags & ProfileFlags::Infrastructure) != 0);
    }
}

TEST_F(NetworkPropertyTest, SharedKeyWithoutAKeyIsRefused)
{
    Load(Blank("Shared", "KvaShared"));
    UI().Choose(IDC_NETPROP_AUTH, "Shared Key");
    // Shared Key leaves WEP as the only encryption, which is why a key is required at all.
    EXPECT_EQ((std::vector<std::string>{"WEP"}), UI().Entries(IDC_NETPROP_ENCRYPTION));
    UI().Ok();
    EXPECT_EQ("Please enter the WEP key.", LastBox());
    EXPECT_TRUE(StoredList().empty());
}

// Keys are typed as hexadecimal text and stored as bytes, each in the slot of its index. Two keys
// of different length in slots 0 and 2 show that the lengths are kept per slot and that the slot
// between them stays empty.
TEST_F(NetworkPropertyTest, WepKeysAreSavedAsBytesOfTheirIndex)
{
    Load(Blank("Wep", "KvaWep"));
    UI().Choose(IDC_NETPROP_AUTH, "Shared Key");
    UI().SetText(IDC_NETPROP_HEX_KEY, "0a1B2c3D4e");
    UI().SetText(IDC_NETPROP_HEX_CONFIRM, "0a1B2c3D4e");
    // Changing the index first checks and keeps the key now shown. It must be complete and
    // confirmed by then, or the change would be refused.
    UI().Choose(IDC_NETPROP_KEY_INDEX, 2); // the typed key goes into key 1, key 3 is shown
    EXPECT_TRUE(RecordedBoxes().empty()) << LastBox();
    const std::string key13 = "00112233445566778899AABBCC";
    UI().SetText(IDC_NETPROP_HEX_KEY, key13.c_str());
    UI().SetText(IDC_NETPROP_HEX_CONFIRM, key13.c_str());
    UI().Ok();
    const std::vector<ProfileRecord> stored = StoredList();
    ASSERT_EQ(1u, stored.size()) << LastBox();
    const ProfileRecord& r = stored[0];
    // The index is stored from zero, so the third key is 2.
    EXPECT_EQ(2, r.wKeyIndex);
    // Two digits make a byte: 10 digits give 5 bytes, and the 26 digits of the other key give 13.
    EXPECT_EQ(5, r.wWepKeyLength[0]);
    EXPECT_EQ(0, r.wWepKeyLength[1]);
    EXPECT_EQ(13, r.wWepKeyLength[2]);
    const BYTE key1[5] = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
    EXPECT_EQ(0, std::memcmp(key1, r.wepKey[0], 5));
    EXPECT_EQ(0x00, r.wepKey[2][0]);
    // The last of the 13 bytes, from the digits "CC", shows that the long key was not cut to the
    // short length.
    EXPECT_EQ(0xCC, r.wepKey[2][12]);
    EXPECT_EQ(ProfileAuthMode::SharedKey, GetProfileFlagField(r.dwFlags, ProfileFlags::AuthModeMask, 1));
    EXPECT_EQ(ProfileCipher::Wep, GetProfileFlagField(r.dwFlags, ProfileFlags::CipherMask, 10));

    // Shown again as hexadecimal text.
    Load(r);
    EXPECT_EQ(2, UI().Position(IDC_NETPROP_KEY_INDEX));
    EXPECT_EQ(key13, UI().Text(IDC_NETPROP_HEX_KEY));
}

TEST_F(NetworkPropertyTest, SavingAnExistingNameReplacesItAtTheEndOfTheStoredList)
{
    const ProfileRecord list[3] = {Blank("A", "KvaA"), Blank("B", "KvaB"), Blank("C", "KvaC")};
    ASSERT_TRUE(WriteProfile(list, 3));
    // The middle record is edited so that both effects can be seen: the old entry goes, and the
    // new one stands behind C. The list A, B, C becomes A, C, B.
    Load(list[1]);
    UI().SetText(IDC_NETPROP_SSID, "KvaB2");
    UI().Ok();
    const std::vector<ProfileRecord> stored = StoredList();
    ASSERT_EQ(3u, stored.size());
    EXPECT_STREQ("A", stored[0].szProfileName);
    EXPECT_STREQ("C", stored[1].szProfileName);
    EXPECT_STREQ("B", stored[2].szProfileName);
    EXPECT_STREQ("KvaB2", stored[2].szSsid);
}

TEST_F(NetworkPropertyTest, SurveyRecordIsPreselectedFromItsSuites)
{
    ProfileRecord survey = Blank("Scan", "KvaScan");
    // A scanned record carries a mark in place of a key index. The editor must replace it with 0;
    // otherwise the mark would be used as the number of a key.
    survey.wKeyIndex = kProfileKeyIndexFromSurvey;
    survey.dwAkmSuite = AkmSuite::Wpa2Psk;
    survey.dwSurveyCipherSuites = SurveyCipherSuite::Wpa2Aes;
    Load(survey);
    EXPECT_EQ(3, UI().Position(IDC_NETPROP_AUTH));
    EXPECT_EQ("AES", UI().Selected(IDC_NETPROP_ENCRYPTION));
    EXPECT_EQ(0, m_editor->m_nKeyIndex);
    EXPECT_EQ(0, m_editor->m_Profile.wKeyIndex);
}

// The third row is the one with a choice: both ciphers are offered and both are named in the
// pairwise word, and TKIP is taken for WPA. The chosen single cipher then has to agree in the
// control, in the editor's record and in what is stored.
TEST_F(NetworkPropertyTest, ScannedPersonalNetworkTakesItsCipherFromTheScannedSuites)
{
    // The pairwise word of a scanned record need not name the cipher (0 here): the suites the
    // scan found decide, WPA preferring TKIP and WPA2 preferring AES.
    struct Case {
        const char* what;
        uint32_t akm, suites, pairwise;
        const char *auth, *encryption;
        uint32_t chosenPairwise, storedCipher;
    } const cases[] = {
        {"WPA-PSK AES", AkmSuite::WpaPsk, SurveyCipherSuite::WpaAes, 0, "WPA-PSK", "AES", WpaCipherSuite::Aes,
         ProfileCipher::Aes},
        {"WPA-PSK TKIP", AkmSuite::WpaPsk, SurveyCipherSuite::WpaTkip, 0, "WPA-PSK", "TKIP", WpaCipherSuite::Tkip,
         ProfileCipher::Tkip},
        {"WPA-PSK TKIP and AES", AkmSuite::WpaPsk, SurveyCipherSuite::WpaTkip | SurveyCipherSuite::WpaAes,
         WpaCipherSuite::Tkip | WpaCipherSuite::Aes, "WPA-PSK", "TKIP", WpaCipherSuite::Tkip, ProfileCipher::Tkip},
        {"WPA2-PSK AES", AkmSuite::Wpa2Psk, SurveyCipherSuite::Wpa2Aes, 0, "WPA2-PSK", "AES", WpaCipherSuite::Aes,
         ProfileCipher::Aes},
        {"WPA2-PSK TKIP", AkmSuite::Wpa2Psk, SurveyCipherSuite::Wpa2Tkip, 0, "WPA2-PSK", "TKIP", WpaCipherSuite::Tkip,
         ProfileCipher::Tkip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row's label is also the profile name, so each case stores a record of its own and
        // does not replace the one before.
        ProfileRecord survey = Blank(c.what, "KvaScan");
        survey.dwFlags |= ProfileFlags::Privacy;
        survey.dwWpaInfo = kWpaInfoUsed;
        survey.wKeyIndex = kProfileKeyIndexFromSurvey;
        survey.dwAkmSuite = c.akm;
        survey.dwSurveyCipherSuites = c.suites;
        survey.dwPairwiseCipher = c.pairwise;
        Load(survey);
        EXPECT_EQ(c.auth, UI().Selected(IDC_NETPROP_AUTH));
        EXPECT_EQ(c.encryption, UI().Selected(IDC_NETPROP_ENCRYPTION));
        EXPECT_EQ(c.chosenPairwise, m_editor->m_Profile.dwPairwiseCipher);
        EXPECT_EQ(0, m_editor->m_Profile.wKeyIndex) << "the scan mark is gone once the cipher is chosen";

        UI().SetPassphrases("scanned-pass", "scanned-pass");
        UI().Ok();
        ASSERT_TRUE(RecordedBoxes().empty()) << RecordedBoxes().back().text;
        const std::vector<ProfileRecord> stored = StoredList();
        ASSERT_FALSE(stored.empty());
        // The list grows by one with each case, and a saved record goes to its end, so the last
        // one is this case's.
        const ProfileRecord& saved = stored.back();
        EXPECT_STREQ(c.what, saved.szProfileName);
        EXPECT_EQ(c.chosenPairwise, saved.dwPairwiseCipher);
        EXPECT_EQ(c.akm, saved.dwAkmSuite);
        EXPECT_EQ(c.storedCipher, GetProfileFlagField(saved.dwFlags, ProfileFlags::CipherMask, 10));
        EXPECT_EQ(0, saved.wKeyIndex);
    }
}

TEST_F(NetworkPropertyTest, StoredKeyIndexOutOfRangeShowsTheFirstKey)
{
    ProfileRecord record = Blank("Odd", "KvaOdd");
    record.dwFlags |= ProfileFlags::Privacy;
    // A record holds four keys, so 9 names none of them. The editor must fall back to the first
    // instead of reading outside the key table.
    record.wKeyIndex = 9;
    record.wWepKeyLength[0] = 5;
    std::memcpy(record.wepKey[0], "\x01\x02\x03\x04\x05", 5);
    Load(record);
    EXPECT_EQ(0, m_editor->m_nKeyIndex);
    EXPECT_EQ(0, UI().Position(IDC_NETPROP_KEY_INDEX));
    EXPECT_EQ("0102030405", UI().Text(IDC_NETPROP_HEX_KEY));
}

// Choosing this entry turns on the 802.1X bit and its WEP mode in the record at once, before any
// OK, and opens the EAP controls that belong to it.
TEST_F(NetworkPropertyTest, Wep8021xOffersOnlyWepAndActivatesTheGroup)
{
    Load(Blank("Corp", "KvaCorp"));
    UI().Choose(IDC_NETPROP_AUTH, "WEP 802.1x");
    EXPECT_EQ((std::vector<std::string>{"WEP"}), UI().Entries(IDC_NETPROP_ENCRYPTION));
    EXPECT_TRUE(m_editor->m_Profile.dwFlags & ProfileFlags::Ieee8021x);
    EXPECT_EQ(ProfileIeee8021xMode::Wep,
              GetProfileFlagField(m_editor->m_Profile.dwFlags, ProfileFlags::Ieee8021xModeMask, 5));
    EXPECT_TRUE(UI().Enabled(IDC_NETPROP_EAP));
    EXPECT_TRUE(UI().Enabled(IDC_NETPROP_IDENTITY));
}

TEST_F(NetworkPropertyTest, AdHocBoxOverSharedKeyGivesWpa2PersonalAndKeepsTheEncryptionEntries)
{
    Load(Blank("Shared", "KvaShared"));
    UI().Choose(IDC_NETPROP_AUTH, "Shared Key");
    UI().SetCheck(IDC_NETPROP_ADHOC, true);
    EXPECT_EQ("WPA2-Personal", UI().Selected(IDC_NETPROP_AUTH));
    EXPECT_EQ(0, UI().Position(IDC_NETPROP_ENCRYPTION));
    EXPECT_EQ((std::vector<std::string>{"WEP"}), UI().Entries(IDC_NETPROP_ENCRYPTION));
    // The box clears the network-type bit in the editor's record right away, without waiting for
    // OK.
    EXPECT_FALSE(m_editor->m_Profile.dwFlags & ProfileFlags::Infrastructure);
    EXPECT_FALSE(UI().Shown(IDC_NETPROP_NAME));
}

TEST_F(NetworkPropertyTest, AsciiKeyIsShownInHexadecimalInBothKeyEdits)
{
    Load(Blank("Ascii", "KvaAscii"));
    UI().Choose(IDC_NETPROP_AUTH, "Shared Key");
    UI().SetCheck(IDC_NETPROP_ASCII, true);
    // In ASCII mode the typing moves to the text edit, and the hexadecimal edit only shows the
    // result.
    EXPECT_TRUE(UI().Enabled(IDC_NETPROP_KEY_TEXT));
    EXPECT_FALSE(UI().Enabled(IDC_NETPROP_HEX_KEY));
    // Unlike the lists and boxes, an edit tells its parent by itself when its text is set, so no
    // message is sent by hand here.
    UI().SetText(IDC_NETPROP_KEY_TEXT, "abcde");
    // Each character becomes the two digits of its code: "a" is 0x61 and "e" is 0x65. The
    // confirmation is filled as well, so the key needs no second typing.
    EXPECT_EQ("6162636465", UI().Text(IDC_NETPROP_HEX_KEY));
    EXPECT_EQ("6162636465", UI().Text(IDC_NETPROP_HEX_CONFIRM));
}

TEST_F(NetworkPropertyTest, PassphraseDerivesTheFourWepKeys)
{
    Load(Blank("Pass", "KvaPass"));
    UI().Choose(IDC_NETPROP_AUTH, "Shared Key");
    UI().SetCheck(IDC_NETPROP_PASSPHRASE, true);
    EXPECT_TRUE(UI().Shown(IDC_NETPROP_KEY_LENGTH));
    UI().SetText(IDC_NETPROP_KEY_TEXT, "kva");
    // The driver library works out the expected keys itself, so the test does not repeat the
    // derivation. The four keys stand 16 bytes apart in its buffer.
    BYTE keys[64] = {};
    ZX_Passphrase64("kva", keys);
    // Ten digits and the terminator.
    char expected[11];
    std::snprintf(expected, sizeof expected, "%02X%02X%02X%02X%02X", keys[0], keys[1], keys[2], keys[3], keys[4]);
    EXPECT_EQ(expected, UI().Text(IDC_NETPROP_HEX_KEY));
    // The fourth key starts at 3 x 16 = 48, and only the first five bytes of its slot are used for
    // the short length.
    std::snprintf(expected, sizeof expected, "%02X%02X%02X%02X%02X", keys[48], keys[49], keys[50], keys[51], keys[52]);
    EXPECT_STREQ(expected, m_editor->m_szKeyTable[3]);
    UI().Choose(IDC_NETPROP_KEY_LENGTH, 1);
    // The long length shows 26 digits, which are 13 bytes. Here all four entries of the key table
    // hold the same key, unlike the short length, where each has its own.
    EXPECT_EQ(26u, UI().Text(IDC_NETPROP_HEX_KEY).size());
    EXPECT_STREQ(m_editor->m_szKeyTable[0], m_editor->m_szKeyTable[3]);
}

TEST_F(NetworkPropertyTest, MismatchedWepKeyIsRefusedAndTheIndexGoesBack)
{
    Load(Blank("Wep", "KvaWep"));
    UI().Choose(IDC_NETPROP_AUTH, "Shared Key");
    UI().SetText(IDC_NETPROP_HEX_KEY, "0123456789");
    // Nine digits are neither 10 nor 26, so the change of index is refused by the length check.
    UI().SetText(IDC_NETPROP_HEX_CONFIRM, "012345678");
    UI().Choose(IDC_NETPROP_KEY_INDEX, 1);
    EXPECT_EQ("The network password needs to be 40bits or 104bits depending on your network configuration. \n"
              "This can be entered as 10 or 26 hexadecimal characters. \n",
              LastBox());
    EXPECT_EQ("Wireless configuration", RecordedBoxes().back().caption);
    // The list itself had already moved to the second entry. It is set back so that the control
    // and the editor's index name the same key again.
    EXPECT_EQ(0, UI().Position(IDC_NETPROP_KEY_INDEX));
    EXPECT_EQ(0, m_editor->m_nKeyIndex);
    EXPECT_EQ(0, m_editor->m_bKeyValid);
}

// Three refusals are told apart by their text. Characters that are no hexadecimal digits are
// reported even when both edits agree, and keys that differ get the confirmation text, also when
// each alone would be a valid length, 10 digits against 26.
TEST_F(NetworkPropertyTest, WepKeysOfOtherCharactersThanHexDigitsOrThatDifferAreRefusedByTheirCase)
{
    const std::string notHex = "The network key may hold only the hexadecimal digits 0-9 and A-F. \n"
                               "This can be entered as 10 or 26 hexadecimal characters. \n";
    const struct {
        std::string key, confirm;
        std::string box; // empty: stored
    } cases[] = {
        {"GGGGGGGGGG", "GGGGGGGGGG", notHex},
        {"12345678zz", "12345678zz", notHex},
        {std::string(26, 'z'), std::string(26, 'z'), notHex},
        {"0123456789", "0123456788", "Confirm network key does not match !"},
        {"0123456789", "00112233445566778899AABBCC", "Confirm network key does not match !"},
        {"1A2b3C4d5E", "1A2b3C4d5E", ""},
    };
    // The one row that stores is the last. The rows before it check for an empty list, which
    // nothing clears between them.
    for (const auto& c : cases) {
        Load(Blank("Wep", "KvaWep"));
        UI().Choose(IDC_NETPROP_AUTH, "Shared Key");
        UI().SetText(IDC_NETPROP_HEX_KEY, c.key.c_str());
        UI().SetText(IDC_NETPROP_HEX_CONFIRM, c.confirm.c_str());
        // Cleared after the typing, so that only a box shown by OK is judged.
        RecordedBoxes().clear();
        UI().Ok();
        const std::vector<ProfileRecord> stored = StoredList();
        if (!c.box.empty()) {
            EXPECT_EQ(c.box, LastBox()) << c.key;
            EXPECT_TRUE(stored.empty()) << c.key;
            continue;
        }
        EXPECT_TRUE(RecordedBoxes().empty()) << LastBox();
        ASSERT_EQ(1u, stored.size());
        // Exactly the typed digits: reopened, the editor shows them again.
        const BYTE typed[5] = {0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
        EXPECT_EQ(5, stored[0].wWepKeyLength[0]);
        EXPECT_EQ(0, std::memcmp(typed, stored[0].wepKey[0], 5));
        Load(stored[0]);
        // The digits come back in upper case, as the text is made from the stored bytes:
        // "1A2b3C4d5E" returns as "1A2B3C4D5E".
        EXPECT_EQ("1A2B3C4D5E", UI().Text(IDC_NETPROP_HEX_KEY));
    }
}

// Each EAP type opens the controls it needs: TLS a certificate and no password, PEAP a password
// unless its inner method is TLS. The inner methods of PEAP and TTLS have separate bit fields, so
// switching between the two must not carry one choice into the other.
TEST_F(NetworkPropertyTest, EapChoicesDriveTheCredentialControlsAndTheirBits)
{
    Load(Blank("Corp", "KvaCorp"));
    UI().Choose(IDC_NETPROP_AUTH, "WPA2 802.1X");
    UI().Choose(IDC_NETPROP_EAP, "TLS");
    EXPECT_FALSE(UI().Enabled(IDC_NETPROP_PASSWORD));
    EXPECT_TRUE(UI().Enabled(IDC_NETPROP_CERT));
    EXPECT_EQ(0u, UI().Entries(IDC_NETPROP_CERT).size()) << "no wrapper library, no certificates";

    UI().Choose(IDC_NETPROP_EAP, "PEAP");
    EXPECT_TRUE(UI().Enabled(IDC_NETPROP_PASSWORD));
    UI().Choose(IDC_NETPROP_TUNNEL, "TLS");
    EXPECT_FALSE(UI().Checked(IDC_NETPROP_USE_CERT));
    EXPECT_FALSE(UI().Enabled(IDC_NETPROP_USE_CERT));
    EXPECT_FALSE(UI().Enabled(IDC_NETPROP_PASSWORD));

    // Read from the editor's record without an OK, as each choice is written into the bits when it
    // is made.
    const uint32_t flags = m_editor->m_Profile.dwFlags;
    EXPECT_EQ(ProfileEapType::Peap, GetProfileFlagField(flags, ProfileFlags::EapTypeMask, 12));
    EXPECT_EQ(ProfilePeapInner::Tls, GetProfileFlagField(flags, ProfileFlags::PeapInnerMask, 20));
    // The same tunnel list serves both types, so this shows that the choice went into the field of
    // PEAP alone.
    EXPECT_EQ(0u, GetProfileFlagField(flags, ProfileFlags::TtlsInnerMask, 16));

    UI().Choose(IDC_NETPROP_EAP, "TTLS");
    UI().Choose(IDC_NETPROP_TUNNEL, "PAP");
    const uint32_t ttls = m_editor->m_Profile.dwFlags;
    EXPECT_EQ(ProfileTtlsInner::Pap, GetProfileFlagField(ttls, ProfileFlags::TtlsInnerMask, 16));
    EXPECT_EQ(ProfilePeapInner::Tls, GetProfileFlagField(ttls, ProfileFlags::PeapInnerMask, 20)) << "PEAP's untouched";
}

namespace {

// The wrapper library's certificate list: three names, one slot of 128 bytes each.
int ThreeCertificates(char (*table)[128])
{
    std::strcpy(table[0], "kim@corp");
    std::strcpy(table[1], "lab-device");
    std::memset(table[2], 'x', 128); // a full slot without its terminator
    return 3;
}

} // namespace

TEST_F(NetworkPropertyTest, StoredCertificateIsSelectedFromTheWrapperLibrarysList)
{
    // Set before the record is loaded, since the editor fills its certificate list from this
    // function while it shows the record.
    g_pfnPelInitCertList = ThreeCertificates;
    ProfileRecord tls = Blank("Corp", "KvaCorp");
    tls.dwFlags |= ProfileFlags::Privacy | ProfileFlags::Ieee8021x;
    SetField(tls, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift, ProfileIeee8021xMode::Wpa2);
    SetField(tls, ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift, ProfileEapType::Tls);
    // The index counts from zero, so 1 selects "lab-device".
    tls.dwCertificateIndex = 1;
    Load(tls);
    EXPECT_EQ("WPA2 802.1X", UI().Selected(IDC_NETPROP_AUTH));
    EXPECT_EQ("TLS", UI().Selected(IDC_NETPROP_EAP));
    const std::vector<std::string> names = UI().Entries(IDC_NETPROP_CERT);
    ASSERT_EQ(3u, names.size());
    EXPECT_EQ("lab-device", names[1]);
    // The third name fills its 128 bytes without an end. Of these 127 are shown, so the text
    // neither runs on past the slot nor drops the entry.
    EXPECT_EQ(std::string(127, 'x'), names[2]) << "a name ends with its slot";
    EXPECT_EQ(1, UI().Position(IDC_NETPROP_CERT));

    tls.dwCertificateIndex = 5;
    Load(tls);
    // With three certificates the index 5 names none. The record gets -1 in its place, so the
    // stale index is not kept.
    EXPECT_EQ(static_cast<uint32_t>(-1), m_editor->m_Profile.dwCertificateIndex) << "no such certificate";
    // The pointer is shared by the whole program and must not stay set for the tests that follow.
    g_pfnPelInitCertList = nullptr;
}

TEST_F(NetworkPropertyTest, StoredPassphraseAsksForTheConfirmationOnlyWhenTheUserEntersIt)
{
    ProfileRecord home = Wpa2Psk("Home", "KvaHome");
    std::strcpy(home.szKeyText, "stored-passphrase");
    // The length of the text above, which the record keeps beside it.
    home.dwKeyTextLength = 17;
    Load(home);
    EXPECT_EQ("stored-passphrase", UI().Text(IDC_NETPROP_WPA_KEY));
    EXPECT_FALSE(UI().Enabled(IDC_NETPROP_WPA_CONFIRM));
    // Sent by hand as the edit would send it on getting the focus. The stored text is dropped from
    // both edits, so a new passphrase is typed whole and confirmed, never added to the old one.
    m_editor->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NETPROP_WPA_KEY, EN_SETFOCUS),
                          reinterpret_cast<LPARAM>(UI().Item(IDC_NETPROP_WPA_KEY)));
    EXPECT_EQ("", UI().Text(IDC_NETPROP_WPA_KEY));
    EXPECT_EQ("", UI().Text(IDC_NETPROP_WPA_CONFIRM));
    EXPECT_TRUE(UI().Enabled(IDC_NETPROP_WPA_CONFIRM));

    Load(Wpa2Psk("New", "KvaNew"));
    EXPECT_TRUE(UI().Enabled(IDC_NETPROP_WPA_CONFIRM)) << "a record without a key asks for both";
}

// The credentials typed into the edits must reach the stored record together with the choices of
// the lists. Both descriptions of the security are checked, the suite words and the EAP bits.
TEST_F(NetworkPropertyTest, Wpa8021xSaveStoresTheCredentials)
{
    Load(Blank("Corp", "KvaCorp"));
    UI().Choose(IDC_NETPROP_AUTH, "WPA 802.1X");
    UI().Choose(IDC_NETPROP_ENCRYPTION, "AES");
    UI().Choose(IDC_NETPROP_EAP, "PEAP");
    UI().SetText(IDC_NETPROP_IDENTITY, "anon");
    UI().SetText(IDC_NETPROP_USERNAME, "kim");
    UI().SetText(IDC_NETPROP_PASSWORD, "s3cret");
    UI().Ok();
    const std::vector<ProfileRecord> stored = StoredList();
    ASSERT_EQ(1u, stored.size()) << LastBox();
    const ProfileRecord& r = stored[0];
    EXPECT_STREQ("anon", r.szIdentity);
    EXPECT_STREQ("kim", r.szUserName);
    EXPECT_STREQ("s3cret", r.szPassword);
    EXPECT_EQ(AkmSuite::Wpa8021x, r.dwAkmSuite);
    EXPECT_EQ(WpaCipherSuite::Aes, r.dwPairwiseCipher);
    EXPECT_EQ(ProfileEapType::Peap, GetProfileFlagField(r.dwFlags, ProfileFlags::EapTypeMask, 12));
}

TEST_F(NetworkPropertyTest, HostedNetworkProfileHasFixedSettings)
{
    ProfileRecord hosted = Wpa2Psk("HOSTED_NETWORK_PROFILE", "KvaSoftAp");
    // The name makes the difference: the same helper builds ordinary WPA2 records, whose controls
    // stay open.
    Load(hosted);
    for (int id : {IDC_NETPROP_ADHOC, IDC_NETPROP_CHANNEL, IDC_NETPROP_CHANNEL_LABEL, IDC_NETPROP_AUTO_CHANNEL,
                   IDC_NETPROP_KEY_INDEX, IDC_NETPROP_KEY_INDEX_LABEL, IDC_NETPROP_KEY_LENGTH, IDC_NETPROP_ASCII,
                   IDC_NETPROP_PASSPHRASE, IDC_NETPROP_KEY_TEXT})
        EXPECT_FALSE(UI().Shown(id)) << id;
    EXPECT_FALSE(UI().Enabled(IDC_NETPROP_AUTH));
    EXPECT_FALSE(UI().Enabled(IDC_NETPROP_ENCRYPTION));

    // Controls hidden and closed for the fixed profile would stay so if a load only ever took
    // away. The next record has to bring them back.
    Load(Blank("Home", "KvaHome"));
    EXPECT_TRUE(UI().Shown(IDC_NETPROP_CHANNEL)) << "the next record has its channel again";
    EXPECT_TRUE(UI().Enabled(IDC_NETPROP_AUTH));
}

TEST_F(NetworkPropertyTest, SoftApFormSavesIntoTheAccessPointPage)
{
    // Static, so that the lambda can hand out its address without capturing anything. It keeps its
    // content for the life of the program and is therefore zeroed at the start.
    static ProfileRecord apPageRecord;
    std::memset(&apPageRecord, 0, sizeof apPageRecord);
    g_shellServices.apConfigPageProfile = [] { return &apPageRecord; };
    Load(Wpa2Psk("Access Point Mode", "KvaSoftAp"), TRUE);
    UI().SetPassphrases("softap-key", "softap-key");
    UI().Ok();
    // Taken back at once, so no later code is given this record.
    g_shellServices.apConfigPageProfile = nullptr;
    EXPECT_TRUE(RecordedBoxes().empty()) << LastBox();
    EXPECT_STREQ("KvaSoftAp", apPageRecord.szSsid);
    EXPECT_STREQ("softap-key", apPageRecord.szKeyText);
    EXPECT_TRUE(StoredList().empty()) << "the station list is not touched";
}

TEST_F(NetworkPropertyTest, EveryLabelReadsWhole)
{
    // Each shown label's text, broken into lines as the label breaks it, fits its rectangle.
    int labels = 0;
    // Goes through the editor's direct children, which include the labels, so a label added later
    // is checked without a change here.
    for (HWND child = ::GetWindow(m_editor->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = {};
        ::GetClassNameA(child, className, sizeof className);
        char text[256] = {};
        ::GetWindowTextA(child, text, sizeof text);
        // Only labels that are shown and have text can be cut off; the others would be measured
        // for nothing.
        if (_stricmp(className, "Static") != 0 || !HasVisibleStyle(child) || !text[0]) continue;
        ++labels;
        RECT client = {};
        ::GetClientRect(child, &client);
        HDC dc = ::GetDC(child);
        // The text has to be measured in the label's own font, as a new device context holds the
        // system font. The old font is selected again before the context is released.
        const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(child, WM_GETFONT, 0, 0)));
        // The width is given and the height is worked out. A single word wider than the label
        // makes the rectangle wider instead, which is why both edges are compared below.
        RECT needed = {0, 0, client.right, 0};
        ::DrawTextA(dc, text, -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        ::SelectObject(dc, old);
        ::ReleaseDC(child, dc);
        EXPECT_LE(needed.bottom, client.bottom) << text;
        EXPECT_LE(needed.right, client.right) << text;
    }
    // Guards against a loop that found no labels and so checked nothing.
    EXPECT_GE(labels, 10);
}

TEST_F(NetworkPropertyTest, AsteriskBoxChangesTheMaskOfTheKeyEdits)
{
    const HWND key = UI().Item(IDC_NETPROP_HEX_KEY);
    EXPECT_EQ('*', static_cast<char>(::SendMessageA(key, EM_GETPASSWORDCHAR, 0, 0)));
    // Unticking the box must reach the edits that exist already. A mask character of 0 means that
    // the text is shown as typed.
    UI().SetCheck(IDC_NETPROP_ASTERISKED, false);
    EXPECT_EQ(0, ::SendMessageA(key, EM_GETPASSWORDCHAR, 0, 0));
    EXPECT_EQ(0, ::SendMessageA(UI().Item(IDC_NETPROP_WPA_CONFIRM), EM_GETPASSWORDCHAR, 0, 0));
}

// ---- Modal form ----

namespace {

// Plays the user inside a modal run. The hook is a plain function without an object, so what it is
// to do and what it saw are kept in static members that the test sets and reads around DoModal().
struct ModalScript {
    static std::string shownName;
    static std::string newSsid;
    static int command;
    static INT_PTR Hook(CDialog& dialog, KvaModalStage stage)
    {
        // The hook is called at more than one stage; the controls are used only once the dialog is
        // running.
        if (stage != KvaModalStage::Running) return KVA_MODAL_RUN;
        char text[64] = {};
        ::GetDlgItemTextA(dialog.m_hWnd, IDC_NETPROP_NAME, text, sizeof text);
        shownName = text;
        EXPECT_EQ(1, g_bProfileEditorOpen) << "a modal run is an editor in use";
        if (!newSsid.empty()) ::SetDlgItemTextA(dialog.m_hWnd, IDC_NETPROP_SSID, newSsid.c_str());
        // With the global pointer set, the cancel case goes through the same call that closes an
        // open editor from outside, and not through the dialog's button.
        if (command == IDCANCEL && g_pNetworkProperty) {
            CloseOpenProfileEditor(); // as the frame does on unplug
            return KVA_MODAL_RUN;
        }
        // Posted, not sent, so that the dialog handles the button in its own message loop after
        // this hook has returned.
        dialog.PostMessage(WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
        return KVA_MODAL_RUN;
    }
};
std::string ModalScript::shownName;
std::string ModalScript::newSsid;
int ModalScript::command = IDOK;

} // namespace

TEST_F(NetworkPropertyTest, ModalEditorShowsTheCallersRecordAndWritesItBackOnlyOnOk)
{
    KvaModalDialogHook previous = KvaSetModalDialogHook(ModalScript::Hook);
    const ProfileRecord original = Blank("Mesh", "KvaMesh");

    struct Case {
        int command;
        INT_PTR result;
        const char* ssid;
    } const cases[] = {{IDOK, IDOK, "KvaMesh2"}, {IDCANCEL, IDCANCEL, "KvaMesh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A fresh copy for each case, so the change made by OK is not there when Cancel is tested.
        ProfileRecord record = original;
        ModalScript::shownName.clear();
        ModalScript::newSsid = "KvaMesh2";
        ModalScript::command = c.command;
        CNetworkProperty editor(&record, FALSE, FALSE, TRUE, m_host.get());
        // The hook's cancel branch and the closing function find the editor through this pointer.
        // It is cleared before the editor goes out of scope, so it never points at a destroyed
        // object.
        g_pNetworkProperty = &editor;
        EXPECT_EQ(c.result, editor.DoModal());
        g_pNetworkProperty = nullptr;
        EXPECT_EQ("Mesh", ModalScript::shownName);
        // Both cases type "KvaMesh2". Only OK may carry it into the caller's record; after Cancel
        // the old SSID is still there.
        EXPECT_STREQ(c.ssid, record.szSsid);
        EXPECT_STREQ("Mesh", record.szProfileName);
        EXPECT_EQ(0, g_bProfileEditorOpen);
        EXPECT_TRUE(RecordedBoxes().empty()) << LastBox();
    }
    EXPECT_TRUE(StoredList().empty()) << "the caller stores a modal result";
    KvaSetModalDialogHook(previous);
}

// ---- The editor as a tab, and the link thread ----

namespace {

// A plain first page, as the General page is.
class FirstPage : public CPropertyViewPage {
public:
    // The page has no dialog resource; its template is built in memory and handed to the base
    // class. The template is a member because it must last as long as the page that uses it.
    FirstPage() : CPropertyViewPage(static_cast<UINT>(0), 0), m_template("First", WS_CHILD | DS_CONTROL, 0, 0, 100, 60)
    {
        m_templateIndirect = m_template.Get();
    }

private:
    KvaDialogTemplate m_template;
};

// Puts the editor on a real tab control beside a plain page, on top of the link-thread fixture, to
// see when the editor holds the link thread back.
class EditorTabTest : public linktest::LinkTest {
protected:
    void SetUp() override
    {
        linktest::LinkTest::SetUp();
        EnsureCommonControls();
        m_ini.WriteUiConfig("[UI Config]\n");
        m_ini.WriteStrings("");
        m_view = new CPropertyView; // deletes itself with its window
        ASSERT_TRUE(m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 600), &m_host, 1));
        ASSERT_TRUE(m_view->AddPage(&m_first, "General"));
        ASSERT_TRUE(m_view->AddPage(&m_editor, "NetworkProperty"));
    }
    void TearDown() override
    {
        // The pages are members and the view is not. Its window is destroyed here while the pages
        // still exist, and the view goes with it.
        if (m_view->m_hWnd) m_view->DestroyWindow();
        linktest::LinkTest::TearDown();
    }

    TestIniFiles m_ini;
    HostWindow m_host{960, 640};
    CPropertyView* m_view = nullptr;
    FirstPage m_first;
    CNetworkProperty m_editor;
};

} // namespace

TEST_F(EditorTabTest, EditorCountsAsInUseOnlyWhileItsTabIsActive)
{
    // Adding the editor as a page must not count as opening it. If it did, the link thread would
    // be held from the start of the program.
    EXPECT_EQ(0, g_bProfileEditorOpen) << "building the tabs does not hold the link thread";
    ASSERT_TRUE(m_view->SetActivePage(1));
    EXPECT_EQ(1, g_bProfileEditorOpen);
    ASSERT_TRUE(m_view->SetActivePage(0));
    EXPECT_EQ(0, g_bProfileEditorOpen);
    // Opened once more, as Cancel is a second way out besides changing the tab, and the two are
    // tested apart.
    ASSERT_TRUE(m_view->SetActivePage(1));
    m_editor.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_EQ(0, g_bProfileEditorOpen) << "Cancel ends the use";
}

TEST_F(EditorTabTest, UnconnectedProfileIsRelinkedAfterTheTabsWereBuilt)
{
    // Program time runs a thousand times faster, so a minute between two attempts takes 60 ms.
    kva::SetClockDivisor(1000);
    g_bConnected = 0;
    const ProfileRecord cafe = linktest::Record("Cafe", "KvaCafe", true, 11);
    StartLinkProfile(&cafe, 1, "Cafe");
    // The first call is the link asked for; the second and third can only be repeats. With the
    // editor wrongly counted as in use they would not come.
    EXPECT_TRUE(linktest::WaitUntil([] { return linktest::CountCalls("ZX_ACM_LinkZxlProfileNew(") >= 3; }))
        << "linked once and then again each minute";
}

// ---- The editor's own OK and Cancel on its tab ----

namespace {

// The station view in small: a first page, the profile list, the site survey's place and the
// editor last, as the classic frame lays them out.
class EditorButtonsTest : public EditorEnvironmentTest {
protected:
    // The values are tab positions and must stay in the order in which SetUp() adds the pages.
    enum { kFirstTab, kProfileTab, kSurveyTab, kEditorTab };

    void SetUp() override
    {
        EditorEnvironmentTest::SetUp();
        if (HasFatalFailure()) return;
        // Kept as a whole, since a test replaces one of the services; TearDown() puts all of them
        // back.
        m_savedServices = g_shellServices;
        m_view = new CPropertyView; // deletes itself with its window
        ASSERT_TRUE(m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 600), &m_host, 1));
        ASSERT_TRUE(m_view->AddPage(&m_first, "General"));
        ASSERT_TRUE(m_view->AddPage(&m_profiles, "Profile"));
        ASSERT_TRUE(m_view->AddPage(&m_survey, "Available Network"));
        ASSERT_TRUE(m_view->AddPage(&m_editor, "NetworkProperty"));
        m_driver = std::make_unique<EditorDriver>(m_editor);
    }
    void TearDown() override
    {
        // The writer thread may still be at work after an OK. It has to finish before the page and
        // the private registry folder it uses are taken down.
        EXPECT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
        m_driver.reset();
        if (m_view && m_view->m_hWnd) m_view->DestroyWindow();
        g_shellServices = m_savedServices;
        EditorEnvironmentTest::TearDown();
    }

    // As the profile list's Edit and the survey's Add to Profile open the editor: the record,
    // then the editor's tab, from the tab shown.
    void Open(int fromTab, const ProfileRecord& record, BOOL apMode = FALSE)
    {
        // The tab shown at the moment of the change is the one the editor goes back to on Cancel,
        // so it has to be active first.
        ASSERT_TRUE(m_view->SetActivePage(fromTab));
        m_editor.LoadProfile(&record, apMode, TRUE, TRUE);
        ASSERT_TRUE(m_view->SetActivePage(&m_editor));
    }
    // A click on one of the editor's buttons.
    void Press(int id)
    {
        // The message carries the button's window, as a real click does, unlike
        // EditorDriver::Ok(), which passes none.
        m_editor.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(UI().Item(id)));
    }
    const EditorDriver& UI() const { return *m_driver; }
    int ActiveTab() const { return m_view->GetActiveIndex(); }

    HostWindow m_host{960, 640};
    CPropertyView* m_view = nullptr;
    // The survey's place needs only a tab to come from, so a plain page stands in it.
    FirstPage m_first, m_survey;
    CWLanProfilePage m_profiles;
    CNetworkProperty m_editor;
    std::unique_ptr<EditorDriver> m_driver;
    ShellServices m_savedServices;
};

} // namespace

TEST_F(EditorButtonsTest, CancelDropsWhatWasTypedAndGoesBackToTheTabTheEditorCameFrom)
{
    // Two different starting tabs show that the way back is remembered and not fixed to one tab.
    for (int from : {kSurveyTab, kProfileTab}) {
        SCOPED_TRACE(from);
        Open(from, Blank("Cafe", "KvaCafe"));
        UI().SetText(IDC_NETPROP_SSID, "KvaTyped");
        // A refused OK first: it keeps the editor and what was typed.
        UI().SetText(IDC_NETPROP_NAME, "");
        // This OK fails at the empty name after the SSID has been typed. It gives Cancel more to
        // undo than the edits alone.
        Press(IDOK);
        EXPECT_EQ("Profile name can not be empty !",
                  RecordedBoxes().empty() ? "<no box>" : RecordedBoxes().back().text);
        EXPECT_EQ(kEditorTab, ActiveTab());
        EXPECT_EQ("KvaTyped", UI().Text(IDC_NETPROP_SSID));
        UI().SetCheck(IDC_NETPROP_ADHOC, true);

        Press(IDCANCEL);
        EXPECT_EQ(from, ActiveTab()) << "back where the editor was opened";
        EXPECT_EQ(0, g_bProfileEditorOpen);
        // The tab is opened again without a load, so what it shows is what Cancel put back.
        ASSERT_TRUE(m_view->SetActivePage(&m_editor));
        EXPECT_EQ("Cafe", UI().Text(IDC_NETPROP_NAME)) << "the record as it was loaded";
        EXPECT_EQ("KvaCafe", UI().Text(IDC_NETPROP_SSID));
        EXPECT_FALSE(UI().Checked(IDC_NETPROP_ADHOC));
        EXPECT_STREQ("Cafe", m_editor.m_Profile.szProfileName) << "the refused OK's writes are gone too";
        // The refusal's box is dropped so that the second round finds only its own.
        RecordedBoxes().clear();
    }
    EXPECT_TRUE(StoredList().empty()) << "Cancel stores nothing";
}

// After a successful OK the view goes to the profile list and not back to the survey the editor
// was opened from. The saved row is selected there.
TEST_F(EditorButtonsTest, OkStoresAndShowsTheProfileListWithTheSavedRowSelected)
{
    Open(kSurveyTab, Blank("Cafe", "KvaCafe"));
    UI().SetText(IDC_NETPROP_SSID, "KvaHome");
    Press(IDOK);
    EXPECT_TRUE(RecordedBoxes().empty()) << RecordedBoxes().back().text;
    EXPECT_EQ(kProfileTab, ActiveTab()) << "the list that now holds the record";
    const std::vector<ProfileRecord> stored = StoredList();
    ASSERT_EQ(1u, stored.size());
    EXPECT_STREQ("KvaHome", stored[0].szSsid);
    CListCtrl& list = m_profiles.ListControl();
    ASSERT_EQ(1, list.GetItemCount());
    EXPECT_EQ(0, list.GetNextItem(-1, LVNI_SELECTED));
    // The search goes on behind row 0 and finds nothing, so exactly one row is selected.
    EXPECT_EQ(-1, list.GetNextItem(0, LVNI_SELECTED)) << "one row selected";

    // What was stored is what a Cancel puts back later.
    ASSERT_TRUE(m_view->SetActivePage(&m_editor));
    UI().SetText(IDC_NETPROP_SSID, "KvaTyped");
    Press(IDCANCEL);
    EXPECT_EQ(kProfileTab, ActiveTab());
    // The first load had "KvaCafe". Getting "KvaHome" shows that a successful OK replaces the
    // state to which a later Cancel returns.
    EXPECT_EQ("KvaHome", UI().Text(IDC_NETPROP_SSID));
}

TEST_F(EditorButtonsTest, SoftApFormOkStoresIntoTheAccessPointPageAndGoesBack)
{
    static ProfileRecord apPageRecord;
    std::memset(&apPageRecord, 0, sizeof apPageRecord);
    g_shellServices.apConfigPageProfile = [] { return &apPageRecord; };
    Open(kFirstTab, Wpa2Psk("Access Point Mode", "KvaSoftAp"), TRUE);
    UI().SetPassphrases("softap-key", "softap-key");
    Press(IDOK);
    EXPECT_TRUE(RecordedBoxes().empty()) << RecordedBoxes().back().text;
    EXPECT_STREQ("KvaSoftAp", apPageRecord.szSsid);
    // The access-point form does not belong to the station's list, so this OK returns to the tab
    // it came from instead of showing the profile list.
    EXPECT_EQ(kFirstTab, ActiveTab());
    EXPECT_TRUE(StoredList().empty());
}

TEST_F(EditorButtonsTest, TheSkinnedPagesOkAndTheFramesCloseLeaveTheTabsAlone)
{
    // The skinned wizard runs the editor's OK itself; the frame closes the editor on unplug.
    Open(kSurveyTab, Blank("Cafe", "KvaCafe"));
    // Called directly and not through the button: the record is stored all the same, but the
    // active tab does not change. Leaving the tab is the button's part alone.
    m_editor.OnOK();
    EXPECT_TRUE(m_editor.m_bLastOkStored);
    EXPECT_EQ(kEditorTab, ActiveTab());
    UI().SetText(IDC_NETPROP_SSID, "KvaTyped");
    // Close() only ends the use of the editor. Unlike Cancel it puts nothing back, so the typed
    // SSID is still shown, while the link thread is free to go on.
    m_editor.Close();
    EXPECT_EQ(kEditorTab, ActiveTab());
    EXPECT_EQ("KvaTyped", UI().Text(IDC_NETPROP_SSID));
    EXPECT_EQ(0, g_bProfileEditorOpen);
}
