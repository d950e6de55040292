#include "wizards/EasySetupWizard.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/AppConfig.h"
#include "base/Edition.h"
#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/OwnWindow.h"
#include "base/ShellServices.h"
#include "base/TraceLog.h"
#include "base/WorkerGlobals.h"
#include "base/ZxAnswer.h"
#include "classlib/CWinApp.h"
#include "classlib/Clock.h"
#include "classlib/MessageBox.h"
#include "sim/include/ZxlICS.h"
#include "sim/include/ZxlLib.h"
#include "station/WLanProfilePage.h"
#include "wizards/EzsetupApAKeySet.h"
#include "wizards/EzsetupApSetPages.h"
#include "wizards/EzsetupApSummaryPages.h"
#include "wizards/EzsetupApUserMode.h"
#include "wizards/EzsetupOpMode.h"
#include "wizards/EzsetupRules.h"
#include "wizards/EzsetupTcpip.h"
#include "wizards/EzsetupWNetwork.h"
#include "wpsap/WLanAPGeneralPage.h"

namespace {

AdapterReadyReader g_adapterReadyReader = nullptr;

bool AdapterReady() { return g_adapterReadyReader ? g_adapterReadyReader() : bProtocolDriverInitialized != 0; }

// g_bEasySetupOnly for the length of one run, cleared on every way out.
class EasySetupRunFlag {
public:
    EasySetupRunFlag() { g_bEasySetupOnly = 1; }
    ~EasySetupRunFlag() { g_bEasySetupOnly = 0; }
    EasySetupRunFlag(const EasySetupRunFlag&) = delete;
    EasySetupRunFlag& operator=(const EasySetupRunFlag&) = delete;
};

HWND MainWindowHandle()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->m_hWnd : nullptr;
}

// Waits for the adapter. False (after telling the user when it came and went again) when the
// wizard cannot run.
bool WaitForAdapter()
{
    const ULONGLONG deadline = kva::ClockNow() + kEzAdapterWaitMs;
    while (kva::ClockNow() < deadline && !AdapterReady()) kva::ClockSleep(kEzAdapterPollMs);
    const bool ready = AdapterReady();
    if (ready) return true;
    if (kva::ClockNow() >= deadline) return false;
    const CString caption = EzsetupBoxText("Msg12_Title", "VI-Zed");
    CloseWindowsTitled(caption);
    KvaMessageBox(MainWindowHandle(), EzsetupBoxText("Msg12_Value", "This device may be removed or disabled."), caption,
                  MB_TOPMOST | MB_ICONINFORMATION);
    return false;
}

// Before Vista the zero-configuration service would fight the wizard over the adapter: it is
// told to leave it alone, and stays so after the wizard.
void TakeAdapterFromZeroConfig()
{
    // The XP edition runs on systems before Vista only: the OS code is not asked.
    if ((!kXpEdition && g_nOSVersion >= kOsVistaX86) || !g_bXPOrLater || !IsZxTrue(ZX_ZeroConfigService())) return;
    bWZCSVCRunning = ZeroConfigBoxChecked() ? 1 : 0;
    if (!bWZCSVCRunning && !IsZxTrue(ZX_IsXPConfig())) return;
    WriteAppRegString(kAppRegKey, "WZC", "0");
    ZX_EnableZeroConfig(0);
    bWZCSVCRunning = 0;
    UncheckZeroConfigBox();
}

// The mode switch a branch started ends within this long (program time); until it has, the
// frame refuses the switch back.
constexpr DWORD kModeSwitchWaitMs = 30000;
constexpr DWORD kModeSwitchWaitStepMs = 100;

void WaitForModeSwitch()
{
    for (DWORD waited = 0;
         (!IsIdle(SWtoAPIdleEvent) || !IsIdle(SWtoStationIdleEvent) || g_bUIBusy) && waited < kModeSwitchWaitMs;
         waited += kModeSwitchWaitStepMs)
        kva::ClockSleep(kModeSwitchWaitStepMs);
}

