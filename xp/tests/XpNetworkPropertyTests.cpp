// The XP edition's profile editor: its own template and controls, what loading shows of the
// XP fields and what OK stores of them, and the key-format accessors of the skin WEP pages.
#include "xp/tests/XpTestSupport.h"

#include <memory>
#include <string>

#include "base/tests/BaseTestSupport.h"
#include "classlib/tests/TestSupport.h"
#include "classlib/tests/WindowPicture.h"
#include "station/NetworkProperty.h"

using namespace linktest;
using namespace xptest;

namespace {

class XpEditorTest : public XpTest {
protected:
    void SetUp() override
    {
        XpTest::SetUp();
        EnsureCommonControls();
        m_ini.WriteUiConfig("[UI Config]\n");
        m_ini.WriteStrings("");
        m_previousBoxHook = KvaSetMessageBoxHook(RecordMessageBox);
        RecordedBoxes().clear();
        RecordedBoxAnswer() = IDOK;
    }
    void TearDown() override
    {
        CloseEditor();
        KvaSetMessageBoxHook(m_previousBoxHook);
        XpTest::TearDown();
    }

    void OpenEditor()
    {
        CloseEditor();
        m_host = std::make_unique<HostWindow>(900, 660);
        m_editor = std::make_unique<CNetworkProperty>();
        ASSERT_TRUE(m_editor->CreatePage(m_host.get()));
        m_editor->ShowWindow(SW_SHOW);
    }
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
    bool Shown(int id) const { return HasVisibleStyle(Item(id)); }
    bool Checked(int id) const { return ::SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    int Position(int id) const { return static_cast<int>(::SendMessageA(Item(id), CB_GETCURSEL, 0, 0)); }
    int Limit(int id) const { return static_cast<int>(::SendMessageA(Item(id), EM_GETLIMITTEXT, 0, 0)); }
    void Ok() const { m_editor->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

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
    r.dwPacListPosition = 1;
    r.dwPacFileIndex = 2;
    r.dwPacAutomatic = 1;
    return r;
}

} // namespace

TEST_F(XpEditorTest, TemplateHasTheXpControlsWithLimitsOfTheirFields)
{
    OpenEditor();
    KeepWindowPicture(m_editor->m_hWnd, "xp_network_property");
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
}

TEST_F(XpEditorTest, CcxSwitchesShowTheirControls)
{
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
    const ProfileRecord loaded = XpEnterpriseRecord();
    m_editor->LoadProfile(&loaded, FALSE, TRUE, TRUE);
    EXPECT_EQ("CORP", Text(IDC_NETPROP_DOMAIN));
    EXPECT_EQ("MeshOne", Text(IDC_NETPROP_MESH_ID));
    EXPECT_EQ(2, Position(IDC_NETPROP_CREDENTIAL_SOURCE));
    EXPECT_TRUE(Checked(IDC_NETPROP_RADIO_MEASUREMENT));

    // Sentinels where OK must write what the controls show.
    std::memset(m_editor->m_Profile.szDomain, 0xCC, sizeof m_editor->m_Profile.szDomain);
    std::memset(m_editor->m_Profile.szCertificateName, 0xCC, sizeof m_editor->m_Profile.szCertificateName);
    m_editor->m_Profile.bRadioMeasurement = 0xCC;
    Ok();
    EXPECT_TRUE(RecordedBoxes().empty()) << RecordedBoxes().front().text;
    const ProfileRecord& saved = m_editor->m_Profile;
    EXPECT_STREQ("CORP", saved.szDomain);
    EXPECT_STREQ("MeshOne", saved.szMeshId);
    EXPECT_STREQ("cert://user/jo", saved.szCertificateName);
    EXPECT_EQ(CredentialSource::Prompt, saved.dwCredentialSource);
    EXPECT_EQ(1, saved.bRadioMeasurement);
    EXPECT_EQ(1u, saved.dwPacListPosition);
    EXPECT_EQ(2u, saved.dwPacFileIndex);
    EXPECT_EQ(1u, saved.dwPacAutomatic);
}

TEST_F(XpEditorTest, RadioMeasurementBoxDecidesTheStoredByte)
{
    m_ini.WriteUiConfig("[UI Config]\nCCXRM_SHOW=1\n");
    OpenEditor();
    ProfileRecord loaded = XpEnterpriseRecord();
    loaded.bRadioMeasurement = 0;
    m_editor->LoadProfile(&loaded, FALSE, TRUE, TRUE);
    EXPECT_FALSE(Checked(IDC_NETPROP_RADIO_MEASUREMENT));
    ::SendMessageA(Item(IDC_NETPROP_RADIO_MEASUREMENT), BM_SETCHECK, BST_CHECKED, 0);
    m_editor->m_Profile.bRadioMeasurement = 0xCC;
    Ok();
    EXPECT_EQ(1, m_editor->m_Profile.bRadioMeasurement);
}

TEST_F(XpEditorTest, KeyFormatIsTheFirstKeyByteWhenItIsZeroOrOne)
{
    OpenEditor();
    const struct {
        char first;
        int format;
    } cases[] = {{0, 0}, {1, 1}, {'1', -1}, {'0', -1}, {2, -1}};
    for (const auto& c : cases) {
        std::memset(m_editor->m_Profile.szKeyText, 0xCC, sizeof m_editor->m_Profile.szKeyText);
        m_editor->m_Profile.szKeyText[0] = c.first;
        EXPECT_EQ(c.format, m_editor->GetKeyFormat()) << int(c.first);
    }
    m_editor->SetKeyFormat(1);
    EXPECT_EQ(1, m_editor->m_Profile.szKeyText[0]);
    EXPECT_EQ(1, m_editor->GetKeyFormat());
    m_editor->m_pProfile = nullptr;
    EXPECT_EQ(-1, m_editor->GetKeyFormat());
    m_editor->SetKeyFormat(0); // no record: nothing to change
    m_editor->m_pProfile = &m_editor->m_Profile;
    EXPECT_EQ(1, m_editor->GetKeyFormat());
}

TEST_F(XpEditorTest, OkRefusesWithOneBoxAndStoresNothing)
{
    const std::string key64g = std::string(63, 'a') + "g";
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
        if (c.adHoc) loaded.dwFlags &= ~ProfileFlags::Infrastructure;
        m_editor->LoadProfile(&loaded, FALSE, TRUE, TRUE);
        ::SetWindowTextA(Item(IDC_NETPROP_NAME), c.name);
        ::SetWindowTextA(Item(IDC_NETPROP_WPA_KEY), c.key.c_str());
        ::EnableWindow(Item(IDC_NETPROP_WPA_CONFIRM), TRUE);
        ::SetWindowTextA(Item(IDC_NETPROP_WPA_CONFIRM), c.confirm.c_str());
        g_bForceRelink = 0;
        g_bProfileEditorOpen = 1;
        RecordedBoxes().clear();
        Ok();
        ASSERT_EQ(1u, RecordedBoxes().size()) << c.box;
        EXPECT_EQ(c.box, RecordedBoxes().back().text);
        EXPECT_FALSE(m_editor->m_bLastOkStored) << c.box;
        EXPECT_EQ(0, g_bForceRelink) << c.box;
        EXPECT_EQ(1, g_bProfileEditorOpen) << c.box;
    }
}

TEST_F(XpEditorTest, SuccessfulOkAsksForARelinkAndEndsTheEditorUse)
{
    OpenEditor();
    const ProfileRecord loaded = PskRecord("Home", "", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "password1", 6);
    m_editor->LoadProfile(&loaded, FALSE, TRUE, TRUE);
    ::EnableWindow(Item(IDC_NETPROP_WPA_CONFIRM), TRUE);
    ::SetWindowTextA(Item(IDC_NETPROP_WPA_CONFIRM), "password1");
    g_bForceRelink = 0;
    g_bProfileEditorOpen = 1;
    Ok();
    EXPECT_TRUE(RecordedBoxes().empty()) << RecordedBoxes().front().text;
    EXPECT_STREQ("Home", m_editor->m_Profile.szSsid) << "an empty SSID takes the name";
    EXPECT_EQ(1, g_bForceRelink);
    EXPECT_EQ(0, g_bProfileEditorOpen);
}
