#pragma once
// Twin records on the skinned profile page: two stored records of one name, as an earlier
// version's store, a hand edit or a kill during a delete leaves them. Delete and the wizard's Edit
// act on the twin whose row the user chose, with and without a key that does not open, also after
// the rows were sorted; where names do not repeat, a delete removes the record and an edit moves
// it to the end of the list. Every link that starts from a chosen record (Apply, Set Default, the
// wizard's Activate Now, the stored default, the set-up wizards' and WPS's default link) links
// that twin on the simulated radio and marks it alone as the default. Both editions run the
// tables in their own skin page fixture.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "classlib/CRegKey.h"
#include "classlib/tests/RegistryValues.h"
#include "classlib/tests/TestSupport.h"
#include "skinkit/TabSerialDialog.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/KavloPageProfileDlg.h"
#include "station/DefaultProfileLink.h"
#include "station/ProfileSecrets.h"
#include "station/ProfileStore.h"
#include "station/WLanProfilePage.h"
#include "station/tests/LinkTestSupport.h"
#include "wizards/EzConfigLinkBack.h"

namespace skintwins {

using linktest::PskRecord;
using linktest::Record;

// The stored list: "Home" twice (one name, SSID and kind, each with a key of its own, told apart
// by their cipher), and "Lab" twice (one name, two networks).
inline std::vector<ProfileRecord> TwinsList()
{
    return {PskRecord("Home", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "first twin's passphrase",
                      kProfileChannelAuto),
            Record("Office", "KvaOffice", true, kProfileChannelAuto),
            Record("Lab", "KvaZeta", true, kProfileChannelAuto),
            PskRecord("Home", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Tkip, "second twin's passphrase",
                      kProfileChannelAuto),
            Record("Lab", "KvaAlpha", true, kProfileChannelAuto)};
}
// The place of the second Home in TwinsList.
constexpr int kSecondHome = 3;

constexpr const char* kTypedPassphrase = "typed on the edit";

// "Home AES", "Lab KvaZeta": what tells the records of the list apart; "Home edited" for a Home
// that holds the passphrase typed on the edit.
inline std::string Label(const std::string& name, const std::string& ssid, const std::string& cipher)
{
    return name + (name == "Lab" ? " " + ssid : name == "Home" ? " " + cipher : std::string());
}
inline std::string Label(const ProfileRecord& r)
{
    if (std::strcmp(r.szKeyText, kTypedPassphrase) == 0) return std::string(r.szProfileName) + " edited";
    const uint32_t cipher = GetProfileFlagField(r.dwFlags, ProfileFlags::CipherMask, ProfileFlags::CipherShift);
    return Label(r.szProfileName, r.szSsid,
                 cipher == ProfileCipher::Aes    ? "AES"
                 : cipher == ProfileCipher::Tkip ? "TKIP"
                                                 : "");
}

struct TwinCase {
    const char* what;
    bool secondHomeLocked; // its key value is damaged inside: this user cannot open it
    bool sortedBySsid; // the rows sorted before the click
    bool edit; // the wizard's Edit with a new passphrase for a Home, else Delete
    const char* row; // the label of the record whose row the user chose
    std::vector<std::string> stored; // the labels of the stored list after the save (Label)
};

inline const std::vector<TwinCase>& TwinCases()
{
    static const std::vector<TwinCase> cases = {
        {"delete the first Home",
         false,
         false,
         false,
         "Home AES",
         {"Office", "Lab KvaZeta", "Home TKIP", "Lab KvaAlpha"}},
        {"delete the second Home",
         false,
         false,
         false,
         "Home TKIP",
         {"Home AES", "Office", "Lab KvaZeta", "Lab KvaAlpha"}},
        {"delete the first Home, the second's key locked",
         true,
         false,
         false,
         "Home AES",
         {"Office", "Lab KvaZeta", "Home TKIP", "Lab KvaAlpha"}},
        {"delete the second Home, its key locked",
         true,
         false,
         false,
         "Home TKIP",
         {"Home AES", "Office", "Lab KvaZeta", "Lab KvaAlpha"}},
        {"edit the first Home",
         false,
         false,
         true,
         "Home AES",
         {"Office", "Lab KvaZeta", "Home TKIP", "Lab KvaAlpha", "Home edited"}},
        {"edit the second Home",
         false,
         false,
         true,
         "Home TKIP",
         {"Home AES", "Office", "Lab KvaZeta", "Lab KvaAlpha", "Home edited"}},
        {"edit the first Home, the second's key locked",
         true,
         false,
         true,
         "Home AES",
         {"Office", "Lab KvaZeta", "Home TKIP", "Lab KvaAlpha", "Home edited"}},
        {"edit the second Home, its key locked: the typed passphrase is kept",
         true,
         false,
         true,
         "Home TKIP",
         {"Home AES", "Office", "Lab KvaZeta", "Lab KvaAlpha", "Home edited"}},
        // Sorted by SSID, the second Lab's row stands above the first's.
        {"delete the second Lab, rows sorted",
         false,
         true,
         false,
         "Lab KvaAlpha",
         {"Home AES", "Office", "Lab KvaZeta", "Home TKIP"}},
        {"edit the first Lab, rows sorted",
         false,
         true,
         true,
         "Lab KvaZeta",
         {"Home AES", "Office", "Home TKIP", "Lab KvaAlpha", "Lab KvaZeta"}},
        {"delete a name that does not repeat",
         false,
         false,
         false,
         "Office",
         {"Home AES", "Lab KvaZeta", "Home TKIP", "Lab KvaAlpha"}},
        {"edit a name that does not repeat",
         false,
         false,
         true,
         "Office",
         {"Home AES", "Lab KvaZeta", "Home TKIP", "Lab KvaAlpha", "Office"}},
    };
    return cases;
}

// --- Links that start from a chosen twin -----------------------------------------------------

// "X", then "Dup" twice: on two networks of the scenario, each with its right passphrase, or
// both on KvaHome where only the second twin's passphrase is right.
constexpr const char* kWrongPassphrase = "not this network's passphrase";
inline std::vector<ProfileRecord> LinkTwinsList(bool oneNetwork)
{
    return {linktest::Record("X", "KvaCafe", true, kProfileChannelAuto),
            PskRecord("Dup", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes,
                      oneNetwork ? kWrongPassphrase : "correct horse battery", kProfileChannelAuto),
            oneNetwork ? PskRecord("Dup", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes,
                                   "correct horse battery", kProfileChannelAuto)
                       : PskRecord("Dup", "KvaOffice", ProfileAuthMode::WpaPsk, ProfileCipher::Tkip,
                                   "office-passphrase-42", kProfileChannelAuto)};
}
// "Dup KvaOffice", "Dup KvaHome wrong key", "X KvaCafe".
inline std::string LinkLabel(const ProfileRecord& r)
{
    return std::string(r.szProfileName) + " " + r.szSsid +
           (std::strcmp(r.szKeyText, kWrongPassphrase) == 0 ? " wrong key" : "");
}

enum class LinkPath {
    ApplyOnSkinRow, // the skinned page's Apply on the twin's row
    SetDefaultOnClassicRow, // the classic page's Set Default on the twin's row
    DoubleClickOnClassicRow,
    ActivateNowAfterEdit, // the skinned wizard's Edit of the twin, its passphrase, Activate Now
    LinkAtItsPlace, // the easy-setup wizard's link of the default's place
    StoredDefault, // the default link at start, after a replug or a relink
    WpsLinkBack, // the profile page's default-or-any link after WPS
    SetupWizardLinkBack, // the set-up wizard's default-or-any link
};

struct LinkCase {
    const char* what;
    bool oneNetwork; // LinkTwinsList
    std::vector<bool> defaultBefore; // the Default flag of each stored record before
    LinkPath path;
    // The Dup the path starts from (its place among the Dups); for the stored default and the
    // links back, the one that carries the flag.
    int twin;
    const char* linked; // the outcome note of the link on the simulated radio
    std::vector<std::string> defaultsAfter; // LinkLabel of the stored records with the flag
};

inline const std::vector<LinkCase>& LinkCases()
{
    static const std::vector<LinkCase> cases = {
        {"Apply on the first twin's row",
         false,
         {true, false, false},
         LinkPath::ApplyOnSkinRow,
         0,
         "link to 'KvaHome' up",
         {"Dup KvaHome"}},
        {"Apply on the second twin's row",
         false,
         {true, false, false},
         LinkPath::ApplyOnSkinRow,
         1,
         "link to 'KvaOffice' up",
         {"Dup KvaOffice"}},
        {"Apply on the second twin's row, the first the default",
         false,
         {false, true, false},
         LinkPath::ApplyOnSkinRow,
         1,
         "link to 'KvaOffice' up",
         {"Dup KvaOffice"}},
        {"Apply on the second twin's row, one network, only its passphrase right",
         true,
         {false, false, false},
         LinkPath::ApplyOnSkinRow,
         1,
         "link to 'KvaHome' up",
         {"Dup KvaHome"}},
        {"Set Default on the second twin's classic row",
         false,
         {false, false, false},
         LinkPath::SetDefaultOnClassicRow,
         1,
         "link to 'KvaOffice' up",
         {"Dup KvaOffice"}},
        {"a double-click on the second twin's classic row",
         false,
         {false, false, false},
         LinkPath::DoubleClickOnClassicRow,
         1,
         "link to 'KvaOffice' up",
         {"Dup KvaOffice"}},
        {"Activate Now after an edit of the second twin",
         false,
         {false, false, false},
         LinkPath::ActivateNowAfterEdit,
         1,
         "link to 'KvaOffice' up",
         {"Dup KvaOffice"}},
        {"Activate Now after an edit of the first twin",
         false,
         {false, false, true},
         LinkPath::ActivateNowAfterEdit,
         0,
         "link to 'KvaHome' up",
         {"Dup KvaHome"}},
        {"the easy-setup wizard links the second twin's place",
         false,
         {false, false, true},
         LinkPath::LinkAtItsPlace,
         1,
         "link to 'KvaOffice' up",
         {"Dup KvaOffice"}},
        {"a start with the second twin the only default",
         false,
         {false, false, true},
         LinkPath::StoredDefault,
         1,
         "link to 'KvaOffice' up",
         {"Dup KvaOffice"}},
        {"a start with the second twin the only default, one network",
         true,
         {false, false, true},
         LinkPath::StoredDefault,
         1,
         "link to 'KvaHome' up",
         {"Dup KvaHome"}},
        // As the store was written before twins were told apart: the first of them.
        {"a start with both twins the default",
         false,
         {false, true, true},
         LinkPath::StoredDefault,
         0,
         "link to 'KvaHome' up",
         {"Dup KvaHome", "Dup KvaOffice"}},
        {"the link back after WPS, the second twin the default",
         false,
         {false, false, true},
         LinkPath::WpsLinkBack,
         1,
         "link to 'KvaOffice' up",
         {"Dup KvaOffice"}},
        {"the set-up wizard's link back, the second twin the default",
         false,
         {false, false, true},
         LinkPath::SetupWizardLinkBack,
         1,
         "link to 'KvaOffice' up",
         {"Dup KvaOffice"}},
    };
    return cases;
}

// The first outcome of a link on the simulated radio ("link to 'KvaHome' up", "... refused: ..."),
// or "" when none came within the guard. The window's messages are handled meanwhile: the link
// info page the wizard shows takes part in the link.
inline std::string FirstLinkOutcome()
{
    std::string outcome;
    PumpUntil(
        [&outcome] {
            for (const std::string& line : linktest::JournalLines("#")) {
                const size_t at = line.find("link to '");
                if (at == std::string::npos) continue;
                const std::string note = line.substr(at);
                if (note.find("' up") != std::string::npos || note.find("' refused") != std::string::npos ||
                    note.find("' failed") != std::string::npos) {
                    outcome = note.substr(0, note.find(" ("));
                    return true;
                }
            }
            return false;
        },
        20000);
    return outcome;
}

template <typename Fixture>
class SkinProfileTwins : public Fixture {
protected:
    void SetUp() override
    {
        g_bCheckDefaultProfile = 0; // no placeholder profile of a first start
        Fixture::SetUp();
    }

