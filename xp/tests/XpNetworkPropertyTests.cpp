// The XP edition's profile editor: its own template and controls, what loading shows of the
// XP fields and what OK stores of them, and the key-format accessors of the skin WEP pages.
#include "xp/tests/XpTestSupport.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/OpModes.h"
#include "base/tests/BaseTestSupport.h"
#include "classlib/tests/TestSupport.h"
#include "classlib/tests/WindowPicture.h"
#include "sim/include/SimAir.h"
#include "station/NetworkProperty.h"
#include "xp/XpNetworkPropertyParts.h"

using namespace linktest;
using namespace xptest;

namespace {

// Hosts the profile editor page in a window of its own and records message boxes instead of
// showing them. Tests write the UI configuration, open the editor, load a record, work the
// controls, press OK, and then compare m_Profile and the recorded boxes.
class XpEditorTest : public XpTest {
protected:
    void SetUp() override
    {
        XpTest::SetUp();
        EnsureCommonControls();
        // Starts with an empty section, so the editor shows its defaults. A test that needs a
        // switch rewrites the configuration before OpenEditor, because an editor that is already
        // open is not expected to follow the change.
        m_ini.WriteUiConfig("[UI Config]\n");
        m_ini.WriteStrings("");
        // A real box would wait for a user and hang the run. The recorder answers IDOK at once and
        // keeps the text. Its list is cleared because it outlives the single test.
        m_previousBoxHook = KvaSetMessageBoxHook(RecordMessageBox);
        RecordedBoxes().clear();
        RecordedBoxAnswer() = IDOK;
    }
    void TearDown() override
    {
        // The editor closes while the recorder is still in place, so a box raised during closing
        // cannot appear on the screen.
        CloseEditor();
        KvaSetMessageBoxHook(m_previousBoxHook);
        XpTest::TearDown();
    }

    void OpenEditor()
    {
        // Any earlier editor goes first, so a loop can call OpenEditor once per case and get a new
        // page that reads the configuration written just before.
        CloseEditor();
        m_host = std::make_unique<HostWindow>(900, 660);
        m_editor = std::make_unique<CNetworkProperty>();
        ASSERT_TRUE(m_editor->CreatePage(m_host.get()));
        m_editor->ShowWindow(SW_SHOW);
    }
    // The page is destroyed before the host, its parent, and each window before the C++ object
    // that belongs to it. With nothing open the call does no harm, which SetUp-to-TearDown runs
    // without an editor rely on. Pumping at the end delivers the messages still queued.
    void CloseEditor()
    {
        if (m_editor && m_editor->m_hWnd) m_editor->DestroyWindow();
        m_editor.reset();
        if (m_host && m_host->m_hWnd) m_host->DestroyWindow();
        m_host.reset();
        PumpMessages();
    }

