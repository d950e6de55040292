#include "xp/PortAuthMonitor.h"

#include "base/XpClientSwitches.h"
#include "shell/WLanSetView.h"
#include "sim/include/ZxlLib.h"
#include "station/DefaultProfileLink.h"
#include "xp/DriverEvents.h"
#include "xp/StoredDefaultProfile.h"
#include "xp/XpLinkEngine.h"
#include "xp/XpProfileStore.h"

namespace {

// User-interface thread only.
struct MonitorState {
    BYTE running = 0; // a check's relink may pump messages and come back here
    int calls = 0; // 0 .. kPortAuthCheckEvery - 1; a check runs at 0
    PortAuthCounters counters;
};
MonitorState g_monitor;

const char kImproperMethod[] = "Improper EAP method to authenticate!";
const char kTimedOut[] = "%s authentication is time out!";
const char kWrongCredentials[] = "Incorrect user name or password!";

void Report(const CString& text)
{
    PostDriverTextEvent(text);
    // After a /LogOff start nobody is there to type new credentials: the station stays and
    // the message comes again.
    if (g_bUserLoggedOff) return;
    ZX_Disassociate();
    // No more checks until the next 802.1X link.
    g_b8021xProfileLinked = 0;
}

} // namespace

PortAuthVerdict CheckPortAuthVerdict(PortAuthCounters& counters, int state, const char* eapName)
{
    PortAuthVerdict verdict;
    switch (state) {
    case kPortAuthorized:
        counters = PortAuthCounters{};
        break;
    case kPortImproperMethod:
        if (counters.failures % 3 == 2) {
            verdict.relink = true;
            ++counters.improperRelinks;
        }
        if (counters.improperRelinks % 2 == 1) {
            verdict.report = kImproperMethod;
            counters.improperRelinks = 0;
        }
        ++counters.failures;
        break;
    case kPortServerTimeout:
    case kPortNoAnswer:
        if (counters.failures % 3 == 2) verdict.report.Format(kTimedOut, eapName ? eapName : "");
        ++counters.failures;
        break;
    case kPortRefused:
    case kPortRefusedCredentials:
    case kPortRejected:
        verdict.report = kWrongCredentials;
        counters = PortAuthCounters{};
        break;
    default:
        if (counters.failures % 6 == 5) verdict.report = kWrongCredentials;
        ++counters.failures;
        break;
    }
    return verdict;
}

void ResetPortAuthMonitor() { g_monitor = MonitorState{}; }

void CWLanSetView::CheckPortAuthState()
{
    if (g_monitor.running) return;
    g_monitor.running = 1;
    const bool checks = g_monitor.calls == 0;
    g_monitor.calls = (g_monitor.calls + 1) % kPortAuthCheckEvery;
    // The stored list is read only on the calls that check, and only while an 802.1X link
    // is there to watch and its messages are wanted.
    if (checks && g_b8021xProfileLinked && g_bShowErrorMessage && !(ZX_GetIsRadioOff() & 0xFF)) {
        ProfileRecord profile;
        if (GetStoredDefaultProfile(&profile)) {
            const int state = ZX_GetPort_Auth_State();
            const PortAuthVerdict verdict =
                CheckPortAuthVerdict(g_monitor.counters, state, GetProfileEapName(&profile));
            if (verdict.relink) UILinkDefaultProfile();
            if (!verdict.report.IsEmpty()) Report(verdict.report);
        }
    }
    g_monitor.running = 0;
}