    void Run(const TwinCase& c)
    {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::vector<BYTE>> blobs; // each Home's key value as stored
        ASSERT_NO_FATAL_FAILURE(StoreTwins(c.secondHomeLocked, &blobs));
        this->m_profiles->OnSetActive();
        this->m_main->OnProfile();
        CKavloPageProfileDlg& list = *this->m_main->m_pProfilePage;
        if (c.sortedBySsid) {
            list.m_bSortAscending = 1;
            NMLISTVIEW note = {};
            note.hdr.hwndFrom = list.m_list.m_hWnd;
            note.hdr.idFrom = 1000;
            note.hdr.code = LVN_COLUMNCLICK;
            note.iItem = -1;
            note.iSubItem = 2;
            list.SendMessage(WM_NOTIFY, 1000, reinterpret_cast<LPARAM>(&note));
        }
        const int row = RowOf(list, c.row);
        ASSERT_GE(row, 0) << c.row;
        SelectRow(list, row);
        if (c.edit) {
            ASSERT_NO_FATAL_FAILURE(EditWithTheWizard(list));
        } else {
            this->Click(&list, 1009);
            this->m_profiles->WritePendingChange();
        }
        ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
        EXPECT_TRUE(RecordedBoxes().empty()) << ::testing::PrintToString(this->BoxTexts());

        std::vector<ProfileRecord> stored(kMaxProfiles);
        stored.resize(static_cast<size_t>(LoadProfileList(stored.data(), kMaxProfiles)));
        std::vector<std::string> labels;
        for (const ProfileRecord& r : stored) labels.push_back(Label(r));
        EXPECT_EQ(c.stored, labels);
        // A Home that was not edited keeps its key value byte for byte, and opens as before.
        for (size_t i = 0; i < stored.size(); ++i) {
            const auto before = blobs.find(labels[i]);
            if (before == blobs.end()) continue;
            EXPECT_TRUE(before->second == KeyValueOf(static_cast<int>(i)))
                << labels[i] << ": its key value byte for byte";
            const bool locked = c.secondHomeLocked && labels[i] == "Home TKIP";
            EXPECT_STREQ(locked                    ? ""
                         : labels[i] == "Home AES" ? "first twin's passphrase"
                                                   : "second twin's passphrase",
                         stored[i].szKeyText)
                << labels[i];
        }
        BackToTheList();
    }

