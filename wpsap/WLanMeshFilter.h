#pragma once
#include <windows.h>

#include <vector>

#include "base/PropertyViewPage.h"
#include "classlib/CommonControls.h"
#include "classlib/Controls.h"
#include "classlib/RuntimeClass.h"
#include "wpsap/ApPageIds.h"
#include "wpsap/MACAddrEdit.h"

// The MAC filter page of the access-point and mesh views: a filter type (Disabled, Accept,
// Reject) in LOCKED_STA_Type and the station addresses under MP_FILTER, both per adapter.
// The link engine hands both to the driver with every link; Apply relinks the current
// profile so that a change takes effect at once. The skinned MAC filter page drives this
// page's type, edit and handlers, so they are public.
class CWLanMeshFilter : public CPropertyViewPage {
    DECLARE_DYNCREATE(CWLanMeshFilter)

public:
    enum { IDD = IDD_WLAN_MESH_FILTER };

    CWLanMeshFilter();
    // Takes the control windows down before the page.
    ~CWLanMeshFilter() override;

    BOOL OnInitDialog() override;

    void OnAdd();
    void OnDelete();
    // Writes the filter type and relinks. Button 1348.
    BOOL OnApply() override;
    void OnSelchangeFilterType();
    void RefreshList();

    CComboBox m_FilterType;
    CMACAddrEdit m_MacEdit;
    CListCtrl m_MacList;
    CButton m_ApplyButton;
    CButton m_AddButton;
    CButton m_DeleteButton;
    CStatic m_Prompt;
    // The MP_FILTER value names in value order, as last read.
    std::vector<CString> m_MacTexts;

protected:
    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()
};