    HWND Item(int id) const { return ::GetDlgItem(m_editor->m_hWnd, id); }
    std::string Text(int id) const
    {
        char text[300] = {};
        ::GetWindowTextA(Item(id), text, sizeof text);
        return text;
    }
    // Judged by the control's own visible style, so the answer does not depend on whether the host
    // window is on the screen.
    bool Shown(int id) const { return HasVisibleStyle(Item(id)); }
    bool Checked(int id) const { return ::SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // Gives -1 (CB_ERR) when the list has no selection.
    int Position(int id) const { return static_cast<int>(::SendMessageA(Item(id), CB_GETCURSEL, 0, 0)); }
    int Limit(int id) const { return static_cast<int>(::SendMessageA(Item(id), EM_GETLIMITTEXT, 0, 0)); }
    // Sends the command a click on OK would send. SendMessage returns after the handler has
    // finished, so the record and the boxes can be checked right away.
    void Ok() const { m_editor->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }
    // A picture of the editor in its shown host, for a look by eye; only with KVA_PAGE_SHOTS.
    void Shot(const char* name) const
    {
        KeepWindowPicture(m_host->m_hWnd, name);
        m_host->ShowWindow(SW_HIDE);
    }

    TestIniFiles m_ini;
    std::unique_ptr<HostWindow> m_host;
    std::unique_ptr<CNetworkProperty> m_editor;
    KvaMessageBoxHook m_previousBoxHook = nullptr;
};

// A WPA 802.1X (PEAP) record with every XP field set.
ProfileRecord XpEnterpriseRecord()
{
    ProfileRecord r = Record("Office", "OfficeNet", true, 6);
    r.dwFlags |= ProfileFlags::Privacy | ProfileFlags::Ieee8021x;
    SetField(r, ProfileFlags::CipherMask, ProfileFlags::CipherShift, ProfileCipher::Tkip);
    SetField(r, ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift, ProfileEapType::Peap);
    r.dwWpaInfo = kWpaInfoUsed;
    // The cipher words and the key management word agree with the TKIP and WPA 802.1X choice in
    // the flags. OK writes these words from the chosen entry, so a record that contradicts itself
    // would not come back unchanged.
    r.dwGroupCipher = r.dwPairwiseCipher = WpaCipherSuite::Tkip;
    r.dwAkmSuite = AkmSuite::Wpa8021x;
    PutText(r.szIdentity, "jo");
    PutText(r.szUserName, "jo.user");
    PutText(r.szPassword, "secret-1");
    PutText(r.szDomain, "CORP");
    PutText(r.szMeshId, "MeshOne");
    PutText(r.szCertificateName, "cert://user/jo");
    r.dwCredentialSource = CredentialSource::Prompt;
    r.bRadioMeasurement = 1;
    // Different values for the list place and the file index, neither of them 0, so that a field
    // that is swapped or reset shows in a comparison.
    r.dwPacListPosition = 1;
    r.dwPacFileIndex = 2;
    r.dwPacAutomatic = 1;
    return r;
}

} // namespace

TEST_F(XpEditorTest, TemplateHasTheXpControlsWithLimitsOfTheirFields)
{
    OpenEditor();
    Shot("xp_network_property");
    // Limits are counted in characters. The SSID and the mesh ID stop at 32, the longest SSID that
    // 802.11 allows.
    const struct {
        int id;
        int limit;
    } edits[] = {
        {IDC_NETPROP_NAME, 49},     {IDC_NETPROP_SSID, 32},   {IDC_NETPROP_MESH_ID, 32},  {IDC_NETPROP_IDENTITY, 49},
        {IDC_NETPROP_USERNAME, 49}, {IDC_NETPROP_DOMAIN, 49}, {IDC_NETPROP_PASSWORD, 99},
    };
    for (const auto& e : edits) {
        ASSERT_NE(nullptr, Item(e.id)) << e.id;
        EXPECT_EQ(e.limit, Limit(e.id)) << e.id;
    }
    // The secrets are typed into password-style edits.
    const int secrets[] = {IDC_NETPROP_KEY_TEXT, IDC_NETPROP_HEX_KEY,     IDC_NETPROP_HEX_CONFIRM,
                           IDC_NETPROP_WPA_KEY,  IDC_NETPROP_WPA_CONFIRM, IDC_NETPROP_PASSWORD};
    for (int id : secrets) EXPECT_TRUE(::GetWindowLongA(Item(id), GWL_STYLE) & ES_PASSWORD) << id;

    // The order matters beyond the labels: the position in the list is also the item data, and
    // other tests choose Windows logon by position 1 and expect Prompt at position 2.
    const char* const sources[] = {"Use saved user credential", "Use Windows username and password",
                                   "Automatically prompt user name and password"};
    ASSERT_EQ(3, ::SendMessageA(Item(IDC_NETPROP_CREDENTIAL_SOURCE), CB_GETCOUNT, 0, 0));
    for (int i = 0; i < 3; ++i) {
        char text[100] = {};
        ::SendMessageA(Item(IDC_NETPROP_CREDENTIAL_SOURCE), CB_GETLBTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(sources[i], text);
        EXPECT_EQ(i, ::SendMessageA(Item(IDC_NETPROP_CREDENTIAL_SOURCE), CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    }
    EXPECT_EQ("Setting...", Text(IDC_NETPROP_CERT_SETTINGS));
    // A colon of this code page, as the other labels end.
    EXPECT_EQ("Mesh ID:", Text(IDC_NETPROP_MESH_ID_LABEL));
}

TEST_F(XpEditorTest, CcxSwitchesShowTheirControls)
{
    // Without any switch the credential source is shown and the other two controls are hidden. The
    // certificate button needs exactly the value 1, as 2 hides it too, while the credential source
    // goes away with an explicit 0.
    const struct {
        const char* config;
        bool settings, radio, source;
    } cases[] = {
        {"", false, false, true},
        {"CCX_ServerCertificate_SHOW=1\nCCXRM_SHOW=1\nCCX_UseMS_SHOW=1\n", true, true, true},
        {"CCX_ServerCertificate_SHOW=2\nCCXRM_SHOW=0\nCCX_UseMS_SHOW=0\n", false, false, false},
    };
    for (const auto& c : cases) {
        m_ini.WriteUiConfig(std::string("[UI Config]\n") + c.config);
        OpenEditor();
        EXPECT_EQ(c.settings, Shown(IDC_NETPROP_CERT_SETTINGS)) << c.config;
        EXPECT_EQ(c.radio, Shown(IDC_NETPROP_RADIO_MEASUREMENT)) << c.config;
        EXPECT_EQ(c.source, Shown(IDC_NETPROP_CREDENTIAL_SOURCE)) << c.config;
    }
}

TEST_F(XpEditorTest, LoadShowsTheXpFieldsAndOkStoresThemBackUnchanged)
{
    m_ini.WriteUiConfig("[UI Config]\nCCXRM_SHOW=1\n");
    OpenEditor();
    // The record has a value in each XP field, so a field the editor loses shows up as a
    // difference after OK.
    const ProfileRecord loaded = XpEnterpriseRecord();
    m_editor->LoadProfile(&loaded, FALSE, TRUE, TRUE);
    EXPECT_EQ("CORP", Text(IDC_NETPROP_DOMAIN));
    EXPECT_EQ("MeshOne", Text(IDC_NETPROP_MESH_ID));
    // Position 2 is the prompting source. It also locks the four credential boxes checked below,
    // though their texts are still shown.
    EXPECT_EQ(2, Position(IDC_NETPROP_CREDENTIAL_SOURCE));
    EXPECT_TRUE(Checked(IDC_NETPROP_RADIO_MEASUREMENT));
    // Prompted credentials are not typed into the editor.
    const int locked[] = {IDC_NETPROP_IDENTITY, IDC_NETPROP_USERNAME, IDC_NETPROP_DOMAIN, IDC_NETPROP_PASSWORD};
    for (int id : locked) EXPECT_FALSE(::IsWindowEnabled(Item(id))) << id;

    // Sentinels where OK must write what the controls show.
    std::memset(m_editor->m_Profile.szDomain, 0xCC, sizeof m_editor->m_Profile.szDomain);
    // 0xCC bytes hold no terminator, so a text field that OK left alone could not compare equal to
    // the expected string.
    std::memset(m_editor->m_Profile.szCertificateName, 0xCC, sizeof m_editor->m_Profile.szCertificateName);
    m_editor->m_Profile.bRadioMeasurement = 0xCC;
    Ok();
    // The text after << is evaluated only when the check fails, and then the list is not empty, so
    // front() is valid there.
    EXPECT_TRUE(RecordedBoxes().empty()) << RecordedBoxes().front().text;
    const ProfileRecord& saved = m_editor->m_Profile;
    EXPECT_STREQ("CORP", saved.szDomain);
    EXPECT_STREQ("MeshOne", saved.szMeshId);
    EXPECT_STREQ("cert://user/jo", saved.szCertificateName);
    EXPECT_EQ(CredentialSource::Prompt, saved.dwCredentialSource);
    EXPECT_EQ(1, saved.bRadioMeasurement);
    // The PAC values belong to an EAP type this PEAP record does not use. OK has to carry them
    // through.
    EXPECT_EQ(1u, saved.dwPacListPosition);
    EXPECT_EQ(2u, saved.dwPacFileIndex);
    EXPECT_EQ(1u, saved.dwPacAutomatic);
}

TEST_F(XpEditorTest, RadioMeasurementBoxDecidesTheStoredByte)
{
    m_ini.WriteUiConfig("[UI Config]\nCCXRM_SHOW=1\n");
    OpenEditor();
    ProfileRecord loaded = XpEnterpriseRecord();
    // Loaded as 0 and then checked by message. BM_SETCHECK sends no click notification, so the
    // stored 1 must come from OK reading the box itself. The 0xCC set before OK rules out an old
    // value.
    loaded.bRadioMeasurement = 0;
    m_editor->LoadProfile(&loaded, FALSE, TRUE, TRUE);
    EXPECT_FALSE(Checked(IDC_NETPROP_RADIO_MEASUREMENT));
    ::SendMessageA(Item(IDC_NETPROP_RADIO_MEASUREMENT), BM_SETCHECK, BST_CHECKED, 0);
    m_editor->m_Profile.bRadioMeasurement = 0xCC;
    Ok();
    EXPECT_EQ(1, m_editor->m_Profile.bRadioMeasurement);
}

// The format is the byte value 0 or 1, not a digit: the character '1' is 49 and gives -1, as does
// 2. A key text that begins with a typed character therefore has no format.
TEST_F(XpEditorTest, KeyFormatIsTheFirstKeyByteWhenItIsZeroOrOne)
{
    OpenEditor();
    const struct {
        char first;
        int format;
    } cases[] = {{0, 0}, {1, 1}, {'1', -1}, {'0', -1}, {2, -1}};
    for (const auto& c : cases) {
        // The rest of the key text is filled with 0xCC, which shows that the first byte alone
        // decides.
        std::memset(m_editor->m_Profile.szKeyText, 0xCC, sizeof m_editor->m_Profile.szKeyText);
        m_editor->m_Profile.szKeyText[0] = c.first;
        EXPECT_EQ(c.format, m_editor->GetKeyFormat()) << int(c.first);
    }
    m_editor->SetKeyFormat(1);
    EXPECT_EQ(1, m_editor->m_Profile.szKeyText[0]);
    EXPECT_EQ(1, m_editor->GetKeyFormat());
    // Without a record the getter returns -1 and the setter does nothing. After the pointer is put
    // back, the 1 stored earlier is still there and not the 0 given in between.
    m_editor->m_pProfile = nullptr;
    EXPECT_EQ(-1, m_editor->GetKeyFormat());
    m_editor->SetKeyFormat(0); // no record: nothing to change
    m_editor->m_pProfile = &m_editor->m_Profile;
    EXPECT_EQ(1, m_editor->GetKeyFormat());
}

TEST_F(XpEditorTest, OkRefusesWithOneBoxAndStoresNothing)
{
    // 63 letters a and one g make 64 characters. That length is accepted only for hexadecimal
    // digits, and the g breaks the rule.
    const std::string key64g = std::string(63, 'a') + "g";
    // Each row breaks one rule and keeps the others: an empty name with a good key, two good keys
    // that differ, 7 characters where 8 are needed, 65 where 64 is the limit, and 64 that are not
    // all hexadecimal.
    const struct {
        const char* name;
        bool adHoc;
        std::string key, confirm;
        const char* box;
    } cases[] = {
        {"", false, "password1", "password1", "Profile name can not be empty !"},
        {"", true, "password1", "password1", "Profile name can not be empty !"},
        {"Home", false, "password1", "password2", "Confirm network key does not match !"},
        {"Home", false, "passwor", "passwor", "You must set key with 8 characters at least!"},
        {"Home", false, std::string(65, 'a'), std::string(65, 'a'),
         "STA mode passphrase length invalid: \nKey length can not be more than 64! \n"},
        {"Home", false, key64g, key64g,
         "WPA(2)-PSK passphrase invalid: \nPassphrase must be 64 Hexadecimal or 8 to 63 ASCII characters! \n"},
    };
    for (const auto& c : cases) {
        OpenEditor();
        ProfileRecord loaded = PskRecord("Home", "HomeNet", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "", 6);
        // Without the infrastructure flag the record is an ad hoc one. The empty name must be
        // refused there as well.
        if (c.adHoc) loaded.dwFlags &= ~ProfileFlags::Infrastructure;
        m_editor->LoadProfile(&loaded, FALSE, TRUE, TRUE);
        ::SetWindowTextA(Item(IDC_NETPROP_NAME), c.name);
        ::SetWindowTextA(Item(IDC_NETPROP_WPA_KEY), c.key.c_str());
        ::EnableWindow(Item(IDC_NETPROP_WPA_CONFIRM), TRUE);
        ::SetWindowTextA(Item(IDC_NETPROP_WPA_CONFIRM), c.confirm.c_str());
        // The opposite of what a successful OK leaves behind, which is 1 and 0. If a refused OK
        // touched either flag, the checks below would see it.
        g_bForceRelink = 0;
        g_bProfileEditorOpen = 1;
        RecordedBoxes().clear();
        Ok();
        // One box exactly: after the first problem OK stops and does not report the next. This is
        // an ASSERT because back() needs an entry.
        ASSERT_EQ(1u, RecordedBoxes().size()) << c.box;
        EXPECT_EQ(c.box, RecordedBoxes().back().text);
        EXPECT_FALSE(m_editor->m_bLastOkStored) << c.box;
        EXPECT_EQ(0, g_bForceRelink) << c.box;
        EXPECT_EQ(1, g_bProfileEditorOpen) << c.box;
    }
}

TEST_F(XpEditorTest, OkRefusesAWepKeyOfOtherCharactersThanHexDigitsAndKeysThatDiffer)
{
    const std::string notHex = "The network key may hold only the hexadecimal digits 0-9 and A-F. \n"
                               "This can be entered as 10 or 26 hexadecimal characters. \n";
    // The first two keys have the valid lengths 10 and 26, so only their characters are wrong. The
    // third pair is valid hexadecimal and differs in the last digit, which leads to the other
    // message.
    const struct {
        std::string key, confirm;
        std::string box;
    } cases[] = {
        {"GGGGGGGGGG", "GGGGGGGGGG", notHex},
        {std::string(26, 'z'), std::string(26, 'z'), notHex},
        {"0123456789", "0123456788", "Confirm network key does not match !"},
    };
    for (const auto& c : cases) {
        OpenEditor();
        // The record holds a key of five bytes, the size that is typed as 10 hexadecimal digits.
        ProfileRecord loaded = linktest::WepRecord("Legacy", "KvaLegacy", true, 0, {1, 2, 3, 4, 5}, 6);
        m_editor->LoadProfile(&loaded, FALSE, TRUE, TRUE);
        ::SetWindowTextA(Item(IDC_NETPROP_HEX_KEY), c.key.c_str());
        ::SetWindowTextA(Item(IDC_NETPROP_HEX_CONFIRM), c.confirm.c_str());
        RecordedBoxes().clear();
        Ok();
        ASSERT_EQ(1u, RecordedBoxes().size()) << c.key;
        EXPECT_EQ(c.box, RecordedBoxes().back().text);
        EXPECT_FALSE(m_editor->m_bLastOkStored) << c.key;
    }
}

TEST_F(XpEditorTest, SuccessfulOkAsksForARelinkAndEndsTheEditorUse)
{
    OpenEditor();
    // The SSID is empty on purpose: OK has to fill it with the profile name before the record is
    // stored.
    const ProfileRecord loaded = PskRecord("Home", "", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "password1", 6);
    m_editor->LoadProfile(&loaded, FALSE, TRUE, TRUE);
    ::EnableWindow(Item(IDC_NETPROP_WPA_CONFIRM), TRUE);
    ::SetWindowTextA(Item(IDC_NETPROP_WPA_CONFIRM), "password1");
    // Start values opposite to the expected result, so both changes must come from this OK.
    g_bForceRelink = 0;
    g_bProfileEditorOpen = 1;
    Ok();
    EXPECT_TRUE(RecordedBoxes().empty()) << RecordedBoxes().front().text;
    EXPECT_STREQ("Home", m_editor->m_Profile.szSsid) << "an empty SSID takes the name";
    EXPECT_EQ(1, g_bForceRelink);
    EXPECT_EQ(0, g_bProfileEditorOpen);
}

namespace {

// The editor's authentication entries: select one as a user would, with its cipher position.
class XpEditorEntryTest : public XpEditorTest {
protected:
    // Returns the entries in list order, so an index into the vector is also the position for
    // SetCurSel. The buffer takes up to 199 characters, enough for the short labels listed here.
    std::vector<std::string> ComboTexts(int id) const
    {
        std::vector<std::string> texts;
        const int count = static_cast<int>(::SendMessageA(Item(id), CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[200] = {};
            ::SendMessageA(Item(id), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            texts.push_back(text);
        }
        return texts;
    }
    // SetCurSel sends no notification, so the handlers are called by hand as a user's choice would
    // call them. Authentication comes first because it decides what the encryption positions mean:
    // position 0 is no encryption for Open System but TKIP for WPA-PSK.
    void ChooseEntry(int position, int encryption)
    {
        m_editor->m_AuthCombo.SetCurSel(position);
        m_editor->OnSelchangeAuthentication();
        m_editor->m_EncryptionCombo.SetCurSel(encryption);
        m_editor->OnSelchangeEncryption();
    }
    // Fills the WPA and the hexadecimal boxes together, whichever kind of key the chosen entry
    // needs. Each confirmation gets the same text as its key, so the comparison in OK passes.
    void TypeKeys(const char* passphrase, const char* hexKey)
    {
        ::SetWindowTextA(Item(IDC_NETPROP_WPA_KEY), passphrase);
        ::EnableWindow(Item(IDC_NETPROP_WPA_CONFIRM), TRUE);
        ::SetWindowTextA(Item(IDC_NETPROP_WPA_CONFIRM), passphrase);
        ::SetWindowTextA(Item(IDC_NETPROP_HEX_KEY), hexKey);
        ::SetWindowTextA(Item(IDC_NETPROP_HEX_CONFIRM), hexKey);
    }
};

// What OK should have put into the record for one entry. The number in authMode has to be read
// together with ieee8021x: 1 is Shared Key without 802.1X and WPA2 with it. One value serves for
// the group and the pairwise word, since both are expected to be equal.
struct StoredMeaning {
    bool privacy;
    uint32_t authMode;
    bool ieee8021x;
    uint32_t mode;
    uint32_t cipher;
    uint32_t groupAndPairwise;
    uint32_t akm;
};

} // namespace

TEST_F(XpEditorEntryTest, EveryEntryStoresItsMeaningWithWpa2OnAndOff)
{
    // The encryption column is a list position. 0xCCCCCCCC stands for a word OK must leave as
    // loaded. WPA-PSK at position 0, for example, gives TKIP, both cipher words 4 and the WPA-PSK
    // key management. WEP 802.1x clears the cipher words to 0 but leaves key management alone.
    const struct {
        const char* text;
        int encryption;
        StoredMeaning stored;
    } entries[] = {
        {"Open System", 0, {false, 0, false, 0, ProfileCipher::None, 0xCCCCCCCC, 0xCCCCCCCC}},
        {"Open System", 1, {true, 0, false, 0, ProfileCipher::Wep, 0xCCCCCCCC, 0xCCCCCCCC}},
        {"Shared Key", 0, {true, 1, false, 0, ProfileCipher::Wep, 0xCCCCCCCC, 0xCCCCCCCC}},
        {"WPA-PSK", 0, {true, 2, false, 0, ProfileCipher::Tkip, 4, AkmSuite::WpaPsk}},
        {"WPA2-PSK", 1, {true, 3, false, 0, ProfileCipher::Aes, 16, AkmSuite::Wpa2Psk}},
        {"WPA 802.1X", 1, {true, 0, true, ProfileIeee8021xMode::Wpa, ProfileCipher::Aes, 16, AkmSuite::Wpa8021x}},
        {"WPA2 802.1X", 0, {true, 1, true, ProfileIeee8021xMode::Wpa2, ProfileCipher::Tkip, 4, AkmSuite::Wpa28021x}},
        {"WEP 802.1x", 0, {true, 2, true, ProfileIeee8021xMode::Wep, ProfileCipher::Wep, 0, 0xCCCCCCCC}},
        {"WPA CCKM", 0, {true, 3, true, ProfileIeee8021xMode::WpaCckm, ProfileCipher::Tkip, 4, AkmSuite::Wpa8021x}},
        {"WPA2 CCKM", 1, {true, 0, true, ProfileIeee8021xMode::Wpa2Cckm, ProfileCipher::Aes, 16, AkmSuite::Wpa8021x}},
    };
    // CCKM is switched on in both rounds, so the nine different entries are present when WPA2 is
    // on. Switching WPA2 off may change nothing except that its entries are missing.
    for (const char* wpa2 : {"1", "0"}) {
        m_ini.WriteUiConfig(std::string("[UI Config]\nCCX_CCKM_SHOW=1\nWPA2_ENABLE=") + wpa2 + "\n");
        OpenEditor();
        for (const auto& e : entries) {
            const std::string what = std::string(e.text) + " with WPA2_ENABLE " + wpa2;
            ProfileRecord loaded = Record("Home", "HomeNet", true, 6);
            // Relies on the three 32-bit words lying next to each other in the record: 3 times 4
            // bytes. The fill makes untouched words read as 0xCCCCCCCC, as in the table.
            std::memset(&loaded.dwGroupCipher, 0xCC, 12); // group, pairwise and key management
            m_editor->LoadProfile(&loaded, FALSE, TRUE, TRUE);
            const std::vector<std::string> texts = ComboTexts(IDC_NETPROP_AUTH);
            const auto found = std::find(texts.begin(), texts.end(), e.text);
            // The search compares whole texts, so WPA-PSK is not mistaken for WPA2-PSK.
            if (found == texts.end()) {
                // WPA2 switched off takes the WPA2 entries out, and only those.
                EXPECT_STREQ("0", wpa2) << what;
                EXPECT_NE(nullptr, std::strstr(e.text, "WPA2")) << what;
                continue;
            }
            // The position is taken from the list as it is now, because entries that are taken out
            // can move the ones after them.
            ChooseEntry(static_cast<int>(found - texts.begin()), e.encryption);
            TypeKeys("password1", "0123456789");
            RecordedBoxes().clear();
            Ok();
            ASSERT_TRUE(RecordedBoxes().empty()) << what << ": " << RecordedBoxes().front().text;
            const ProfileRecord& r = m_editor->m_Profile;
            EXPECT_EQ(e.stored.privacy, (r.dwFlags & ProfileFlags::Privacy) != 0) << what;
            EXPECT_EQ(e.stored.authMode,
                      GetProfileFlagField(r.dwFlags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift))
                << what;
            EXPECT_EQ(e.stored.ieee8021x, (r.dwFlags & ProfileFlags::Ieee8021x) != 0) << what;
            // Without 802.1X the mode column is just a filler and is not compared. With it the
            // mode tells apart entries that have the same authMode, such as WPA 802.1X and WPA2
            // CCKM, both 0.
            if (e.stored.ieee8021x) {
                EXPECT_EQ(e.stored.mode, GetProfileFlagField(r.dwFlags, ProfileFlags::Ieee8021xModeMask,
                                                             ProfileFlags::Ieee8021xModeShift))
                    << what;
            }
            EXPECT_EQ(e.stored.cipher,
                      GetProfileFlagField(r.dwFlags, ProfileFlags::CipherMask, ProfileFlags::CipherShift))
                << what;
            EXPECT_EQ(e.stored.groupAndPairwise, r.dwGroupCipher) << what;
            EXPECT_EQ(e.stored.groupAndPairwise, r.dwPairwiseCipher) << what;
            EXPECT_EQ(e.stored.akm, r.dwAkmSuite) << what;
            EXPECT_TRUE(r.dwFlags & ProfileFlags::Infrastructure) << what;
        }
    }
}

TEST_F(XpEditorEntryTest, AdHocWpaNoneStoresTheChosenCipher)
{
    const struct {
        const char* wpa2;
        int encryption;
        uint32_t cipher, words;
    } cases[] = {{"1", 0, ProfileCipher::Tkip, 4},
                 {"1", 1, ProfileCipher::Aes, 16},
                 {"0", 0, ProfileCipher::Tkip, 4},
                 {"0", 1, ProfileCipher::Aes, 16}};
    // An ad hoc profile offers the same two entries and the same two ciphers with WPA2_ENABLE at 1
    // and at 0. The switch must not influence what is stored.
    for (const auto& c : cases) {
        m_ini.WriteUiConfig(std::string("[UI Config]\nWPA2_ENABLE=") + c.wpa2 + "\n");
        OpenEditor();
        const ProfileRecord loaded = Record("Cell", "KvaCell", false, 11);
        m_editor->LoadProfile(&loaded, FALSE, TRUE, TRUE);
        ASSERT_EQ((std::vector<std::string>{"Open System", "WPA-None"}), ComboTexts(IDC_NETPROP_AUTH));
        ChooseEntry(1, c.encryption);
        EXPECT_EQ((std::vector<std::string>{"TKIP", "AES"}), ComboTexts(IDC_NETPROP_ENCRYPTION));
        EXPECT_TRUE(Shown(IDC_NETPROP_WPA_KEY)) << "WPA-None takes a passphrase, WPA2_ENABLE " << c.wpa2;
        TypeKeys("password1", "");
        RecordedBoxes().clear();
        Ok();
        ASSERT_TRUE(RecordedBoxes().empty()) << RecordedBoxes().front().text;
        const ProfileRecord& r = m_editor->m_Profile;
        EXPECT_FALSE(r.dwFlags & (ProfileFlags::Infrastructure | ProfileFlags::Ieee8021x));
        EXPECT_TRUE(r.dwFlags & ProfileFlags::Privacy);
        // The same number as WPA2-PSK in an infrastructure profile. The missing infrastructure
        // flag is what makes it WPA-None.
        EXPECT_EQ(3u, GetProfileFlagField(r.dwFlags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift));
        EXPECT_EQ(c.cipher, GetProfileFlagField(r.dwFlags, ProfileFlags::CipherMask, ProfileFlags::CipherShift));
        EXPECT_EQ(c.words, r.dwGroupCipher);
        EXPECT_EQ(c.words, r.dwPairwiseCipher);
        EXPECT_STREQ("password1", r.szKeyText);
        // The key of the ad hoc cell is derived from its SSID.
        const ProfileRecord expected = PskRecord("x", "KvaCell", 3, 3, "password1", 11);
        EXPECT_EQ(0, std::memcmp(expected.pmk, r.pmk, sizeof r.pmk));
    }
}

TEST_F(XpEditorEntryTest, FastAndCckmOnlyWithTheirSwitch)
{
    const std::vector<std::string> eapWithout = {"GTC", "TLS", "LEAP", "TTLS", "PEAP"};
    for (const char* config : {"", "CCX_CCKM_SHOW=0\n", "CCX_CCKM_SHOW=1\n"}) {
        m_ini.WriteUiConfig(std::string("[UI Config]\n") + config);
        OpenEditor();
        // True for the last configuration alone. A missing switch and a 0 have to behave alike.
        const bool shown = std::strstr(config, "=1") != nullptr;
        std::vector<std::string> eap = eapWithout;
        // FAST is added at the end, so the positions of the other five types do not depend on the
        // switch.
        if (shown) eap.push_back("FAST");
        EXPECT_EQ(eap, ComboTexts(IDC_NETPROP_EAP)) << config;
        const std::vector<std::string> auth = ComboTexts(IDC_NETPROP_AUTH);
        EXPECT_EQ(shown, std::count(auth.begin(), auth.end(), "WPA CCKM") == 1) << config;
        EXPECT_EQ(shown, std::count(auth.begin(), auth.end(), "WPA2 CCKM") == 1) << config;
        // The two CCKM entries make the difference between 7 and 9.
        EXPECT_EQ(shown ? 9u : 7u, auth.size()) << config;
    }
}

TEST_F(XpEditorEntryTest, FastRecordListsTheValidPacFiles)
{
    // A PAC file written as p1:A1 in the scenario is listed with AID A1 and IID p1. Without any
    // file nothing can be chosen, so the automatic box has to be checked even though the record
    // says otherwise.
    const struct {
        const char* pacFiles;
        std::vector<std::string> items;
        bool autoChecked;
    } cases[] = {
        {"", {}, true},
        {"PacFiles = p1:A1, p2:A2\n", {" AID = A1 IID = p1 ", " AID = A2 IID = p2 "}, false},
    };
    for (const auto& c : cases) {
        // The scenario is loaded and the adapter selected and initialised again for each case.
        // This happens before the editor opens, so the PAC list is built from this case's files.
        m_ini.folder().write("Pac.ini", std::string("[Adapter]\n[Certificates]\n") + c.pacFiles);
        ASSERT_TRUE(SimAir_LoadScenario(m_ini.folder().file("Pac.ini").c_str()));
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        m_ini.WriteUiConfig("[UI Config]\nCCX_CCKM_SHOW=1\n");
        OpenEditor();
        ProfileRecord loaded = XpEnterpriseRecord();
        SetField(loaded, ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift, ProfileEapType::Fast);
        // Automatic starts at 0, so the 1 expected without PAC files must come from the editor.
        // List position 1 exists only in the case with two files.
        loaded.dwPacAutomatic = 0;
        loaded.dwPacListPosition = 1;
        m_editor->LoadProfile(&loaded, FALSE, TRUE, TRUE);
        EXPECT_EQ(5, Position(IDC_NETPROP_EAP)) << "FAST";
        EXPECT_EQ(c.items, ComboTexts(IDC_NETPROP_PAC)) << c.pacFiles;
        // The item data is the file's place in the library, which here equals its place in the
        // list.
        for (size_t i = 0; i < c.items.size(); ++i)
            EXPECT_EQ(static_cast<LRESULT>(i), ::SendMessageA(Item(IDC_NETPROP_PAC), CB_GETITEMDATA, i, 0));
        EXPECT_EQ(c.autoChecked, Checked(IDC_NETPROP_AUTO_PAC)) << c.pacFiles;
        EXPECT_EQ(c.autoChecked ? 1u : 0u, m_editor->m_Profile.dwPacAutomatic) << c.pacFiles;
        EXPECT_EQ((std::vector<std::string>{"Auto", "Auth-TLS-Server", "Unauth-TLS-Server", "Anonymous"}),
                  ComboTexts(IDC_NETPROP_PROVISION));
        EXPECT_EQ((std::vector<std::string>{"Auto", "GTC", "TLS", "MSCHAP-V2"}), ComboTexts(IDC_NETPROP_TUNNEL));
        if (!c.items.empty()) {
            Shot("xp_network_property_fast");
            // Choosing a PAC keeps its list place and its place among the library's files.
            ::SendMessageA(Item(IDC_NETPROP_PAC), CB_SETCURSEL, 0, 0);
            // CB_SETCURSEL sends no notification, so the handler is called directly. The record
            // came with list position 1 and file index 2, and both must now be 0.
            m_editor->OnSelchangePac();
            EXPECT_EQ(0u, m_editor->m_Profile.dwPacListPosition);
            EXPECT_EQ(0u, m_editor->m_Profile.dwPacFileIndex);
        }
    }
}

TEST_F(XpEditorEntryTest, MeshIdIsTheSsidOfAMeshPointBeforeItsKeyIsDerived)
{
    // In role 1 the mesh ID replaces the SSID and the global MAP name stays empty. In role 2 the
    // SSID is kept and also copied to g_szMapSsid.
    const struct {
        int role;
        const char* ssid;
        const char* mapSsid;
    } cases[] = {{1, "KvaMeshOne", ""}, {2, "KvaMapNet", "KvaMapNet"}};
    for (const auto& c : cases) {
        // The mode and the role are set before the editor opens and the record is loaded. The MAP
        // name is emptied so that the second case cannot be satisfied by an old value.
        g_nOpMode = kOpModeMesh;
        g_nMeshType = c.role;
        std::memset(g_szMapSsid, 0, sizeof g_szMapSsid);
        OpenEditor();
        ProfileRecord loaded = PskRecord("Mesh", "KvaMapNet", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "", 1);
        m_editor->LoadProfile(&loaded, FALSE, TRUE, TRUE);
        // The record is an infrastructure WPA2-PSK profile, yet in mesh mode the list is the short
        // one known from ad hoc profiles. Position 1 chosen below is therefore WPA-None.
        ASSERT_EQ((std::vector<std::string>{"Open System", "WPA-None"}), ComboTexts(IDC_NETPROP_AUTH));
        ::SetWindowTextA(Item(IDC_NETPROP_MESH_ID), "KvaMeshOne");
        ChooseEntry(1, 1);
        TypeKeys("password1", "");
        RecordedBoxes().clear();
        Ok();
        ASSERT_TRUE(RecordedBoxes().empty()) << RecordedBoxes().front().text;
        const ProfileRecord& r = m_editor->m_Profile;
        EXPECT_STREQ("KvaMeshOne", r.szMeshId) << c.role;
        EXPECT_STREQ(c.ssid, r.szSsid) << c.role;
        EXPECT_STREQ(c.mapSsid, g_szMapSsid) << c.role;
        // The expected key uses the name that ends up in the record. In role 1 that is KvaMeshOne
        // and not the loaded KvaMapNet, so a key derived before the SSID was replaced would
        // differ.
        const ProfileRecord expected = PskRecord("x", c.ssid, 3, 3, "password1", 1);
        EXPECT_EQ(0, std::memcmp(expected.pmk, r.pmk, sizeof r.pmk)) << "key of the linked name, role " << c.role;
        CloseEditor();
    }
    // These globals outlive the test. Left in mesh mode, later tests would get the short
    // authentication list.
    g_nOpMode = kOpModeStation;
    g_nMeshType = 0;
}

// Opening a profile and pressing OK without a change must not alter it. Three kinds of record go
// through: 802.1X with TKIP, CCKM with AES and a passphrase profile.
TEST_F(XpEditorEntryTest, LoadThenOkChangesNoByte)
{
    m_ini.WriteUiConfig("[UI Config]\nCCXRM_SHOW=1\nCCX_CCKM_SHOW=1\n");
    ProfileRecord enterprise = XpEnterpriseRecord();
    // The certificate the list shows first, as a former OK stored it.
    PutText(enterprise.szCertEntryText1, "alice@kva.test");
    // Both certificate texts have to match the first entry of the list. Otherwise the list's own
    // texts would replace them on OK and count as a change.
    PutText(enterprise.szCertEntryText2, "Kva Test CA");
    ProfileRecord cckm = enterprise;
    // Mode, cipher field and cipher words are changed together so that they fit each other. The
    // key management word stays at WPA 802.1X, which is also what OK stores for WPA2 CCKM.
    SetField(cckm, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift, ProfileIeee8021xMode::Wpa2Cckm);
    SetField(cckm, ProfileFlags::CipherMask, ProfileFlags::CipherShift, ProfileCipher::Aes);
    cckm.dwGroupCipher = cckm.dwPairwiseCipher = WpaCipherSuite::Aes;
    ProfileRecord psk = PskRecord("Home", "HomeNet", ProfileAuthMode::WpaPsk, ProfileCipher::Aes, "password1", 6);
    psk.dwGroupCipher = psk.dwPairwiseCipher = WpaCipherSuite::Aes;
    psk.dwAkmSuite = AkmSuite::WpaPsk;
    psk.bRadioMeasurement = 1;
    // Outside mesh mode the mesh ID has no use, but a value already in the record must come back
    // as it was loaded.
    PutText(psk.szMeshId, "NotStoredHere");
    const ProfileRecord* records[] = {&enterprise, &cckm, &psk};
    for (const ProfileRecord* loaded : records) {
        OpenEditor();
        m_editor->LoadProfile(loaded, FALSE, TRUE, TRUE);
        RecordedBoxes().clear();
        Ok();
        ASSERT_TRUE(RecordedBoxes().empty()) << RecordedBoxes().front().text;
        const BYTE* before = reinterpret_cast<const BYTE*>(loaded);
        const BYTE* after = reinterpret_cast<const BYTE*>(&m_editor->m_Profile);
        // Compares byte by byte rather than with one memcmp, so a failure names the offset of each
        // byte that changed.
        for (size_t i = 0; i < sizeof(ProfileRecord); ++i)
            EXPECT_EQ(before[i], after[i]) << loaded->szProfileName << " byte " << i;
    }
}

TEST_F(XpEditorEntryTest, RefusedOkLeavesTheEditedRecordAsItWas)
{
    OpenEditor();
    const ProfileRecord loaded = PskRecord("Home", "HomeNet", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "", 6);
    m_editor->LoadProfile(&loaded, FALSE, TRUE, TRUE);
    ::SetWindowTextA(Item(IDC_NETPROP_SSID), "OtherNet");
    // Five characters are below the minimum of 8, so OK refuses. The changed SSID is valid and
    // shows that a refusal holds back the good edits too.
    TypeKeys("short", "");
    // The copy is taken after typing. Whatever the change handlers already wrote is part of it,
    // and the comparison covers the work of OK alone.
    const ProfileRecord before = m_editor->m_Profile;
    Ok();
    ASSERT_EQ(1u, RecordedBoxes().size());
    EXPECT_EQ(0, std::memcmp(&before, &m_editor->m_Profile, sizeof before));
}

TEST_F(XpEditorEntryTest, WindowsLogonSourceShowsTheLogonTextsAndLocksTheCredentials)
{
    // The logon data has to be there before the source is switched, because that is when the
    // editor fills the boxes from it.
    ASSERT_TRUE(ZX_SetLoginInfo("user1", "logon-secret", "CORP"));
    OpenEditor();
    ProfileRecord loaded = XpEnterpriseRecord();
    // Starts from saved credentials, where the boxes can be edited, so that the lock seen later
    // comes from the change of source.
    loaded.dwCredentialSource = CredentialSource::Saved;
    m_editor->LoadProfile(&loaded, FALSE, TRUE, TRUE);
    EXPECT_TRUE(::IsWindowEnabled(Item(IDC_NETPROP_IDENTITY)));
    ::SendMessageA(Item(IDC_NETPROP_CREDENTIAL_SOURCE), CB_SETCURSEL, 1, 0);
    m_editor->OnSelchangeCredentialSource();
    EXPECT_EQ("user1", Text(IDC_NETPROP_IDENTITY));
    EXPECT_EQ("user1", Text(IDC_NETPROP_USERNAME));
    EXPECT_EQ("CORP", Text(IDC_NETPROP_DOMAIN));
    // User name and domain are replaced by the logon's, but the password box keeps the text from
    // the record. The logon password must not appear in the editor.
    EXPECT_EQ("secret-1", Text(IDC_NETPROP_PASSWORD)) << "the record's own password";
    const int locked[] = {IDC_NETPROP_IDENTITY, IDC_NETPROP_USERNAME, IDC_NETPROP_DOMAIN, IDC_NETPROP_PASSWORD};
    for (int id : locked) EXPECT_FALSE(::IsWindowEnabled(Item(id))) << id;
    Ok();
    ASSERT_TRUE(RecordedBoxes().empty()) << RecordedBoxes().front().text;
    const ProfileRecord& r = m_editor->m_Profile;
    EXPECT_EQ(CredentialSource::WindowsLogon, r.dwCredentialSource);
    EXPECT_STREQ("user1", r.szIdentity);
    EXPECT_STREQ("CORP", r.szDomain);
    EXPECT_STREQ("", r.szLogonPassword) << "the logon password stays out of the record";
}

TEST_F(XpEditorEntryTest, AdHocBoxSwitchesTheListByPosition)
{
    // The position is carried over, not the meaning. Position 3 or 8 of the long list becomes 1,
    // the last of the two ad hoc entries. On the way back it stays at 1, so the former choice is
    // not restored.
    const struct {
        int infrastructurePosition;
        int adHocPosition;
        int backPosition;
    } cases[] = {{0, 0, 0}, {3, 1, 1}, {8, 1, 1}};
    m_ini.WriteUiConfig("[UI Config]\nCCX_CCKM_SHOW=1\n");
    for (const auto& c : cases) {
        OpenEditor();
        const ProfileRecord loaded = Record("Home", "HomeNet", true, 6);
        m_editor->LoadProfile(&loaded, FALSE, TRUE, TRUE);
        ChooseEntry(c.infrastructurePosition, 0);
        // SetCheck does not send a click, so the handler is called by hand after the box has its
        // new state.
        m_editor->m_AdHocCheck.SetCheck(BST_CHECKED);
        m_editor->OnClickedAdHoc();
        EXPECT_EQ((std::vector<std::string>{"Open System", "WPA-None"}), ComboTexts(IDC_NETPROP_AUTH));
        EXPECT_EQ(c.adHocPosition, Position(IDC_NETPROP_AUTH)) << c.infrastructurePosition;
        EXPECT_FALSE(m_editor->m_Profile.dwFlags & ProfileFlags::Infrastructure);
        // The channel can be chosen for an ad hoc profile alone. Going back to infrastructure
        // locks it again.
        EXPECT_TRUE(::IsWindowEnabled(Item(IDC_NETPROP_CHANNEL)));
        m_editor->m_AdHocCheck.SetCheck(BST_UNCHECKED);
        m_editor->OnClickedAdHoc();
        EXPECT_EQ(9u, ComboTexts(IDC_NETPROP_AUTH).size());
        EXPECT_EQ(c.backPosition, Position(IDC_NETPROP_AUTH)) << c.infrastructurePosition;
        EXPECT_TRUE(m_editor->m_Profile.dwFlags & ProfileFlags::Infrastructure);
        EXPECT_FALSE(::IsWindowEnabled(Item(IDC_NETPROP_CHANNEL)));
    }
}

TEST_F(XpEditorEntryTest, FastInnerTlsOrTlsServerProvisioningTakesAUserCertificate)
{
    m_ini.WriteUiConfig("[UI Config]\nCCX_CCKM_SHOW=1\n");
    // Inner 2 is TLS, and provisioning 1 and 2 are the two TLS server choices; either is enough to
    // need a certificate. So 2/0, 0/1 and 0/2 give 1. Inner 3 (MSCHAP-V2) with automatic
    // provisioning and anonymous provisioning with an automatic inner method give 0.
    const struct {
        int inner, provisioning;
        uint32_t useCertificate;
    } cases[] = {{3, 0, 0}, {2, 0, 1}, {0, 1, 1}, {0, 2, 1}, {0, 3, 0}};
    for (const auto& c : cases) {
        OpenEditor();
        ProfileRecord loaded = XpEnterpriseRecord();
        SetField(loaded, ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift, ProfileEapType::Fast);
        m_editor->LoadProfile(&loaded, FALSE, TRUE, TRUE);
        ::SendMessageA(Item(IDC_NETPROP_PROVISION), CB_SETCURSEL, static_cast<WPARAM>(c.provisioning), 0);
        // Each handler runs after its own list has changed. The certificate flag is read after
        // both, so it has to reflect the pair and not just the list that changed last.
        m_editor->OnSelchangeProvisionMode();
        ::SendMessageA(Item(IDC_NETPROP_TUNNEL), CB_SETCURSEL, static_cast<WPARAM>(c.inner), 0);
        m_editor->OnSelchangeTunnel();
        const ProfileRecord& r = m_editor->m_Profile;
        EXPECT_EQ(static_cast<uint32_t>(c.inner),
                  GetProfileFlagField(r.dwFlags, ProfileFlags::FastInnerMask, ProfileFlags::FastInnerShift));
        EXPECT_EQ(
            static_cast<uint32_t>(c.provisioning),
            GetProfileFlagField(r.dwFlags, ProfileFlags::FastProvisioningMask, ProfileFlags::FastProvisioningShift));
        EXPECT_EQ(0u, GetProfileFlagField(r.dwFlags, ProfileFlags::PeapInnerMask, ProfileFlags::PeapInnerShift))
            << "the PEAP bits stay";
        EXPECT_EQ(c.useCertificate, r.dwUseCertificate) << c.inner << "/" << c.provisioning;
    }
}
