#pragma once
#include <windows.h>

#include "classlib/CDialog.h"
#include "classlib/CommonControls.h"
#include "classlib/Controls.h"
#include "classlib/MessageMap.h"
#include "sim/include/ProfileRecord.h"
#include "station/ProfilePageIds.h"

// Picks one of the stored profiles of a network (SSID and kind) that several fit.
class CChooseMatchProfile : public CDialog {
public:
    enum { IDD = IDD_CHOOSE_MATCH_PROFILE };

    CChooseMatchProfile(CImageList* images, const ProfileRecord* records, int count, const char* ssid,
                        bool infrastructure, CWnd* parent);
    ~CChooseMatchProfile() override = default;

    // Index into the caller's records of the chosen profile; valid after IDOK.
    int GetSelected() const { return m_nChosen; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnListDblClk(NMHDR* header, LRESULT* result);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

private:
    int m_nChosen = -1;
    CImageList* m_pImages;
    const ProfileRecord* m_pRecords;
    int m_nCount;
    const char* m_pszSsid;
    BYTE m_bInfrastructure;
    CListCtrl m_List;
};

// Asks for the name of a duplicated profile (at most 49 characters).
class CGetProfileName : public CDialog {
public:
    enum { IDD = IDD_GET_PROFILE_NAME, kMaxNameLength = 49 };

    explicit CGetProfileName(CWnd* parent);
    ~CGetProfileName() override = default;

    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strName; // the typed name after IDOK

protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

private:
    CEdit m_NameEdit;
};
