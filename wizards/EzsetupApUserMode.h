#pragma once
#include "wizards/EzsetupPage.h"

// The access-point branch's first page: the short form for normal users or the full form.
class EzsetupApUserMode : public EzsetupPage {
public:
    enum { IDD = IDD_EZSETUP_AP_USERMODE };
    enum { kUserNormal = 0, kUserAdvanced = 1 };

    EzsetupApUserMode();
    BOOL OnInitDialog() override;

    int m_nUserMode = kUserNormal;

protected:
    void OnNormal() { m_nUserMode = kUserNormal; }
    void OnAdvanced() { m_nUserMode = kUserAdvanced; }

    DECLARE_MESSAGE_MAP()
};
