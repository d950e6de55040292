#pragma once
#include <cstdint>

#include "classlib/CDialog.h"
#include "sim/include/ProfileRecord.h"
#include "sim/include/ZxlLib.h"

// The validate box's state (1 or 0), process-wide: CCertificate::OnOK reads it.
extern uint32_t g_dwCertValidateState;

// "Certificate" (template 213): the server-verification settings of an 802.1X profile record:
// validate the server certificate, the one trusted root CA (list with check boxes, at most one
// checked), the server names. The creator sets m_pRecord before DoModal; OK writes into it.
class CCertificate : public CDialog {
public:
    explicit CCertificate(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    ProfileRecord* m_pRecord = nullptr;

protected:
    void OnClickedValidate();
    void OnClickedConnectServers();
    void OnDblclkCaList(NMHDR* header, LRESULT* result);
    void OnItemchangedCaList(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    void FillCaList();
    void StoreCheckedCaUrl();
    // The trusted-root entry at a list position (the list keeps the library's order).
    const ZxCaCertEntry* CaEntryAt(int position) const;
    bool IsChecked(int id) const;

    ZxCaCertEntry* m_pCaListHead = nullptr;
    BYTE m_bUncheckingOthers = 0;
};
