#pragma once
// Twin records on the skinned profile page: two stored records of one name, as an earlier
// version's store, a hand edit or a kill during a delete leaves them. Delete and the wizard's Edit
// act on the twin whose row the user chose, with and without a key that does not open, also after
// the rows were sorted; where names do not repeat, a delete removes the record and an edit moves
// it to the end of the list. Both editions run the table in their own skin page fixture.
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
#include "station/ProfileSecrets.h"
#include "station/ProfileStore.h"
#include "station/WLanProfilePage.h"
#include "station/tests/LinkTestSupport.h"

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
        LVITEMA state = {};
        state.stateMask = LVIS_SELECTED;
        state.state = LVIS_SELECTED;
        list.m_list.SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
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
        const std::vector<RegistryValue> values = RegistryValues(HKEY_LOCAL_MACHINE, GetProfileStoreKey());
        for (size_t i = 0; i < stored.size(); ++i) {
            const auto before = blobs.find(labels[i]);
            if (before == blobs.end()) continue;
            const std::string keyName = "Profile" + std::to_string(i) + "Key";
            std::vector<BYTE> after;
            for (const RegistryValue& value : values)
                if (value.name == keyName && value.data.size() >= kProfileKeyHeaderSize)
                    after.assign(value.data.begin() + kProfileKeyHeaderSize, value.data.end());
            EXPECT_TRUE(before->second == after) << labels[i] << ": its key value byte for byte";
            const bool locked = c.secondHomeLocked && labels[i] == "Home TKIP";
            EXPECT_STREQ(locked                    ? ""
                         : labels[i] == "Home AES" ? "first twin's passphrase"
                                                   : "second twin's passphrase",
                         stored[i].szKeyText)
                << labels[i];
        }
        g_pTabSerial->ClearHistory();
        this->m_main->OnProfile();
        RecordedBoxes().clear();
    }

private:
    // Stores TwinsList afresh; the second Home's key value damaged inside when `locked`.
    void StoreTwins(bool locked, std::map<std::string, std::vector<BYTE>>* blobs)
    {
        ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, GetProfileStoreKey().GetString());
        const std::vector<ProfileRecord> list = TwinsList();
        ASSERT_TRUE(WriteProfile(list.data(), static_cast<int>(list.size())));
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

    // The profile list's Edit, then each step's Next with what it shows (a new passphrase on the
    // key step), the summary's Save and the done step's Later.
    void EditWithTheWizard(CKavloPageProfileDlg& list)
    {
        CKavloPageMainUIDlg& main = *this->m_main;
        this->Click(&list, 1016);
        ASSERT_EQ(main.m_pProfileCtrlPage, this->VisiblePage());
        this->Click(main.m_pProfileCtrlPage, 1012);
        ASSERT_EQ(main.m_pSecurityTypePage, this->VisiblePage());
        this->Click(main.m_pSecurityTypePage, 1002);
        if (this->VisiblePage() == main.m_pSecurityPskPage) {
            main.m_pSecurityPskPage->m_editKey.SetWindowText(kTypedPassphrase);
            this->Click(main.m_pSecurityPskPage, 1008);
        }
        ASSERT_EQ(main.m_pSecurityConfirmPage, this->VisiblePage()) << ::testing::PrintToString(this->BoxTexts());
        this->Click(main.m_pSecurityConfirmPage, 1014);
        ASSERT_EQ(main.m_pSecuritySetOKPage, this->VisiblePage());
        this->Click(main.m_pSecuritySetOKPage, 1001);
        EXPECT_EQ(&list, this->VisiblePage());
    }
};

} // namespace skintwins
