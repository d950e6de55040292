#pragma once
// A stored WEP key reopens on the security wizard's WEP step as it was typed: hexadecimal digits
// as digits, characters as characters, right after its save, after a profile of the other form
// and after a restart; the unchanged step passes Next and the save stores the same key bytes.
// Both editions run the table in their own skin page fixture: the XP edition keeps the form in
// its record, the main edition tells it from the stored bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/Edition.h"
#include "classlib/tests/TestSupport.h"
#include "shell/tests/SkinPageFixture.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/TabSerialDialog.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/KavloPageProfileCtrlDlg.h"
#include "skinui/KavloPageProfileDlg.h"
#include "skinui/KavloPageSecurityTypeDlg.h"
#include "skinui/KavloPageSecurityWepDlg.h"
#include "skinui/ProfileWizardFlow.h"
#include "station/NetworkProperty.h"
#include "station/ProfileList.h"
#include "station/ProfileStore.h"
#include "station/WLanProfilePage.h"

namespace skinwep {

// One WEP profile as the user typed it.
struct TypedWep {
    const char* name;
    int lengthIndex; // 0 64 bits, 1 128 bits
    const char* key; // as typed
    std::vector<BYTE> bytes; // the key bytes it stands for
};

inline std::vector<BYTE> Bytes(const char* text) { return std::vector<BYTE>(text, text + std::strlen(text)); }

// The hexadecimal keys hold bytes that no keyboard types, so that both editions show them as
// digits in every column; PrintableDigits holds only printable ones.
inline const TypedWep& Hex64()
{
    static const TypedWep wep{"Hex64", 0, "1A2B3C4D5E", {0x1A, 0x2B, 0x3C, 0x4D, 0x5E}};
    return wep;
}
inline const TypedWep& Chars64()
{
    static const TypedWep wep{"Chars64", 0, "ab&cd", Bytes("ab&cd")};
    return wep;
}
inline const TypedWep& Hex128()
{
    static const TypedWep wep{"Hex128",
                              1,
                              "00112233445566778899AABBCC",
                              {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC}};
    return wep;
}
inline const TypedWep& Chars128()
{
    static const TypedWep wep{"Chars128", 1, "thirteen chr!", Bytes("thirteen chr!")};
    return wep;
}
// "Kavlo" in digits.
inline const TypedWep& PrintableDigits()
{
    static const TypedWep wep{"Printable", 0, "4B61766C6F", Bytes("Kavlo")};
    return wep;
}

enum class Step {
    Add, // a new profile through the wizard with the key typed
    Reopen, // Edit of the stored profile: the WEP step shows `shown`; Next and Save unchanged
    Restart, // the program starts again: new main window, pages and profile editor
};

struct ReopenStep {
    Step step;
    const TypedWep* wep;
    const char* when; // the column of the table
    const char* shown; // Reopen: what the key box shows (null: the key as typed)
};

inline std::vector<ReopenStep> ReopenSteps()
{
    std::vector<ReopenStep> steps;
    // 64 and 128 bits, each form: saved, reopened at once; the other form saved; both reopened;
    // then after a restart.
    for (auto pair : {std::make_pair(&Hex64(), &Chars64()), std::make_pair(&Hex128(), &Chars128())}) {
        const TypedWep* hex = pair.first;
        const TypedWep* chars = pair.second;
        steps.push_back({Step::Add, hex, "", nullptr});
        steps.push_back({Step::Reopen, hex, "right after the save", nullptr});
        steps.push_back({Step::Add, chars, "", nullptr});
        steps.push_back({Step::Reopen, chars, "right after the save", nullptr});
        steps.push_back({Step::Reopen, hex, "after a profile of the other form", nullptr});
        steps.push_back({Step::Reopen, chars, "after a profile of the other form", nullptr});
    }
    steps.push_back({Step::Add, &PrintableDigits(), "", nullptr});
    steps.push_back({Step::Reopen, &PrintableDigits(), "right after the save", nullptr});
    steps.push_back({Step::Restart, nullptr, "", nullptr});
    for (const TypedWep* wep : {&Chars128(), &Hex128(), &Chars64(), &Hex64()})
        steps.push_back({Step::Reopen, wep, "after a restart", nullptr});
    // The main edition's record keeps no form: digits that spell characters come back as those
    // characters, the same key. The XP record keeps the form.
    steps.push_back({Step::Reopen, &PrintableDigits(), "after a restart", kXpEdition ? "4B61766C6F" : "Kavlo"});
    return steps;
}

template <class Fixture>
class SkinWepReopen : public Fixture {
protected:
    void SetUp() override
    {
        g_bCheckDefaultProfile = 0; // no placeholder profile of a first start
        Fixture::SetUp();
        g_LangTable.IDS_INPUTPROFILENAME = "Enter a profile name";
        g_LangTable.IDS_ADHOCINPUTSSID = "Enter an SSID";
        g_LangTable.IDS_LAB_KEY = "Key ";
        g_LangTable.IDS_MSG_WEPKEY_ERROR1 = "64-bit hex";
        g_LangTable.IDS_MSG_WEPKEY_ERROR2 = "64-bit length";
        g_LangTable.IDS_MSG_WEPKEY_ERROR3 = "128-bit hex";
        g_LangTable.IDS_MSG_WEPKEY_ERROR4 = "128-bit length";
        g_LangTable.IDS_MSG_WPS_WEPKEY_ERROR2 = "no key";
        this->ShowProfileList();
    }

