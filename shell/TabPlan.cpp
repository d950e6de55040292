/*
 * Builds each list in display order, so the order of the statements is the order of the tabs. The
 * functions read nothing but their arguments, and a tab added without a condition appears in every
 * plan of its kind.
 */
#include "TabPlan.h"

std::vector<SetViewTab> StationTabPlan(const StationTabFacts& facts)
{
    std::vector<SetViewTab> tabs;
    // A kept first tab stays in the view, so listing General again would give it twice.
    if (!facts.keepsFirstTab) tabs.push_back(SetViewTab::General);
    // Zero Config keeps the profiles itself on XP and later.
    if (!(facts.zeroConfigRunning && facts.xpOrLater)) tabs.push_back(SetViewTab::Profile);
    for (SetViewTab tab :
         {SetViewTab::AvailableNetwork, SetViewTab::Advanced, SetViewTab::Status, SetViewTab::Statistics})
        tabs.push_back(tab);
    if (facts.ezConfigShown) tabs.push_back(SetViewTab::EzConfig);
    if (facts.simpleConfigShown) tabs.push_back(SetViewTab::SimpleConfig);
    tabs.push_back(SetViewTab::NormalSC);
    if (facts.ccxPageShown) tabs.push_back(SetViewTab::Ccx);
    if (facts.debugPageShown) tabs.push_back(SetViewTab::DbgWnd);
    if (facts.hostedNetworkEnabled) tabs.push_back(SetViewTab::VirtualWiFi);
    tabs.push_back(SetViewTab::NetworkProperty);
    return tabs;
}

std::vector<SetViewTab> ApTabPlan(const ApTabFacts& facts)
{
    std::vector<SetViewTab> tabs = {SetViewTab::ApGeneral, SetViewTab::ApAdvanced, SetViewTab::Statistics};
    // WDS takes precedence: the Ics tab is considered only without it, and then needs both other
    // facts.
    if (facts.wds)
        tabs.push_back(SetViewTab::Wds);
    else if (facts.xpOrLater && facts.icsPageShown)
        tabs.push_back(SetViewTab::Ics);
    tabs.push_back(SetViewTab::MacFilter);
    tabs.push_back(SetViewTab::NetworkProperty);
    return tabs;
}

std::vector<SetViewTab> MeshTabPlan(int meshType)
{
    return {meshType == 2 ? SetViewTab::MapGeneral : SetViewTab::MeshGeneral, SetViewTab::AvailableNetwork,
            SetViewTab::MacFilter};
}
