#pragma once
// What the profile editor and the wizard's steps show after a record is loaded, in both
// editions: every kind of record loaded after every other kind whose texts and keys are all
// sentinels must leave every control of the editor and of each step as the same record loaded
// after the Add record does, with no sentinel anywhere. The controls are read from the windows
// (every child, whatever it is), so a new control is covered without a change here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Edition.h"
#include "base/Globals.h"
#include "classlib/tests/TestSupport.h"
#include "classlib/tests/WindowPicture.h"
#include "shell/tests/SkinPageFixture.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/TabSerialDialog.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/ProfileWizardFlow.h"
#include "station/NetworkProperty.h"
#include "station/ProfileList.h"
#include "station/SoftApProfiles.h"
#include "station/WLanProfilePage.h"
#include "station/tests/EditedProfileCases.h"

namespace recordload {

using editedtest::Put;
using editedtest::SetFlags;

struct RecordKind {
    const char* label;
    ProfileRecord record;
    bool apMode;
    bool added = false; // the record of Add: the steps show it as a new profile
};

inline ProfileRecord Named(const char* name, const char* ssid, bool infrastructure, uint16_t channel)
{
    ProfileRecord r;
    std::memset(&r, 0, sizeof r);
    Put(r.szProfileName, name);
    Put(r.szSsid, ssid);
    r.dwFlags = infrastructure ? ProfileFlags::Infrastructure : 0;
    r.wChannel = channel;
    return r;
}

inline ProfileRecord Personal(const char* name, uint32_t authMode, uint32_t cipher, const char* passphrase)
{
    ProfileRecord r = Named(name, name, true, 6);
    r.dwFlags |= ProfileFlags::Privacy;
    SetFlags(r, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift, authMode);
    SetFlags(r, ProfileFlags::CipherMask, ProfileFlags::CipherShift, cipher);
    const uint32_t suite = cipher == ProfileCipher::Aes ? WpaCipherSuite::Aes : WpaCipherSuite::Tkip;
    r.dwWpaInfo = kWpaInfoUsed;
    r.dwGroupCipher = r.dwPairwiseCipher = suite;
    r.dwAkmSuite = authMode == ProfileAuthMode::WpaPsk ? AkmSuite::WpaPsk : AkmSuite::Wpa2Psk;
    Put(r.szKeyText, passphrase);
    r.dwKeyTextLength = static_cast<uint32_t>(std::strlen(passphrase));
    return r;
}

// A WPA2 802.1X record of one EAP method with its own credentials.
inline ProfileRecord Enterprise(const char* name, uint32_t eap, uint32_t inner, const char* identity,
                                const char* userName, const char* password)
{
    ProfileRecord r = Named(name, name, true, 6);
    r.dwFlags |= ProfileFlags::Privacy | ProfileFlags::Ieee8021x;
    SetFlags(r, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift, ProfileIeee8021xMode::Wpa2);
    SetFlags(r, ProfileFlags::CipherMask, ProfileFlags::CipherShift, ProfileCipher::Aes);
    SetFlags(r, ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift, eap);
    if (eap == ProfileEapType::Ttls)
        SetFlags(r, ProfileFlags::TtlsInnerMask, ProfileFlags::TtlsInnerShift, inner);
    else
        SetFlags(r, ProfileFlags::PeapInnerMask, ProfileFlags::PeapInnerShift, inner);
    r.dwWpaInfo = kWpaInfoUsed;
    r.dwGroupCipher = r.dwPairwiseCipher = WpaCipherSuite::Aes;
    r.dwAkmSuite = AkmSuite::Wpa28021x;
    Put(r.szIdentity, identity);
    Put(r.szUserName, userName);
    Put(r.szPassword, password);
    r.dwUseCertificate = eap == ProfileEapType::Tls ? 1 : 0;
    return r;
}

// Every kind of record the editor is loaded with: the Add record, the stored kinds, a network
// of the survey, an ad hoc one and the access point's.
inline std::vector<RecordKind> RecordKinds()
{
    ProfileRecord added = Named("", "", true, 1);
    ProfileRecord wep = Named("Wep1", "KvaWep", true, 6);
    wep.dwFlags |= ProfileFlags::Privacy;
    SetFlags(wep, ProfileFlags::CipherMask, ProfileFlags::CipherShift, ProfileCipher::Wep);
    wep.wWepKeyLength[0] = 13;
    for (int i = 0; i < 13; ++i) wep.wepKey[0][i] = static_cast<unsigned char>(0x20 + i);
    wep.wKeyIndex = 0;
    // A network of the survey, added to the profiles: its cipher comes from the scan.
    ProfileRecord scanned = Personal("KvaScan", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "");
    scanned.wKeyIndex = kProfileKeyIndexFromSurvey;
    scanned.dwSurveyCipherSuites = SurveyCipherSuite::Wpa2Aes | SurveyCipherSuite::WpaTkip;
    ProfileRecord adHoc = Named("KvaPeer", "KvaPeer", false, 11);
    ProfileRecord ap;
    GetDefaultApProfile(&ap);
    return {
        {"new", added, false, true},
        {"open", Named("Open1", "KvaOpen", true, 6), false},
        {"wep", wep, false},
        {"wpa-psk", Personal("Psk1", ProfileAuthMode::WpaPsk, ProfileCipher::Tkip, "psk-passphrase"), false},
        {"wpa2-psk", Personal("Psk2", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "psk2-passphrase"), false},
        {"peap", Enterprise("Peap1", ProfileEapType::Peap, ProfilePeapInner::MschapV2, "dave", "dave", "davepw"),
         false},
        {"ttls", Enterprise("Ttls1", ProfileEapType::Ttls, ProfileTtlsInner::MschapV2, "alice", "alice", "wonderland"),
         false},
        {"tls", Enterprise("Tls1", ProfileEapType::Tls, ProfilePeapInner::Md5, "tls-id", "tls-user", ""), false},
        {"scanned", scanned, false},
        {"ad hoc", adHoc, false},
        {"access point", ap, true},
    };
}

// The record with every byte a sentinel but its choices (flags, channel, key index and lengths,
// the list positions and switches), so that everything it has shows its sentinel.
constexpr char kSentinelByte = 'Q';
inline ProfileRecord WithSentinels(const ProfileRecord& kind)
{
    ProfileRecord r;
    std::memset(&r, kSentinelByte, sizeof r);
    r.dwFlags = kind.dwFlags;
    r.wChannel = kind.wChannel;
    r.wKeyIndex = kind.wKeyIndex;
    std::memcpy(r.wWepKeyLength, kind.wWepKeyLength, sizeof r.wWepKeyLength);
    for (int i = 0; i < 4; ++i)
        if (!kind.wWepKeyLength[i]) std::memset(r.wepKey[i], 0, sizeof r.wepKey[i]);
    r.dwWpaInfo = kind.dwWpaInfo;
    r.dwGroupCipher = kind.dwGroupCipher;
    r.dwPairwiseCipher = kind.dwPairwiseCipher;
    r.dwAkmSuite = kind.dwAkmSuite;
    r.dwKeyTextLength = kind.dwKeyTextLength;
    r.dwCertificateIndex = kind.dwCertificateIndex;
    r.dwUseCertificate = kind.dwUseCertificate;
    r.dwSurveyCipherSuites = kind.dwSurveyCipherSuites;
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
    r.dwCredentialSource = kind.dwCredentialSource;
    r.dwPacListPosition = kind.dwPacListPosition;
    r.dwPacFileIndex = kind.dwPacFileIndex;
    r.dwPacAutomatic = kind.dwPacAutomatic;
    r.bValidateServerCert = kind.bValidateServerCert;
    r.bRadioMeasurement = kind.bRadioMeasurement;
#endif
    return r;
}

// A text that holds a sentinel: its letters, or a key's bytes as hexadecimal digits.
inline bool HoldsSentinel(const std::string& text)
{
    return text.find("QQQQ") != std::string::npos || text.find("51515151") != std::string::npos;
}

// One line per child window of `top`, in window order: its id, class, text, shown and enabled
// state, check state and, for lists, their entries and selection.
inline std::vector<std::string> ControlStates(HWND top, const std::string& where)
{
    std::vector<HWND> children;
    ::EnumChildWindows(
        top,
        [](HWND child, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    std::vector<std::string> lines;
    for (HWND child : children) {
        char name[64] = {};
        ::GetClassNameA(child, name, sizeof name);
        const std::string type = name;
        char text[512] = {};
        ::GetWindowTextA(child, text, sizeof text);
        char head[96] = {};
        std::snprintf(head, sizeof head, "%s #%d %s%s%s ", where.c_str(), ::GetDlgCtrlID(child), name,
                      HasVisibleStyle(child) ? "" : " hidden", ::IsWindowEnabled(child) ? "" : " disabled");
        std::string line = head + std::string("'") + text + "'";
        if (type == "Button") line += " check=" + std::to_string(::SendMessageA(child, BM_GETCHECK, 0, 0));
        if (type == "ComboBox" || type == "ListBox") {
            const bool combo = type == "ComboBox";
            const int count = static_cast<int>(::SendMessageA(child, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                char entry[512] = {};
                ::SendMessageA(child, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                               reinterpret_cast<LPARAM>(entry));
                line += " [" + std::string(entry) + "]";
            }
            line += " sel=" + std::to_string(::SendMessageA(child, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
        }
        lines.push_back(line);
    }
    return lines;
}

// The wizard's steps that show what the editor holds, in the order they are shown here: the
// steps that change the editor's choices (the WEP step selects WEP, the PEAP step a TLS inner
// method it cannot show) come last.
inline std::vector<std::pair<const char*, CWnd*>> EditorSteps(const CKavloPageMainUIDlg& main)
{
    return {
        {"profile step", main.m_pProfileCtrlPage},     {"wireless step", main.m_pWirelessSettingPage},
        {"type step", main.m_pSecurityTypePage},       {"psk step", main.m_pSecurityPskPage},
        {"tls step", main.m_pSecurityTlsPage},         {"ttls step", main.m_pSecurityTtlsPage},
        {"summary step", main.m_pSecurityConfirmPage}, {"peap step", main.m_pSecurityPeapPage},
        {"wep step", main.m_pSecurityWepPage},
    };
}

// Loads `kind` into the editor and shows each step: the lines of the editor, then of each step.
inline std::vector<std::string> LoadAndShow(CNetworkProperty& editor, const CKavloPageMainUIDlg& main,
                                            const RecordKind& kind, const ProfileRecord& record)
{
    editor.LoadProfile(&record, kind.apMode, kind.apMode ? FALSE : TRUE, TRUE);
    main.m_pProfilePage->m_bAddMode = kind.added ? 1 : 0;
    std::vector<std::string> lines = ControlStates(editor.m_hWnd, "editor");
    for (const auto& [where, step] : EditorSteps(main)) {
        if (!step || !step->m_hWnd) continue;
        step->ShowWindow(SW_SHOW);
        const std::vector<std::string> shown = ControlStates(step->m_hWnd, where);
        lines.insert(lines.end(), shown.begin(), shown.end());
        step->ShowWindow(SW_HIDE);
    }
    return lines;
}

// The table: every kind after every other kind filled with sentinels, against the same kind
// after the Add record. Failures name both kinds and the control.
inline void CheckEveryKindAfterEveryOther(CNetworkProperty& editor, const CKavloPageMainUIDlg& main)
{
    const std::vector<RecordKind> kinds = RecordKinds();
    const RecordKind& added = kinds.front();
    int differences = 0;
    for (const RecordKind& kind : kinds) {
        LoadAndShow(editor, main, added, added.record);
        const std::vector<std::string> expected = LoadAndShow(editor, main, kind, kind.record);
        for (const RecordKind& before : kinds) {
            if (&before == &kind) continue;
            SCOPED_TRACE(std::string(kind.label) + " after " + before.label + " with sentinels");
            LoadAndShow(editor, main, before, WithSentinels(before.record));
            const std::vector<std::string> shown = LoadAndShow(editor, main, kind, kind.record);
            ASSERT_EQ(expected.size(), shown.size());
            for (size_t i = 0; i < shown.size(); ++i) {
                if (shown[i] == expected[i] && !HoldsSentinel(shown[i])) continue;
                ADD_FAILURE() << "shown:    " << shown[i] << "\nexpected: " << expected[i];
                // Enough to see the kind of fault; the rest would repeat it.
                if (++differences == 2000) return;
            }
        }
    }
}

// The texts of every edit of a window; `where` names it.
inline std::vector<std::string> EditTexts(HWND top, const std::string& where)
{
    std::vector<std::string> texts;
    for (const std::string& line : ControlStates(top, where))
        if (line.find(" Edit") != std::string::npos) texts.push_back(line);
    return texts;
}

// Whether any edit line shows a text other than ''.
inline bool AllEmpty(const std::vector<std::string>& editLines)
{
    for (const std::string& line : editLines)
        if (line.substr(line.size() - 2) != "''") return false;
    return true;
}

// The bytes of a record hold `text` anywhere.
inline bool RecordHolds(const ProfileRecord& r, const std::string& text)
{
    const char* bytes = reinterpret_cast<const char*>(&r);
    return std::search(bytes, bytes + sizeof r, text.begin(), text.end()) != bytes + sizeof r;
}

// The skinned main window over the classic pages, on the profile list (the fixture of either
// edition, `Fixture`), with the table and the user's walk through the wizard.
template <class Fixture>
class RecordLoad : public Fixture {
protected:
    void SetUp() override
    {
        g_bCheckDefaultProfile = 0; // no placeholder profile of a first start
        Fixture::SetUp();
        g_LangTable.IDS_INPUTPROFILENAME = "Enter a profile name";
        g_LangTable.IDS_ADHOCINPUTSSID = "Enter an SSID";
        g_LangTable.IDS_MSG_LOGINNAME_EMPTY = "no login name";
        g_LangTable.IDS_MSG_PASSWORD_EMPTY = "no password";
        g_LangTable.IDS_MSG_USERCA_EMPTY = "no certificate";
        this->ShowProfileList();
    }

    CKavloPageMainUIDlg& Main() const { return *this->m_main; }

    // Add, or Edit on the row of `name`, through the profile step and the type step's WPA2 to the
    // 802.1X step of `method` ("PEAP" or "TTLS"), switched to through the EAP list of the step
    // the type step leads to.
    void WalkTo8021xStep(bool add, const char* name, const char* method)
    {
        CKavloPageProfileDlg& list = *Main().m_pProfilePage;
        if (add) {
            this->Click(&list, 1014);
        } else {
            int row = -1;
            for (size_t i = 0; i < list.m_rows.size(); ++i)
                if (list.m_rows[i].name == name) row = static_cast<int>(i);
            ASSERT_GE(row, 0) << name;
            list.m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
            this->Click(&list, 1016);
        }
        ASSERT_EQ(Main().m_pProfileCtrlPage, this->VisiblePage());
        if (add) {
            ::SetDlgItemTextA(Main().m_pProfileCtrlPage->m_hWnd, 1018, name);
            ::SetDlgItemTextA(Main().m_pProfileCtrlPage->m_hWnd, 1009, (std::string("Kva") + name).c_str());
        }
        this->Click(Main().m_pProfileCtrlPage, 1012);
        ASSERT_EQ(Main().m_pSecurityTypePage, this->VisiblePage()) << ::testing::PrintToString(this->BoxTexts());
        CComboBox& type = Main().m_pSecurityTypePage->m_cmbType;
        type.SetCurSel(type.FindStringExact(-1, "WPA2"));
        this->Click(Main().m_pSecurityTypePage, 1002);
        CWnd* const target = std::string(method) == "TTLS" ? static_cast<CWnd*>(Main().m_pSecurityTtlsPage)
                                                           : static_cast<CWnd*>(Main().m_pSecurityPeapPage);
        if (this->VisiblePage() == Main().m_pSecurityTlsPage)
            this->Choose(Main().m_pSecurityTlsPage, Main().m_pSecurityTlsPage->m_cmbEapType, method);
        else if (this->VisiblePage() == Main().m_pSecurityPeapPage && target != Main().m_pSecurityPeapPage)
            this->Choose(Main().m_pSecurityPeapPage, Main().m_pSecurityPeapPage->m_cmbEapType, method);
        ASSERT_EQ(target, this->VisiblePage()) << method;
    }

    // The shown 802.1X step's login name and password, then Next, the summary's Save and the done
    // step's "Activate Later".
    void TypeAndSave(const char* login, const char* password)
    {
        CWnd* step = this->VisiblePage();
        if (step == Main().m_pSecurityPeapPage) {
            CKavloPageSecurityPeapDlg& peap = *Main().m_pSecurityPeapPage;
            this->Choose(&peap, peap.m_cmbInnerEap, "MS-CHAPII");
            ::SetWindowTextA(peap.m_editLoginName.m_hWnd, login);
            ::SetWindowTextA(peap.m_editPassword.m_hWnd, password);
        } else {
            CKavloPageSecurityTtlsDlg& ttls = *Main().m_pSecurityTtlsPage;
            ASSERT_EQ(&ttls, step);
            ::SetWindowTextA(ttls.m_editLoginName.m_hWnd, login);
            ::SetWindowTextA(ttls.m_editPassword.m_hWnd, password);
        }
        this->Click(step, 1018);
        ASSERT_EQ(Main().m_pSecurityConfirmPage, this->VisiblePage()) << ::testing::PrintToString(this->BoxTexts());
        this->Click(Main().m_pSecurityConfirmPage, 1014);
        ASSERT_EQ(Main().m_pSecuritySetOKPage, this->VisiblePage()) << ::testing::PrintToString(this->BoxTexts());
        this->Click(Main().m_pSecuritySetOKPage, 1001);
        ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
    }

    // The stored record of `name`, as the list holds it.
    ProfileRecord Stored(const char* name) const
    {
        const int place = FindProfile(this->m_profiles->ProfileList.records, this->m_profiles->ProfileList.count, name);
        EXPECT_GE(place, 0) << name;
        ProfileRecord r;
        std::memset(&r, 0, sizeof r);
        if (place >= 0) r = this->m_profiles->ProfileList.records[place];
        return r;
    }

    // Nothing of the record shown last: the 802.1X step and the editor hold no text of `secret`.
    void ExpectNothingOf(const char* owner, const std::vector<std::string>& secrets)
    {
        std::vector<std::string> lines = EditTexts(this->VisiblePage()->m_hWnd, "step");
        EXPECT_TRUE(AllEmpty(lines)) << ::testing::PrintToString(lines);
        const std::vector<std::string> editor = EditTexts(this->m_editor->m_hWnd, "editor");
        lines.insert(lines.end(), editor.begin(), editor.end());
        for (const std::string& line : lines)
            for (const std::string& secret : secrets)
                EXPECT_EQ(std::string::npos, line.find("'" + secret + "'")) << owner << "'s " << secret << ": " << line;
    }

    // Peap1 saved through the wizard as dave / davepw, then Add with `method`: the step and the
    // editor show nothing of Peap1 and the stored record holds only what was typed for it; again
    // after a restart with only an Edit of Peap1 left before the Add.
    void AddAfterPeap(const char* method)
    {
        ASSERT_NO_FATAL_FAILURE(WalkTo8021xStep(true, "Peap1", "PEAP"));
        ASSERT_NO_FATAL_FAILURE(TypeAndSave("dave", "davepw"));
        ASSERT_STREQ("davepw", Stored("Peap1").szPassword);

        this->ShowProfileList();
        ASSERT_NO_FATAL_FAILURE(WalkTo8021xStep(true, "Corp2", method));
        ExpectNothingOf("Peap1", {"dave", "davepw"});
        ASSERT_NO_FATAL_FAILURE(TypeAndSave("alice", "wonderland"));
        const ProfileRecord corp = Stored("Corp2");
        EXPECT_FALSE(RecordHolds(corp, "dave")) << corp.szIdentity << " / " << corp.szUserName;
        EXPECT_STREQ("wonderland", corp.szPassword);
        EXPECT_TRUE(RecordHolds(corp, "alice"));

        this->ShowProfileList();
        ASSERT_NO_FATAL_FAILURE(this->Restart());
        ASSERT_NO_FATAL_FAILURE(WalkTo8021xStep(false, "Peap1", "PEAP"));
        EXPECT_EQ("dave", this->Text(Main().m_pSecurityPeapPage->m_editLoginName.m_hWnd)) << "its own name";
        WizardExit();
        this->ShowProfileList();
        ASSERT_NO_FATAL_FAILURE(WalkTo8021xStep(true, "Corp3", method));
        ExpectNothingOf("Peap1", {"dave", "davepw"});
        KeepWindowPicture(Main().m_hWnd, kXpEdition ? "xp-wizard-add-after-peap" : "wizard-add-after-peap");
        this->m_editor->ShowWindow(SW_SHOW);
        KeepWindowPicture(this->m_host->m_hWnd, kXpEdition ? "xp-editor-add-after-peap" : "editor-add-after-peap");
        this->m_host->ShowWindow(SW_HIDE);
        WizardExit();
    }
};

} // namespace recordload
