#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"
#include "classlib/CString.h"
#include "classlib/CommonControls.h"
#include "classlib/MessageMap.h"
#include "classlib/RuntimeClass.h"
#include "sim/include/ProfileRecord.h"
#include "station/ProfilePageIds.h"

class CNetworkProperty;

// The station view's Profile tab and the owner of the working copy of the stored profile
// list: every part that adds, overwrites, removes, duplicates or connects a station profile
// does it through this page. It writes the list back through a short-lived writer thread, or
// after a removal through a write delayed by a 100 ms timer, and keeps the classic list and
// the skin profile page's rows in step with the array.
class CWLanProfilePage : public CPropertyViewPage {
    DECLARE_DYNCREATE(CWLanProfilePage)

public:
    enum { IDD = IDD_WLAN_PROFILE };

    CWLanProfilePage();
    ~CWLanProfilePage() override;

    // A record that another part fills before it calls AddEditedProfile or AddProfileAndLink.
    ProfileRecord StagedProfile;

    // The working copy of the stored list.
    struct {
        int count;
        ProfileRecord records[kMaxProfiles];
    } ProfileList;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL DestroyWindow() override;

    // Refreshes the list and the skin rows from the array, reloading it first with reload.
    void UpdateProfileList(bool reload, bool keepState);
    // Rebuilds only the skin rows (reloading the array first with reload) and redraws them.
    void FillProfileEntries(bool reload);

    void OnAdd();
    void OnEdit();
    void OnRemove();
    void OnDuplicate();
    void OnSetDefault();
    void OnListDblClk(NMHDR* header, LRESULT* result);
    void OnSize(UINT type, int cx, int cy);
    void OnTimer(UINT_PTR id);
    LRESULT OnProfileWritten(WPARAM, LPARAM);

    // Appends StagedProfile unless a record of its name exists, then writes the list; true when
    // it was appended. `replacing`: a record of its name was removed for it just before, so a
    // record of that name still listed is another one (names repeat) and does not keep it out.
    bool AddEditedProfile(bool replacing = false);
    // Shows this page's tab with the record at `index` selected: the classic editor's OK comes
    // back here after a save, so that the user sees what was stored.
    void ShowSavedProfile(int index);
    // Removes the record of that name (and its Windows WLAN service profile); true when it was
    // there. Where names repeat, the one at that twin place (station/ProfileList.h), or the first
    // when there are not so many. Neither writes nor refreshes.
    bool RemoveProfileByName(const char* name, int twin = 0);
    // Runs the profile editor modally on record (station form). False when the run ended
    // without the editor's IDOK.
    bool EditAndAddProfile(ProfileRecord* record, bool ssidEditable);
    // Adds or (after asking) overwrites record, makes it the default, connects and writes.
    bool AddOrOverwriteProfile(const ProfileRecord* record);
    // The same for the easy-setup wizard's last step.
    void AddWizardProfile(const ProfileRecord* record);
    // Appends StagedProfile, makes `name` the default, writes and connects.
    bool AddProfileAndLink(const char* name);
    // Makes the record at index the default, connects it and writes.
    void LinkProfileAt(int index);
    int FindDefaultProfileIndex() const;
    // Connects the default record (the first one that carries the flag), or any network.
    void LinkDefaultOrAny();
    // Makes the record of that name the default, connects it and writes. Where names repeat, the
    // one at that twin place (station/ProfileList.h), or the first when there are not so many.
    void LinkProfileByName(const char* name, int twin = 0);
    // The site survey's join path: the records of that SSID and kind with the security of the
    // record last double-clicked there.
    int CountMatchingProfiles(const char* ssid, bool infrastructure, int* firstIndex);
    void JoinMatchingProfile(const char* ssid, bool infrastructure);

    // Writes a pending delayed change now (shut-down and teardown).
    void WritePendingChange();

    // The list control (tests and the skin pages select rows in it).
    CListCtrl& ListControl() { return m_List; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

private:
    bool GuardsAllowLink() const;
    void CancelDelayedWrite(bool sleep);
    // Makes records[index] alone the default and links that record, not the first of its name.
    void MarkAndLinkAt(int index);
    void SelectRow(int index);
    // Index of the record of that name at that twin place, or of the first of the name when
    // there are not so many; -1 when the name is not listed.
    int TwinIndex(const char* name, int twin) const;
    int SelectedIndex() const;
    // The selected row, or -1 after telling the user that none is selected.
    int SelectedIndexOrSay() const;
    void StartWriter();
    void LoadFromStore();
    bool ListFull(bool fromIniText, HWND owner);
    void ActivateFirstTab();
    void RebuildSkinRows();

    CImageList m_ImageList;
    CListCtrl m_List;
    // The list is read from the store before its first change, so that no change ever stores
    // a list without the user's other profiles.
    bool m_bListLoaded = false;
    void EnsureListLoaded();
};

// The station view's profile page; null while there is none.
extern CWLanProfilePage* g_pStationProfilePage;
// The station view's own editor page, which Add, Edit and Add to Profile open; the station
// view sets it.
extern CNetworkProperty* g_pStationEditorPage;

// The frame's pane index of the station set view, whose tabs these pages select.
enum { kStationSetViewIndex = 2 };

// Shared state of the profile list's writers.
extern volatile BYTE ProfileWriterBusy; // the stored list is being written
extern volatile int ProfileWriteCountdown; // 99 idle, 30..1 ticks to a delayed write, 0 write now
enum {
    kProfileWriteIdle = 99,
    kProfileWriteDelayTicks = 30,
    kProfileWriteTimerId = 4097,
    kProfileWriteTimerMs = 100,
};

// The writer thread; its parameter is a copy of the list taken when it was started.
UINT WriteProfileThread(LPVOID job);

// Shows a message box of the profile pages: an open box with the same caption is closed first.
int ShowProfileMessage(HWND owner, const CString& text, const CString& caption, UINT type);
