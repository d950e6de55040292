#pragma once
#include <windows.h>

#include "classlib/CString.h"

class CComboBox;
class CNetworkProperty;
class CWnd;

// The moves that every step of the skin's profile and security wizard shares. A wizard run
// lives in the page history (its bottom is the page the wizard was entered from), the profile
// list page's add-mode flag and the profile editor's controls.

// The station view's profile editor while its window exists, else null.
CNetworkProperty* WizardEditor();

// Enters the wizard from the profile list page once the classic page has loaded the editor
// (Add: an empty record, Edit: the chosen profile): the list page goes on the history and the
// profile step is shown on the list's background.
void EnterProfileWizard(bool addMode);

// The common Back: the page pushed last comes back; the background stays.
void WizardBack();
// The common Exit: the history is emptied and its bottom page shown on its own background.
void WizardExit();

// An 802.1X step's EAP type list chose another method: the editor takes `eapText` and `step`
// is shown in the choosing step's place (the history stays).
void SwitchEapStep(const char* eapText, CWnd* step);

// A stored profile as the list finds it again: the name it was stored under and its twin place
// among the records of that name.
struct StoredProfilePlace {
    CString name;
    int twin = 0;
};

// Stores the editor's profile (its OnOK): true when every check passed and the record is in the
// list, `stored` then says where. False when a check refused it (the editor said why): nothing
// is stored and the caller stays on its step.
bool StoreEditorProfile(StoredProfilePlace& stored);
// Makes the stored profile the default, links it and shows the link tab.
void LinkStoredProfile(const StoredProfilePlace& stored);
// Both in turn; false when the store was refused (nothing linked).
bool SaveAndLinkEditorProfile();

// The steps' fonts: a zeroed LOGFONT with face, height and weight, ANSI character set.
LOGFONTA WizardFont(const char* face, int height, int weight);

// The text of a list's selected entry; empty without a selection.
CString SelectedComboText(const CComboBox& combo);
// A window's text.
CString WindowText(const CWnd& window);