// Copies at most `maxChars` characters of `text`.
CString Cut(const char* text, size_t maxChars) { return CString(std::string(text, strnlen(text, maxChars)).c_str()); }

void SetStepTexts(EzsetupPage& page, const char* section, const char* stepName, const CString& description)
{
    page.m_strStepName = ReadStringIni(section, "StepName", stepName);
    page.m_strDescription = ReadStringIni(section, "Description", description);
}

enum class Step {
    OpMode,
    StationEntry,
    Network,
    Tcpip,
    AccessPointEntry,
    UserMode,
    NormalSettings,
    NormalKey,
    AdvancedSettings,
    AdvancedKey,
    NormalSummary,
    AdvancedSummary,
    ShowInfo,
    ConnectionList,
    FinalStep,
    Final,
    End,
};

// The page objects of one run and the machine that leads through them. The objects outlive
// their dialogs: the driver reads their members after they have closed.
class EasySetupRun {
public:
    EasySetupRun();
    void Run();

private:
    Step Advance(Step step);
    Step AfterSettings(bool normal);
    void Summary(bool normal);
    void ApplyAccessPoint();
    void RequestTcpIp();
    void Restore();
    void RelinkApProfile();
    void SwitchMode(bool accessPoint);
    void LeaveUnfinished();
    static CWLanAPGeneralPage* ApGeneralPage();
    static CWLanProfilePage* ProfilePage();

    EzsetupOpMode m_opMode;
    EzsetupWNetwork m_network;
    EzsetupTcpip m_tcpip;
    EzsetupApUserMode m_userMode;
    EzsetupApNset m_normal;
    EzsetupApASet m_advanced;
    EzsetupApAKeySet m_normalKey;
    EzsetupApAKeySet m_advancedKey;
    EzsetupApShowInfo m_showInfo;
    EzsetupApInetList m_connections;
    EzsetupApFin m_final;
    bool m_bBranchAp = false;
    bool m_bSummaryNormal = true;
    // The adapter was an access point when the wizard started, and the mode the branches'
    // switches asked for since.
    bool m_bStartedAp = false;
    bool m_bAskedAp = false;
    // Finish on the final page, or the network page's Next (which stored and linked the chosen
    // profile): what the wizard leaves in force.
    bool m_bFinished = false;
    // Cancel on the final page: the stored soft-AP profile is linked again.
    bool m_bRelinkApOnLeave = false;
};

EasySetupRun::EasySetupRun()
{
    const CString opModeDescription =
        g_bApModeEnabled
            ? ReadStringIni("EzsetupOpMode", "Description", "Choice work in AP or Station Mode.")
            : ReadStringIni("EzsetupStype", "Description", "Choose work in Infrastructure or Ad-Hoc Mode.");
    m_opMode.m_strStepName = ReadStringIni("EzsetupOpMode", "StepName", "Select Operation Mode:");
    m_opMode.m_strDescription = opModeDescription;
    SetStepTexts(m_network, "EzsetupWNetwork", "Select the IBSS connection list:", "Click on item to select.");
    SetStepTexts(m_tcpip, "EzsetupTcpip", "Setup TCP/IP:", "Chooses automatic or manual obtains IP.");
    SetStepTexts(m_userMode, "EzsetupApUserMode", "Setup a wireless network:", "Select the Setting Mode.");
    SetStepTexts(m_normalKey, "EzsetupApAKeySet",
                 "Wireless network security:", "This network requires a key for the following.");
    SetStepTexts(m_advancedKey, "EzsetupApAKeySet",
                 "Wireless network security:", "This network requires a key for the following.");
    SetStepTexts(m_advanced, "EzsetupApASet", "Wireless network properties:", "Setting AP the mode parameter.");
    SetStepTexts(m_normal, "EzsetupApNset", "Wireless network properties:", "Setting AP the mode parameter.");
    SetStepTexts(m_showInfo, "EzsetupApShowInfo", "Show Setting Information:", "Confirms the parameter.");
    SetStepTexts(m_connections, "EzsetupApInetList",
                 "Select the internet connection list:", "Click on item to select.");
    SetStepTexts(m_final, "EzsetupApFin", "Finish:", "Confirms the parameter.");
    m_opMode.m_nMode = -1;
}

