/*
 * Lets a command's handler set the state of its menu item. UpdateMenuCommands walks a popup and
 * wraps each command item in a CCmdUI, DoUpdate sends that through the target's OnCmdMsg, and the
 * handler calls back into Enable, SetCheck or SetText, which do nothing without a menu.
 */
#include "CCmdUI.h"

#include "MessageMap.h"

void CCmdUI::Enable(BOOL on)
{
    // MF_BYPOSITION is needed because m_nIndex is a position, not a command id.
    if (m_hMenu) ::EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
}

void CCmdUI::SetCheck(int check)
{
    if (m_hMenu) ::CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetText(const char* text)
{
    if (!m_hMenu) return;
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<char*>(text);
    ::SetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &info);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target)
{
    return target ? target->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this) : FALSE;
}

void UpdateMenuCommands(HMENU popup, CCmdTarget* target)
{
    if (!popup || !target) return;
    const int count = ::GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        const UINT id = ::GetMenuItemID(popup, i);
        // Submenus (-1) and separators (0) carry no command.
        if (id == 0 || id == static_cast<UINT>(-1)) continue;
        CCmdUI ui;
        ui.m_nID = id;
        ui.m_nIndex = static_cast<UINT>(i);
        ui.m_hMenu = popup;
        ui.DoUpdate(target);
    }
}
