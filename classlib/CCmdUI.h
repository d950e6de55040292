#pragma once
#include <windows.h>

class CCmdTarget;

// The user interface of one command while its state is being brought up to date: a menu item
// that is about to be shown. A handler bound with ON_UPDATE_COMMAND_UI enables, disables or
// checks it; an item whose command has no such handler keeps its state.
class CCmdUI {
public:
    UINT m_nID = 0; // the command
    UINT m_nIndex = 0; // the item's position in m_hMenu
    HMENU m_hMenu = nullptr;

    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE);
    // 0 unchecked, 1 checked.
    virtual void SetCheck(int check = 1);
    virtual void SetText(const char* text);

    // Asks `target` (and the targets it routes commands to) for the handler. TRUE when one ran.
    BOOL DoUpdate(CCmdTarget* target);
};

// Brings every command item of `popup` up to date through `target` (a popup about to open).
void UpdateMenuCommands(HMENU popup, CCmdTarget* target);