CWLanAPGeneralPage* EasySetupRun::ApGeneralPage()
{
    return dynamic_cast<CWLanAPGeneralPage*>(ClassicPage(kClassicApGeneralPage));
}

CWLanProfilePage* EasySetupRun::ProfilePage()
{
    return dynamic_cast<CWLanProfilePage*>(ClassicPage(kClassicProfilePage));
}

void EasySetupRun::Run()
{
    m_bStartedAp = IsZxTrue(ZX_AP_GetIsAPMode());
    m_bAskedAp = m_bStartedAp;
    Step step = Step::OpMode;
    while (step != Step::End) step = Advance(step);
    // Cancel, Esc or the close box on any page before the branch was finished.
    if (!m_bFinished) LeaveUnfinished();
}

Step EasySetupRun::AfterSettings(bool normal)
{
    EzsetupApSettingsPage& settings = normal ? static_cast<EzsetupApSettingsPage&>(m_normal) : m_advanced;
    const INT_PTR result = settings.DoModal();
    if (result == IDC_BUTTON_EZSETUP_BACK) return Step::AccessPointEntry;
    if (result != IDC_BUTTON_EZSETUP_NEXT) return Step::End;
    if (settings.m_nEncryption != kEzEncryptionNone) {
        (normal ? m_normalKey : m_advancedKey).m_nEncryption = settings.m_nEncryption;
        return normal ? Step::NormalKey : Step::AdvancedKey;
    }
    return normal ? Step::NormalSummary : Step::AdvancedSummary;
}

void EasySetupRun::Summary(bool normal)
{
    m_bSummaryNormal = normal;
    const EzsetupApSettingsPage& settings = normal ? static_cast<EzsetupApSettingsPage&>(m_normal) : m_advanced;
    const EzsetupApAKeySet& key = normal ? m_normalKey : m_advancedKey;
    m_showInfo.m_pszSsid = settings.m_szSsid;
    m_showInfo.m_pszKey = settings.m_nEncryption != kEzEncryptionNone ? key.m_szKeyDisplay : "";
}

