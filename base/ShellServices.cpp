/*
 * Forwards calls from lower folders to functions that the shell stores in one global table of
 * slots. Two templates do the null test: CallOr returns a given fallback for an empty slot, and
 * CallIfSet does nothing. Callers need no test of their own before a call, but must be ready for
 * the fallback as an answer.
 */
#include "base/ShellServices.h"

// The slots are constant-initialised to null, so a call made during another file's static
// initialisation finds them empty.
ShellServices g_shellServices;

namespace {

// Result is deduced from emptyResult alone, which is why pointer fallbacks are cast: a bare
// nullptr would make it nullptr_t, and the slot's pointer does not convert to that.
template <typename Slot, typename Result, typename... Args>
Result CallOr(Slot slot, Result emptyResult, Args... args)
{
    return slot ? slot(args...) : emptyResult;
}

template <typename Slot, typename... Args>
void CallIfSet(Slot slot, Args... args)
{
    if (slot) slot(args...);
}

} // namespace

void NotifyAdapterRemoved() { CallIfSet(g_shellServices.adapterRemoved); }
void ReloadUIConfig() { CallIfSet(g_shellServices.loadUIConfig); }
void ShowProgressRun(const char* caption, const char* text, int count)
{
    CallIfSet(g_shellServices.showProgress, caption, text, count);
}
void HideProgressRun() { CallIfSet(g_shellServices.hideProgress); }
void ShowClassicFrame(bool show) { CallIfSet(g_shellServices.showFrame, show); }
void SelectSetViewTab(int view, int tab) { CallIfSet(g_shellServices.selectSetViewTab, view, tab); }
void RunStationCommand() { CallIfSet(g_shellServices.onStation); }
void RunAccessPointCommand() { CallIfSet(g_shellServices.onAccessPoint); }
// FALSE stands both for an empty slot and for a switch already running, so a caller cannot tell
// the two apart.
BOOL StartStationSwitch() { return CallOr(g_shellServices.startStationSwitch, FALSE); }
BOOL StartAccessPointSwitch() { return CallOr(g_shellServices.startAccessPointSwitch, FALSE); }
BOOL StartMeshSwitch() { return CallOr(g_shellServices.startMeshSwitch, FALSE); }
void StartSetPublicNic(const char* publicName) { CallIfSet(g_shellServices.startSetPublicNicThread, publicName); }
void NotifySurveyDone() { CallIfSet(g_shellServices.surveyDone); }
void NotifyProfileEditorWindowMade() { CallIfSet(g_shellServices.profileEditorWindowMade); }
std::vector<ProfileListEntry>* SkinProfileRows()
{
    return CallOr(g_shellServices.skinProfileRows, static_cast<std::vector<ProfileListEntry>*>(nullptr));
}
void RefreshSkinProfileList() { CallIfSet(g_shellServices.refreshSkinProfileList); }
// With an empty slot the answer is false and target is left unwritten.
bool EzNetworkScanTargetOf(void* page, EzNetworkScanTarget* target)
{
    return CallOr(g_shellServices.ezNetworkScanTarget, false, page, target);
}
int FindSsidForProfileSecurity(ProfileRecord* record)
{
    return CallOr(g_shellServices.findSsidForProfileSecurity, 0, record);
}
CPropertyViewPage* ClassicPage(int index)
{
    return CallOr(g_shellServices.classicPage, static_cast<CPropertyViewPage*>(nullptr), index);
}
ProfileRecord* ApConfigPageProfile()
{
    return CallOr(g_shellServices.apConfigPageProfile, static_cast<ProfileRecord*>(nullptr));
}
HWND FrameWindow() { return CallOr(g_shellServices.frameWindow, static_cast<HWND>(nullptr)); }
bool ZeroConfigBoxChecked() { return CallOr(g_shellServices.zeroConfigBoxChecked, false); }
void UncheckZeroConfigBox() { CallIfSet(g_shellServices.uncheckZeroConfigBox); }
void RefreshAdapterPages() { CallIfSet(g_shellServices.refreshAdapterPages); }
