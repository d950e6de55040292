#pragma once
#include "wizards/EzsetupPage.h"

// The wizard's first page: station (infrastructure or ad hoc) or access point.
class EzsetupOpMode : public EzsetupPage {
public:
    enum { IDD = IDD_EZSETUP_OPMODE };
    enum { kModeInfrastructure = 0, kModeAdhoc = 1, kModeAccessPoint = 2 };

    EzsetupOpMode();
    BOOL OnInitDialog() override;

    int m_nMode = -1;

protected:
    void OnInfrastructure() { m_nMode = kModeInfrastructure; }
    void OnAdhoc() { m_nMode = kModeAdhoc; }
    void OnAccessPoint() { m_nMode = kModeAccessPoint; }
    // The trace lines and the pause after each step text; the line's trace line.
    void OnStepTextPainted(int which) override;
    void OnDividerPainted() override;

    DECLARE_MESSAGE_MAP()
};

// The pause after each step text of the first page is painted.
constexpr DWORD kOpModeTextPauseMs = 200;