Step EasySetupRun::Advance(Step step)
{
    switch (step) {
    case Step::OpMode: {
        // Back to the start: only what follows decides.
        m_bFinished = false;
        const INT_PTR result = m_opMode.DoModal();
        if (result == IDCANCEL) return Step::End;
        if (result == IDC_BUTTON_EZSETUP_NEXT && m_opMode.m_nMode == EzsetupOpMode::kModeAccessPoint)
            return Step::AccessPointEntry;
        return Step::StationEntry;
    }
    case Step::StationEntry:
        m_bBranchAp = IsZxTrue(ZX_AP_GetIsAPMode());
        if (m_bBranchAp) SwitchMode(false);
        m_network.m_nMode = m_opMode.m_nMode;
        m_network.m_pProfilePage = ProfilePage();
        return Step::Network;
    case Step::Network: {
        const INT_PTR result = m_network.DoModal();
        if (result == IDC_BUTTON_EZSETUP_BACK) return Step::OpMode;
        if (result == IDC_BUTTON_EZSETUP_NEXT) m_bFinished = true;
        // From Vista on the system keeps the addresses itself: the stored, linked profile is all.
        // The XP edition always asks for them.
        if (result == IDC_BUTTON_EZSETUP_NEXT && (kXpEdition || g_nOSVersion < kOsVistaX86)) return Step::Tcpip;
        return Step::End;
    }
    case Step::Tcpip: {
        const INT_PTR result = m_tcpip.DoModal();
        if (result == IDC_BUTTON_EZSETUP_BACK) return Step::StationEntry;
        if (result == IDCANCEL) return Step::End;
        if (result == IDOK) RequestTcpIp();
        Restore();
        return Step::End;
    }
    case Step::AccessPointEntry:
        m_bBranchAp = IsZxTrue(ZX_AP_GetIsAPMode());
        if (!m_bBranchAp) SwitchMode(true);
        return Step::UserMode;
    case Step::UserMode: {
        const INT_PTR result = m_userMode.DoModal();
        if (result == IDC_BUTTON_EZSETUP_BACK) return Step::OpMode;
        if (result != IDC_BUTTON_EZSETUP_NEXT) return Step::End;
        return m_userMode.m_nUserMode == EzsetupApUserMode::kUserNormal ? Step::NormalSettings : Step::AdvancedSettings;
    }
    case Step::NormalSettings:
        return AfterSettings(true);
    case Step::AdvancedSettings:
        return AfterSettings(false);
    case Step::NormalKey:
    case Step::AdvancedKey: {
        const bool normal = step == Step::NormalKey;
        const INT_PTR result = (normal ? m_normalKey : m_advancedKey).DoModal();
        if (result == IDC_BUTTON_EZSETUP_BACK) return normal ? Step::NormalSettings : Step::AdvancedSettings;
        if (result != IDC_BUTTON_EZSETUP_NEXT) return Step::End;
        return normal ? Step::NormalSummary : Step::AdvancedSummary;
    }
    case Step::NormalSummary:
    case Step::AdvancedSummary:
        Summary(step == Step::NormalSummary);
        // Windows 2000 shares no connection: straight to the final page.
        return g_bXPOrLater ? Step::ShowInfo : Step::FinalStep;
    case Step::ShowInfo: {
        const INT_PTR result = m_showInfo.DoModal();
        if (result == IDC_BUTTON_EZSETUP_NEXT) return Step::ConnectionList;
        if (result != IDC_BUTTON_EZSETUP_BACK) return Step::End;
        const EzsetupApSettingsPage& settings =
            m_bSummaryNormal ? static_cast<EzsetupApSettingsPage&>(m_normal) : m_advanced;
        if (settings.m_nEncryption != kEzEncryptionNone) return m_bSummaryNormal ? Step::NormalKey : Step::AdvancedKey;
        return m_bSummaryNormal ? Step::NormalSettings : Step::AdvancedSettings;
    }
    case Step::ConnectionList: {
        const INT_PTR result = m_connections.DoModal();
        if (result == IDC_BUTTON_EZSETUP_NEXT) return Step::FinalStep;
        if (result != IDC_BUTTON_EZSETUP_BACK) return Step::End;
        return m_userMode.m_nUserMode == EzsetupApUserMode::kUserNormal ? Step::NormalSummary : Step::AdvancedSummary;
    }
    case Step::FinalStep:
        m_final.m_strSsid = m_showInfo.m_pszSsid;
        m_final.m_strKey = m_showInfo.m_pszKey;
        m_final.m_strConnection = m_connections.ChosenDeviceName();
        return Step::Final;
    case Step::Final: {
        if (m_final.DoModal() == IDOK) {
            m_bFinished = true;
            ApplyAccessPoint();
            return Step::End;
        }
        if (g_bXPOrLater) ZxlIcs_ResetConnections();
        m_bRelinkApOnLeave = true;
        return Step::End;
    }
    case Step::End:
        break;
    }
    return Step::End;
}

void EasySetupRun::ApplyAccessPoint()
{
    const bool normal = m_userMode.m_nUserMode == EzsetupApUserMode::kUserNormal;
    const EzsetupApAKeySet& key = normal ? m_normalKey : m_advancedKey;
    const char* ssid;
    int channel, encryption, authentication;
    if (normal) {
        ssid = m_normal.m_szSsid;
        channel = 1;
        encryption = m_normal.m_nEncryption;
        authentication = NormalAuthenticationFor(encryption);
    } else {
        ssid = m_advanced.m_szSsid;
        channel = m_advanced.m_nChannelIndex + 1;
        encryption = m_advanced.m_nEncryption;
        authentication = m_advanced.m_nAuthentication;
    }
    const char* const keys[4] = {key.m_szWepKeys[0], key.m_szWepKeys[1], key.m_szWepKeys[2], key.m_szWepKeys[3]};
    CWLanAPGeneralPage* general = ApGeneralPage();
    if (general) {
        general->BuildSoftApProfile(ssid, static_cast<uint16_t>(channel), encryption, authentication, key.m_szKeyText,
                                    key.m_bFourWepKeys != 0, keys);
        ProfileRecord record;
        std::memset(&record, 0, sizeof record);
        general->LoadApProfile(&record);
        general->SaveApProfileAndRelink(&record);
        SecureZeroMemory(&record, sizeof record);
    }
    if (g_bXPOrLater && m_connections.m_nSelected >= 0) {
        const CString name = Cut(m_connections.ChosenConnectionName(), sizeof(IcsConnectionEntry::connectionName) - 1);
        StartSetPublicNic(name);
    }
}

