#pragma once
// The skin's configuration controls that the XP edition disables while Windows zero
// configuration manages the adapter, page by page, and the check of their state. Shared by the
// window tests and the tray toggle's tests.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "skinui/KavloPageMainUIDlg.h"

namespace xpconfig {

struct ConfigControls {
    CWnd* page;
    std::vector<int> ids;
};
// Connect; Add, Delete, Apply, Edit; the adapter page's save and WPS box.
inline std::vector<ConfigControls> StationControls(CKavloPageMainUIDlg& main)
{
    return {{main.m_pSiteSurveyPage, {1002}},
            {main.m_pProfilePage, {1014, 1009, 1015, 1016}},
            {main.m_pAdapterPage, {1002, 1009}}};
}
// SAVE and Cancel of the configuration page; Cancel and SAVE of the MAC filter page.
inline std::vector<ConfigControls> ApControls(CKavloPageMainUIDlg& main)
{
    return {{main.m_pApConfigPage, {1013, 1014}}, {main.m_pApMacFilterPage, {1018, 1017}}};
}

inline void ExpectEnabled(const std::vector<ConfigControls>& controls, bool enabled, const char* when)
{
    for (const ConfigControls& c : controls) {
        ASSERT_NE(nullptr, c.page) << when;
        for (int id : c.ids)
            EXPECT_EQ(enabled, ::IsWindowEnabled(::GetDlgItem(c.page->m_hWnd, id)) != FALSE)
                << when << ": " << c.page->GetRuntimeClass()->m_lpszClassName << " " << id;
    }
}

} // namespace xpconfig
