/*
 * Holds a menu handle and reads or replaces its items' texts. LoadMenu and Attach refuse while a
 * menu is held, so the old handle is not lost; Detach passes ownership to the caller.
 */
#include "CMenu.h"

#include "CWinApp.h"

BOOL CMenu::LoadMenu(UINT resourceId)
{
    if (m_hMenu) return FALSE;
    m_hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(resourceId));
    return m_hMenu != nullptr;
}

BOOL CMenu::Attach(HMENU menu)
{
    if (m_hMenu || !menu) return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU menu = m_hMenu;
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu) return FALSE;
    const BOOL done = ::DestroyMenu(m_hMenu);
    m_hMenu = nullptr;
    return done;
}

CString CMenu::GetMenuString(UINT item, UINT flags) const
{
    // Text beyond 255 characters is cut. The zeroed buffer gives an empty string when the item is
    // not found.
    char text[256] = {};
    ::GetMenuStringA(m_hMenu, item, text, sizeof text, flags);
    return CString(text);
}

BOOL CMenu::SetMenuItemText(UINT item, UINT flags, LPCSTR text)
{
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<LPSTR>(text ? text : "");
    return ::SetMenuItemInfoA(m_hMenu, item, (flags & MF_BYPOSITION) ? TRUE : FALSE, &info);
}