    void RunLink(const LinkCase& c)
    {
        SCOPED_TRACE(c.what);
        std::vector<ProfileRecord> list = LinkTwinsList(c.oneNetwork);
        for (size_t i = 0; i < list.size(); ++i)
            if (c.defaultBefore[i]) list[i].dwFlags |= ProfileFlags::Default;
        ASSERT_NO_FATAL_FAILURE(StoreAfresh(list));
        const int stored = 1 + c.twin; // the twin's place in the stored list
        const int other = c.twin == 0 ? 2 : 1; // the other twin's
        const std::vector<BYTE> otherKeyBefore = KeyValueOf(other);
        ASSERT_FALSE(otherKeyBefore.empty());
        this->m_profiles->UpdateProfileList(true, false);
        this->m_main->OnProfile();
        CKavloPageProfileDlg& page = *this->m_main->m_pProfilePage;
        ASSERT_TRUE(linktest::LinkThreadStops());
        SimAir_ClearJournal();

        switch (c.path) {
        case LinkPath::ApplyOnSkinRow:
            ASSERT_TRUE(SelectSkinRow(page, c.twin));
            this->Click(&page, 1015);
            break;
        case LinkPath::SetDefaultOnClassicRow:
        case LinkPath::DoubleClickOnClassicRow: {
            CListCtrl& classic = this->m_profiles->ListControl();
            classic.SetItemState(stored, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            if (c.path == LinkPath::SetDefaultOnClassicRow) {
                this->Click(this->m_profiles.get(), IDC_PROFILE_SET_DEFAULT);
            } else {
                NMITEMACTIVATE note = {};
                note.hdr.hwndFrom = classic.m_hWnd;
                note.hdr.idFrom = IDC_PROFILE_LIST;
                note.hdr.code = NM_DBLCLK;
                note.iItem = stored;
                this->m_profiles->SendMessage(WM_NOTIFY, IDC_PROFILE_LIST, reinterpret_cast<LPARAM>(&note));
            }
            break;
        }
        case LinkPath::ActivateNowAfterEdit:
            ASSERT_TRUE(SelectSkinRow(page, c.twin));
            ASSERT_NO_FATAL_FAILURE(EditWithTheWizard(page, list[static_cast<size_t>(stored)].szKeyText, true));
            break;
        case LinkPath::LinkAtItsPlace:
            this->m_profiles->LinkProfileAt(stored);
            break;
        case LinkPath::StoredDefault:
            UILinkDefaultProfile();
            break;
        case LinkPath::WpsLinkBack:
            this->m_profiles->LinkDefaultOrAny();
            break;
        case LinkPath::SetupWizardLinkBack:
            EzLinkDefaultOrAny();
            break;
        }
        EXPECT_EQ(c.linked, FirstLinkOutcome()) << linktest::JournalText("#");
        EXPECT_TRUE(linktest::LinkThreadStops());
        ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
        EXPECT_TRUE(RecordedBoxes().empty()) << ::testing::PrintToString(this->BoxTexts());

        std::vector<ProfileRecord> after(kMaxProfiles);
        after.resize(static_cast<size_t>(LoadProfileList(after.data(), kMaxProfiles)));
        ASSERT_EQ(list.size(), after.size());
        std::vector<std::string> defaults;
        for (const ProfileRecord& r : after)
            if (r.dwFlags & ProfileFlags::Default) defaults.push_back(LinkLabel(r));
        EXPECT_EQ(c.defaultsAfter, defaults);
        // The other twin is as it was: its flags but the default's, its key value byte for byte.
        const std::string otherLabel = LinkLabel(list[static_cast<size_t>(other)]);
        for (size_t i = 0; i < after.size(); ++i) {
            if (LinkLabel(after[i]) != otherLabel) continue;
            const uint32_t flagsBefore = list[static_cast<size_t>(other)].dwFlags;
            EXPECT_EQ(flagsBefore & ~ProfileFlags::Default, after[i].dwFlags & ~ProfileFlags::Default) << otherLabel;
            EXPECT_TRUE(otherKeyBefore == KeyValueOf(static_cast<int>(i))) << otherLabel << ": its key value";
        }
        BackToTheList();
    }

private:
    // The next case starts on the profile list, with no boxes recorded.
    void BackToTheList()
    {
        g_pTabSerial->ClearHistory();
        this->m_main->OnProfile();
        RecordedBoxes().clear();
    }

    // The store holds `list` alone.
    static void StoreAfresh(const std::vector<ProfileRecord>& list)
    {
        ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, GetProfileStoreKey().GetString());
        ASSERT_TRUE(WriteProfile(list.data(), static_cast<int>(list.size())));
    }

