/*
 * Moves the wizard between its pages and hands the finished profile to the station view. The page
 * history drives the moves: entering pushes the list page, Back pops one page and Exit empties the
 * history. Saving runs through the station editor's own OnOK, after which the stored name and twin
 * place are passed on for linking. The editor is looked up afresh through WizardEditor each time,
 * so a closed editor window stops a step instead of being used.
 */
#include "skinui/ProfileWizardFlow.h"

#include "classlib/Controls.h"
#include "skinkit/TabSerialDialog.h"
#include "skinkit/WindowPlacement.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "station/NetworkProperty.h"
#include "station/WLanProfilePage.h"

CNetworkProperty* WizardEditor()
{
    CNetworkProperty* editor = g_pStationEditorPage;
    // A non-null handle is not enough: IsWindow confirms that the window still exists.
    return editor && editor->m_hWnd && ::IsWindow(editor->m_hWnd) ? editor : nullptr;
}

void EnterProfileWizard(bool addMode)
{
    CKavloPageMainUIDlg* main = MainUIDlg();
    if (!main || !g_pTabSerial || !main->m_pProfilePage) return;
    // WizardExit compares the bottom of the history with this page to restore its background.
    g_pTabSerial->PushHistory(main->m_pProfilePage);
    main->m_pProfilePage->m_bAddMode = addMode ? 1 : 0;
    g_pTabSerial->ShowPage(main->m_pProfileCtrlPage);
}

void WizardBack()
{
    if (!g_pTabSerial) return;
    g_pTabSerial->ShowPage(g_pTabSerial->PopHistory());
}

void WizardExit()
{
    if (!g_pTabSerial) return;
    CWnd* bottom = g_pTabSerial->ClearHistory();
    if (CKavloPageMainUIDlg* main = MainUIDlg()) {
        // Only the profile and survey pages have a background restored here; any other bottom
        // page, or none, leaves the current one.
        if (bottom && bottom == main->m_pProfilePage) main->SetBackground(main->m_hbmProfile);
        if (bottom && bottom == main->m_pSiteSurveyPage) main->SetBackground(main->m_hbmSiteSurvey);
    }
    g_pTabSerial->ShowPage(bottom);
}

void SwitchEapStep(const char* eapText, CWnd* step)
{
    CNetworkProperty* editor = WizardEditor();
    if (!editor || !g_pTabSerial || !step) return;
    SelectComboItemBySz(&editor->m_EapCombo, eapText);
    // Called by hand, after the selection, because Windows sends no CBN_SELCHANGE for a selection
    // made in code.
    editor->OnSelchangeEapType();
    g_pTabSerial->ShowPage(step);
}

bool StoreEditorProfile(StoredProfilePlace& stored)
{
    CNetworkProperty* editor = WizardEditor();
    if (!editor) return false;
    editor->OnOK();
    // A failed check has told the user why; nothing may claim success or link an older profile
    // of that name.
    if (!editor->m_bLastOkStored) return false;
    // The record just saved, which stands last: where names repeat, the first record of the name
    // is another one. (An unnamed ad hoc profile is stored under its SSID.)
    stored.name = editor->m_strStoredName;
    stored.twin = editor->m_nStoredTwin;
    return true;
}

void LinkStoredProfile(const StoredProfilePlace& stored)
{
    if (CWLanProfilePage* profiles = g_pStationProfilePage) {
        profiles->LinkProfileByName(stored.name, stored.twin);
        profiles->FillProfileEntries(false);
    }
    if (CKavloPageMainUIDlg* main = MainUIDlg()) main->OnLinkInfo();
}

bool SaveAndLinkEditorProfile()
{
    StoredProfilePlace stored;
    // On a refusal `stored` still has its empty name and twin 0, so it must not reach the link.
    if (!StoreEditorProfile(stored)) return false;
    LinkStoredProfile(stored);
    return true;
}

CString SelectedComboText(const CComboBox& combo)
{
    CString text;
    const int selected = combo.GetCurSel();
    // GetCurSel answers -1 without a selection, and the text then stays empty.
    if (selected >= 0) combo.GetLBText(selected, text);
    return text;
}

CString WindowText(const CWnd& window)
{
    CString text;
    if (window.m_hWnd) window.GetWindowText(text);
    return text;
}

LOGFONTA WizardFont(const char* face, int height, int weight)
{
    LOGFONTA font = {};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = ANSI_CHARSET;
    // Copies at most 31 characters and a terminator, so a longer face name is cut to fit.
    lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    return font;
}