void EasySetupRun::RequestTcpIp()
{
    // Copies: the page objects go with the run, long before the link thread applies them.
    g_StaticTcpIp.adapterName = Cut(g_szAdapterName, 49);
    g_StaticTcpIp.dhcp = m_tcpip.m_bIpAuto;
    g_StaticTcpIp.address = Cut(m_tcpip.m_szIp, 15);
    g_StaticTcpIp.mask = Cut(m_tcpip.m_szMask, 15);
    g_StaticTcpIp.gateway = Cut(m_tcpip.m_szGateway, 15);
    g_StaticTcpIp.dnsServer = Cut(m_tcpip.m_szDns, 31);
    g_bTcpIpReapply = 1;
}

void EasySetupRun::Restore()
{
    if (m_bBranchAp) {
        RelinkApProfile();
        return;
    }
    if (CWLanProfilePage* profiles = ProfilePage()) {
        const int index = profiles->FindDefaultProfileIndex();
        if (index != -1) profiles->LinkProfileAt(index);
    }
}

void EasySetupRun::RelinkApProfile()
{
    CWLanAPGeneralPage* general = ApGeneralPage();
    if (!general) return;
    ProfileRecord record;
    std::memset(&record, 0, sizeof record);
    general->LoadApProfile(&record);
    general->SaveApProfileAndRelink(&record);
    SecureZeroMemory(&record, sizeof record);
}

void EasySetupRun::SwitchMode(bool accessPoint)
{
    m_bAskedAp = accessPoint;
    if (accessPoint)
        RunAccessPointCommand();
    else
        RunStationCommand();
}

// Leaving the wizard before Finish stores nothing and puts the adapter back in the mode it had
// when the wizard started. A switch a branch made is undone by the switch the other way, whose
// finish links what that mode links after every switch: the default station profile, or the
// stored soft-AP profile. The switch the branch made must not finish after it (its link and
// view would be the wrong mode's), so the switch back finishes in its place. An adapter that
// kept its mode keeps its link; the final page's Cancel links the stored soft-AP profile again.
void EasySetupRun::LeaveUnfinished()
{
    if (m_bAskedAp == m_bStartedAp) {
        if (m_bRelinkApOnLeave) RelinkApProfile();
        return;
    }
    WaitForModeSwitch();
    if (m_bAskedAp)
        g_bApSwitchDone = 0;
    else
        g_bStationSwitchDone = 0;
    DbgLogText(m_bStartedAp ? "VI-Zed wizard left: back to access-point mode"
                            : "VI-Zed wizard left: back to station mode");
    SwitchMode(m_bStartedAp);
}

} // namespace

AdapterReadyReader SetAdapterReadyReader(AdapterReadyReader reader)
{
    AdapterReadyReader previous = g_adapterReadyReader;
    g_adapterReadyReader = reader;
    return previous;
}

void RunEasySetupWizard()
{
    const CString title = EzsetupTitle();
    if (FindOwnTopLevelWindow(title)) return;
    EasySetupRunFlag running;
    if (!WaitForAdapter()) return;
    RefreshAdapterPages();
    EasySetupRun run;
    TakeAdapterFromZeroConfig();
    DbgLogText("VI-Zed wizard starts");
    run.Run();
}