    static void SelectRow(CKavloPageProfileDlg& page, int row)
    {
        LVITEMA state = {};
        state.stateMask = LVIS_SELECTED;
        state.state = LVIS_SELECTED;
        page.m_list.SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
    }

    // The stored key value of the record at `place`, past its header; empty when there is none.
    static std::vector<BYTE> KeyValueOf(int place)
    {
        const std::string keyName = "Profile" + std::to_string(place) + "Key";
        for (const RegistryValue& value : RegistryValues(HKEY_LOCAL_MACHINE, GetProfileStoreKey()))
            if (value.name == keyName && value.data.size() > kProfileKeyHeaderSize)
                return std::vector<BYTE>(value.data.begin() + kProfileKeyHeaderSize, value.data.end());
        return {};
    }

    // Selects the skinned row of the Dup at that twin place.
    static bool SelectSkinRow(CKavloPageProfileDlg& page, int twin)
    {
        for (size_t i = 0; i < page.m_rows.size(); ++i) {
            if (page.m_rows[i].name != "Dup" || page.m_rows[i].twin != twin) continue;
            SelectRow(page, static_cast<int>(i));
            return true;
        }
        return false;
    }

    // Stores TwinsList afresh; the second Home's key value damaged inside when `locked`.
    void StoreTwins(bool locked, std::map<std::string, std::vector<BYTE>>* blobs)
    {
        const std::vector<ProfileRecord> list = TwinsList();
        ASSERT_NO_FATAL_FAILURE(StoreAfresh(list));
        CRegKey key;
        ASSERT_EQ(ERROR_SUCCESS, key.Open(HKEY_LOCAL_MACHINE, GetProfileStoreKey(), KEY_ALL_ACCESS));
        for (int place : {0, kSecondHome}) {
            const std::string name = "Profile" + std::to_string(place) + "Key";
            std::vector<BYTE> value(4096);
            ULONG size = static_cast<ULONG>(value.size());
            DWORD type = 0;
            ASSERT_EQ(ERROR_SUCCESS, key.QueryValue(name.c_str(), &type, value.data(), &size));
            value.resize(size);
            if (locked && place == kSecondHome) {
                value.resize(kProfileKeyHeaderSize + 20, 0x33);
                ASSERT_EQ(ERROR_SUCCESS,
                          key.SetValue(name.c_str(), REG_BINARY, value.data(), static_cast<ULONG>(value.size())));
            }
            (*blobs)[Label(list[static_cast<size_t>(place)])].assign(value.begin() + kProfileKeyHeaderSize,
                                                                     value.end());
        }
    }