    void Run(const ReopenStep& s)
    {
        SCOPED_TRACE(std::string(s.wep ? s.wep->name : "restart") + " " + s.when);
        switch (s.step) {
        case Step::Add:
            ASSERT_NO_FATAL_FAILURE(Add(*s.wep));
            break;
        case Step::Reopen:
            ASSERT_NO_FATAL_FAILURE(Reopen(*s.wep, s.shown ? s.shown : s.wep->key));
            break;
        case Step::Restart:
            ASSERT_NO_FATAL_FAILURE(this->Restart());
            break;
        }
        EXPECT_TRUE(RecordedBoxes().empty()) << ::testing::PrintToString(this->BoxTexts());
        if (s.wep) ExpectStoredKey(*s.wep);
        g_pTabSerial->ClearHistory();
        this->m_main->OnProfile();
        RecordedBoxes().clear();
    }

private:
    CKavloPageMainUIDlg& Main() const { return *this->m_main; }
    CKavloPageSecurityWepDlg& Wep() const { return *Main().m_pSecurityWepPage; }
    static std::string Text(const CWnd& window) { return skinpagetest::SkinPageTest::Text(window.m_hWnd); }

    // From the list's Add, or Edit on the profile's row, through the profile and type steps to
    // the WEP step.
    void WalkToWepStep(const TypedWep& wep, bool add)
    {
        CKavloPageProfileDlg& list = *Main().m_pProfilePage;
        if (add) {
            this->Click(&list, 1014);
            ASSERT_EQ(Main().m_pProfileCtrlPage, this->VisiblePage());
            Main().m_pProfilePage->m_bAddMode = 1;
            ::SetDlgItemTextA(Main().m_pProfileCtrlPage->m_hWnd, 1018, wep.name);
            ::SetDlgItemTextA(Main().m_pProfileCtrlPage->m_hWnd, 1009, (std::string("Kva") + wep.name).c_str());
        } else {
            int row = -1;
            for (size_t i = 0; i < list.m_rows.size(); ++i)
                if (list.m_rows[i].name == wep.name) row = static_cast<int>(i);
            ASSERT_GE(row, 0) << wep.name;
            list.m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
            this->Click(&list, 1016);
            ASSERT_EQ(Main().m_pProfileCtrlPage, this->VisiblePage());
        }
        this->Click(Main().m_pProfileCtrlPage, 1012);
        ASSERT_EQ(Main().m_pSecurityTypePage, this->VisiblePage()) << ::testing::PrintToString(this->BoxTexts());
        CComboBox& type = Main().m_pSecurityTypePage->m_cmbType;
        if (add) type.SetCurSel(type.FindStringExact(-1, "WEP"));
        ASSERT_EQ("WEP", std::string(SelectedComboText(type).GetString()));
        this->Click(Main().m_pSecurityTypePage, 1002);
        ASSERT_EQ(&Wep(), this->VisiblePage());
    }

    // Next on the WEP step, the summary's Save and the done step's Later: stored.
    void NextAndSave()
    {
        this->Click(&Wep(), 1013);
        ASSERT_EQ(Main().m_pSecurityConfirmPage, this->VisiblePage()) << ::testing::PrintToString(this->BoxTexts());
        this->Click(Main().m_pSecurityConfirmPage, 1014);
        ASSERT_EQ(Main().m_pSecuritySetOKPage, this->VisiblePage()) << ::testing::PrintToString(this->BoxTexts());
        this->Click(Main().m_pSecuritySetOKPage, 1001);
        ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
    }

    void Add(const TypedWep& wep)
    {
        ASSERT_NO_FATAL_FAILURE(WalkToWepStep(wep, true));
        Wep().m_cmbKeyLength.SetCurSel(wep.lengthIndex);
        ::SetWindowTextA(Wep().m_editKey.m_hWnd, wep.key);
        ASSERT_NO_FATAL_FAILURE(NextAndSave());
    }

    void Reopen(const TypedWep& wep, const std::string& shown)
    {
        ASSERT_NO_FATAL_FAILURE(WalkToWepStep(wep, false));
        EXPECT_EQ(shown, Text(Wep().m_editKey));
        EXPECT_EQ(wep.lengthIndex, Wep().m_cmbKeyLength.GetCurSel());
        EXPECT_EQ("", Text(this->m_editor->m_WpaKeyEdit)) << "a WEP record offers no passphrase";
        // Unchanged, the step passes and the save keeps the key.
        ASSERT_NO_FATAL_FAILURE(NextAndSave());
    }

    void ExpectStoredKey(const TypedWep& wep)
    {
        std::vector<ProfileRecord> stored(kMaxProfiles);
        stored.resize(static_cast<size_t>(LoadProfileList(stored.data(), kMaxProfiles)));
        const ProfileRecord* record = nullptr;
        for (const ProfileRecord& r : stored)
            if (std::strcmp(r.szProfileName, wep.name) == 0) record = &r;
        ASSERT_NE(nullptr, record) << wep.name;
        const int index = record->wKeyIndex <= 3 ? record->wKeyIndex : 0;
        ASSERT_EQ(wep.bytes.size(), static_cast<size_t>(record->wWepKeyLength[index]));
        EXPECT_EQ(wep.bytes, std::vector<BYTE>(record->wepKey[index], record->wepKey[index] + wep.bytes.size()));
        // The XP record keeps the form; the main edition's keeps its key text as it was.
        const bool digits = std::strlen(wep.key) == 2 * wep.bytes.size();
        EXPECT_EQ(kXpEdition ? (digits ? 1 : 0) : 0, record->szKeyText[0]);
    }
};

} // namespace skinwep
