#pragma once
// Which tab captions of the skin window are drawn as the chosen tab's (white), for the window
// tests of both editions.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "skinui/KavloPageMainUIDlg.h"

namespace tabcaptions {

// The tabs whose caption is white ("link", "survey", "profile", "adapter", joined by "+" when
// there are more); a failure for any other caption that is not the grey of the other tabs.
inline std::string ChosenTabs(CKavloPageMainUIDlg& main)
{
    std::string chosen;
    const std::pair<const char*, CFingerStatic*> tabs[] = {{"link", &main.m_tabLinkInfo},
                                                           {"survey", &main.m_tabSiteSurvey},
                                                           {"profile", &main.m_tabProfile},
                                                           {"adapter", &main.m_tabAdapter}};
    for (const auto& [name, tab] : tabs) {
        const COLORREF color = tab->GetInner().GetTextColor();
        if (color == CKavloPageMainUIDlg::kActiveTabColor)
            chosen += chosen.empty() ? name : std::string("+") + name;
        else
            EXPECT_EQ(CKavloPageMainUIDlg::kTabColor, color) << name;
    }
    return chosen;
}

} // namespace tabcaptions