    static int RowOf(const CKavloPageProfileDlg& list, const std::string& label)
    {
        for (size_t i = 0; i < list.m_rows.size(); ++i) {
            const ProfileListEntry& row = list.m_rows[i];
            if (Label(row.name.GetString(), row.ssid.GetString(), row.cipherText.GetString()) == label)
                return static_cast<int>(i);
        }
        return -1;
    }

    // The profile list's Edit, then each step's Next with what it shows (`passphrase` on the key
    // step), the summary's Save and the done step's Later, or Activate Now with `activate`.
    void EditWithTheWizard(CKavloPageProfileDlg& list, const char* passphrase = kTypedPassphrase, bool activate = false)
    {
        CKavloPageMainUIDlg& main = *this->m_main;
        this->Click(&list, 1016);
        ASSERT_EQ(main.m_pProfileCtrlPage, this->VisiblePage());
        this->Click(main.m_pProfileCtrlPage, 1012);
        ASSERT_EQ(main.m_pSecurityTypePage, this->VisiblePage());
        this->Click(main.m_pSecurityTypePage, 1002);
        if (this->VisiblePage() == main.m_pSecurityPskPage) {
            main.m_pSecurityPskPage->m_editKey.SetWindowText(passphrase);
            this->Click(main.m_pSecurityPskPage, 1008);
        }
        ASSERT_EQ(main.m_pSecurityConfirmPage, this->VisiblePage()) << ::testing::PrintToString(this->BoxTexts());
        this->Click(main.m_pSecurityConfirmPage, 1014);
        ASSERT_EQ(main.m_pSecuritySetOKPage, this->VisiblePage());
        this->Click(main.m_pSecuritySetOKPage, activate ? 1000 : 1001);
        if (!activate) {
            EXPECT_EQ(&list, this->VisiblePage());
        }
    }
};

} // namespace skintwins
