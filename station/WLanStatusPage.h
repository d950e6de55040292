#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"
#include "classlib/CommonControls.h"
#include "classlib/RuntimeClass.h"
#include "station/StatusPageIds.h"
#include "station/StatusPageText.h"

// The Status tab of the station view: a read-only list of 16 adapter and link properties.
// The view's page refresh calls RefreshStatus while the tab is current; the page refreshes
// itself once when it is first shown.
class CWLanStatusPage : public CPropertyViewPage {
    DECLARE_DYNCREATE(CWLanStatusPage)

public:
    enum { IDD = IDD_WLAN_STATUS };

    CWLanStatusPage();
    ~CWLanStatusPage() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    void RefreshStatus(BOOL force);

    DWORD m_dwItemMask = 0; // which items are shown
    CListCtrl m_List;

protected:
    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()

private:
    void SetItemValue(int item, const char* text);
    const CString& Text(StatusTextId id) const;
    bool DefaultProfileUses8021x() const;
};

// One row of the status list.
struct StatusItem {
    int row; // list row, -1 when hidden
    char label[100];
    char value[100];
};
extern StatusItem StatusItemTable[kStatusItemCount];
extern BYTE g_bStatusPageFresh; // set by OnInitDialog: the first activation refreshes
extern BYTE g_bStatusRefreshing; // RefreshStatus runs
