// The XP edition's Profile Information pane names a stored profile's security as its record
// holds it: an ad hoc profile keyed by a pass phrase is a WPA-None profile, whatever cipher.
#include "xp/tests/skinwin/XpSkinWindowFixture.h"

#include <cstring>

#include "skinui/KavloPageProfileDlg.h"
#include "station/ProfileList.h"

namespace {

using xpskin::XpSkinWindowTest;

class XpProfileInformation : public XpSkinWindowTest {
protected:
    void Store(const char* name, uint32_t flags)
    {
        ProfileRecord record;
        std::memset(&record, 0, sizeof record);
        std::strcpy(record.szProfileName, name);
        std::strcpy(record.szSsid, "KvaCell");
        record.dwFlags = flags;
        record.wChannel = 6;
        m_profiles->StagedProfile = record;
        m_profiles->AddEditedProfile();
        ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
        m_profiles->OnSetActive();
    }
    std::string SecurityShownFor(const char* name)
    {
        CKavloPageProfileDlg& list = *m_main->m_pProfilePage;
        int row = -1;
        for (size_t i = 0; i < list.m_rows.size(); ++i)
            if (list.m_rows[i].name == name) row = static_cast<int>(i);
        if (row < 0) return "<no row>";
        LVITEMA state = {};
        state.stateMask = LVIS_SELECTED;
        state.state = LVIS_SELECTED;
        list.m_list.SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
        NMLISTVIEW note = {};
        note.hdr.hwndFrom = list.m_list.m_hWnd;
        note.hdr.idFrom = 1000;
        note.hdr.code = NM_CLICK;
        note.iItem = -1;
        list.SendMessage(WM_NOTIFY, 1000, reinterpret_cast<LPARAM>(&note));
        return Item(&list, 1004);
    }
};

TEST_F(XpProfileInformation, AnAdHocPassPhraseProfileShowsAsWpaNoneAndAnInfrastructureOneAsItsKind)
{
    g_LangTable.IDS_WPANONE = "WPA-None";
    Open();
    auto wpa = [](uint32_t authMode, uint32_t cipher) {
        return ProfileFlags::Privacy | SetProfileFlagField(SetProfileFlagField(0, ProfileFlags::AuthModeMask,
                                                                               ProfileFlags::AuthModeShift, authMode),
                                                           ProfileFlags::CipherMask, ProfileFlags::CipherShift, cipher);
    };
    const struct {
        const char* name;
        uint32_t flags;
        const char* security;
    } cases[] = {
        // What the XP editor stores for its ad hoc "WPA-None" entry, with either cipher.
        {"CellTkip", wpa(ProfileAuthMode::Wpa2Psk, ProfileCipher::Tkip), "WPA-None"},
        {"CellAes", wpa(ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes), "WPA-None"},
        {"Home", ProfileFlags::Infrastructure | wpa(ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes), "WPA2-PSK"},
        {"Open", 0, "Disable"},
    };
    for (const auto& c : cases) Store(c.name, c.flags);
    for (const auto& c : cases) EXPECT_EQ(c.security, SecurityShownFor(c.name)) << c.name;
}

} // namespace
