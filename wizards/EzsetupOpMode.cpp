/*
 * Offers the wizard's operating modes and records the chosen one in m_nMode through the button
 * handlers. The base page does the painting and calls back after each step text and after the
 * divider, where this page writes its trace lines.
 */
#include "wizards/EzsetupOpMode.h"

#include "base/AppConfig.h"
#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/TraceLog.h"
#include "classlib/Clock.h"

BEGIN_MESSAGE_MAP(EzsetupOpMode, EzsetupPage)
    ON_BN_CLICKED(IDC_EZ_MODE_INFRASTRUCTURE, OnInfrastructure)
    ON_BN_CLICKED(IDC_EZ_MODE_ADHOC, OnAdhoc)
    ON_BN_CLICKED(IDC_EZ_MODE_AP, OnAccessPoint)
END_MESSAGE_MAP()

EzsetupOpMode::EzsetupOpMode() : EzsetupPage(IDD) {}

BOOL EzsetupOpMode::OnInitDialog()
{
    EzsetupPage::OnInitDialog();
    struct Text {
        int id;
        const char* key;
        const char* defaultText;
    };
    static const Text kTexts[] = {
        {IDC_EZ_MODE_INFRASTRUCTURE, "MODE_infrastructure", "Station (infrastructure):"},
        {IDC_EZ_MODE_INFRASTRUCTURE_TEXT, "MODE_infrastructure_String",
         "Connect to a wireless network through the AP."},
        {IDC_EZ_MODE_ADHOC, "MODE_adhoc", "Station (ad hoc):"},
        {IDC_EZ_MODE_ADHOC_TEXT, "MODE_adhoc_String", "Connect to computer-to-computer network."},
        {IDC_EZ_MODE_AP, "MODE_AP", "AP:"},
        {IDC_EZ_MODE_AP_TEXT, "AP_String", "Setup Access Point wireless network."},
    };
    for (const Text& text : kTexts) SetDlgItemText(text.id, ReadStringIni("EzsetupOpMode", text.key, text.defaultText));
    CheckDlgButton(IDC_EZ_MODE_INFRASTRUCTURE, BST_CHECKED);
    // Set by hand because checking a button from code sends no click notification.
    m_nMode = kModeInfrastructure;
    // While hidden, the button cannot be clicked, so the user cannot choose kModeAccessPoint.
    ShowItem(IDC_EZ_MODE_AP, g_bApModeEnabled != 0);
    ShowItem(IDC_EZ_MODE_AP_TEXT, g_bApModeEnabled != 0);
    return TRUE;
}

void EzsetupOpMode::OnStepTextPainted(int which)
{
    DbgLogValue("EzsetupOpMode", which == 1 ? "Draw String1" : "Draw String2");
    // The pause runs inside the base page's OnPaint and holds up the window's thread: with both
    // texts present, each paint waits 400 ms.
    kva::ClockSleep(kOpModeTextPauseMs);
}

// Written for the line itself, so a page without a description still traces it.
void EzsetupOpMode::OnDividerPainted() { DbgLogValue("EzsetupOpMode", "Draw Line"); }
