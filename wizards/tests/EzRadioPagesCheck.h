#pragma once
// The easy set-up wizard's pages with radios (operation mode, user mode, the access point's WEP
// key), each run as a real modal page in the edition's test program: a click on a radio leaves
// it alone checked in its choice, the arrow keys move through the choice as the dialog manager
// moves them, and after each the page has taken the radio it shows. Used by the main and the XP
// edition's tests (each compiles the templates with its own ids).
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/FeatureSwitches.h"
#include "classlib/CDialog.h"
#include "classlib/tests/RadioChoices.h"
#include "wizards/EzsetupApAKeySet.h"
#include "wizards/EzsetupApUserMode.h"
#include "wizards/EzsetupOpMode.h"
#include "wizards/EzsetupRules.h"

namespace ezradios {

// A page and its radios, each with the choice the page takes for it.
struct RadioPage {
    const char* name;
    std::function<std::unique_ptr<EzsetupPage>()> make;
    std::vector<std::pair<int, int>> radios; // radio id, the choice the page takes
    // What the page has taken, read after a click or a key.
    std::function<int(EzsetupPage&)> taken;
};

// The key page takes the form of its key when it goes on: a 5-character key passes as characters
// (one key) and as a passphrase (four keys made from it).
inline int KeyFormTakenOnNext(EzsetupPage& page)
{
    auto& keyPage = static_cast<EzsetupApAKeySet&>(page);
    ::SetDlgItemTextA(page.m_hWnd, IDC_EZ_KEY, "abcde");
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BUTTON_EZSETUP_NEXT, BN_CLICKED),
                     reinterpret_cast<LPARAM>(::GetDlgItem(page.m_hWnd, IDC_BUTTON_EZSETUP_NEXT)));
    return keyPage.m_bFourWepKeys ? IDC_EZ_KEY_PASSPHRASE : IDC_EZ_KEY_ASCII;
}

inline std::vector<RadioPage> RadioPages()
{
    return {
        {"operation mode",
         [] { return std::make_unique<EzsetupOpMode>(); },
         {{IDC_EZ_MODE_INFRASTRUCTURE, EzsetupOpMode::kModeInfrastructure},
          {IDC_EZ_MODE_ADHOC, EzsetupOpMode::kModeAdhoc},
          {IDC_EZ_MODE_AP, EzsetupOpMode::kModeAccessPoint}},
         [](EzsetupPage& page) { return static_cast<EzsetupOpMode&>(page).m_nMode; }},
        {"user mode",
         [] { return std::make_unique<EzsetupApUserMode>(); },
         {{IDC_EZ_USER_NORMAL, EzsetupApUserMode::kUserNormal},
          {IDC_EZ_USER_ADVANCED, EzsetupApUserMode::kUserAdvanced}},
         [](EzsetupPage& page) { return static_cast<EzsetupApUserMode&>(page).m_nUserMode; }},
        {"WEP key",
         [] {
             auto page = std::make_unique<EzsetupApAKeySet>();
             page->m_nEncryption = kEzEncryptionWep;
             return page;
         },
         {{IDC_EZ_KEY_ASCII, IDC_EZ_KEY_ASCII}, {IDC_EZ_KEY_PASSPHRASE, IDC_EZ_KEY_PASSPHRASE}},
         KeyFormTakenOnNext},
    };
}

// After a click or a key: the page's radio `index` alone checked in its choice, with the focus,
// and the page has taken its choice.
inline void ExpectChosen(EzsetupPage& page, const RadioPage& radios, size_t index, const std::string& after)
{
    const int id = radios.radios[index].first;
    const std::vector<std::vector<HWND>> choices = radiogroups::ChoicesOf(page.m_hWnd);
    ASSERT_EQ(1u, choices.size()) << radios.name;
    EXPECT_EQ(std::vector<int>{id}, radiogroups::CheckedIds(choices.front())) << radios.name << " after " << after;
    EXPECT_EQ(::GetDlgItem(page.m_hWnd, id), ::GetFocus()) << radios.name << " after " << after;
    EXPECT_EQ(radios.radios[index].second, radios.taken(page)) << radios.name << " after " << after;
}

// Clicks every radio of the page in turn, then walks the choice with the arrow keys: Down from
// the first to the last and round to the first again, then Up round to the last.
inline void PlayRadios(EzsetupPage& page, const RadioPage& radios)
{
    ::ShowWindow(page.m_hWnd, SW_SHOWNORMAL);
    const size_t count = radios.radios.size();
    for (size_t i = 0; i < count; ++i) {
        HWND radio = ::GetDlgItem(page.m_hWnd, radios.radios[i].first);
        ::SetFocus(radio);
        ::SendMessageA(radio, BM_CLICK, 0, 0);
        ExpectChosen(page, radios, i, "a click on " + std::to_string(radios.radios[i].first));
    }
    ::SendMessageA(::GetDlgItem(page.m_hWnd, radios.radios[0].first), BM_CLICK, 0, 0);
    radiogroups::WalkChoiceWithArrows(
        count, [&](size_t index, const std::string& key) { ExpectChosen(page, radios, index, key); });
}

// Runs the check over every page; `pagesPlayed` gets the number of pages that came up.
inline void ExpectEveryWizardRadioChosenAlone(size_t& pagesPlayed)
{
    static const RadioPage* playing = nullptr;
    static size_t* played = nullptr;
    played = &pagesPlayed;
    const KvaModalDialogHook previous = KvaSetModalDialogHook([](CDialog& dialog, KvaModalStage stage) -> INT_PTR {
        if (stage != KvaModalStage::Running) return KVA_MODAL_RUN;
        ++*played;
        PlayRadios(static_cast<EzsetupPage&>(dialog), *playing);
        return IDCANCEL;
    });
    const BYTE apModeEnabled = g_bApModeEnabled;
    g_bApModeEnabled = 1; // the operation mode page offers the access point
    for (const RadioPage& radios : RadioPages()) {
        playing = &radios;
        radios.make()->DoModal();
    }
    g_bApModeEnabled = apModeEnabled;
    KvaSetModalDialogHook(previous);
}

} // namespace ezradios
