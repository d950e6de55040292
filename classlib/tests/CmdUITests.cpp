/*
 * Runs update handlers found through a message map against a real popup menu. UpdateMenuCommands
 * goes over a menu that mixes handled commands, a separator, a command without a handler and a
 * submenu, and the item states are then read back from the menu. After that DoUpdate is called on
 * CCmdUI objects that have no menu, where its return value tells whether a handler was found.
 */
#include <gtest/gtest.h>

#include "classlib/CCmdUI.h"
#include "classlib/ClassLib.h"

namespace {

enum : UINT { kDisabledCommand = 4101, kCheckedCommand = 4102, kPlainCommand = 4103 };

// A command target whose map has update handlers for two of three commands.
class UpdateTarget : public CCmdTarget {
public:
    void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    void OnUpdateChecked(CCmdUI* ui) { ui->SetCheck(1); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(UpdateTarget, CCmdTarget)
    ON_UPDATE_COMMAND_UI(kDisabledCommand, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(kCheckedCommand, OnUpdateChecked)
END_MESSAGE_MAP()

TEST(CmdUI, UpdateHandlersSetTheirItemsAndOthersKeepTheirState)
{
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenuA(popup, MF_STRING, kDisabledCommand, "Disabled");
    ::AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(popup, MF_STRING, kCheckedCommand, "Checked");
    ::AppendMenuA(popup, MF_STRING | MF_CHECKED, kPlainCommand, "Plain");
    // DestroyMenu on the popup destroys this submenu too, so it needs no call of its own.
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Sub");

    UpdateTarget target;
    UpdateMenuCommands(popup, &target);
    EXPECT_TRUE(::GetMenuState(popup, kDisabledCommand, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(::GetMenuState(popup, kDisabledCommand, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(::GetMenuState(popup, kCheckedCommand, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(::GetMenuState(popup, kCheckedCommand, MF_BYCOMMAND) & MF_GRAYED);
    // Compared whole rather than by bit, so an added flag such as MF_GRAYED fails too.
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED), ::GetMenuState(popup, kPlainCommand, MF_BYCOMMAND));

    CCmdUI plain;
    plain.m_nID = kPlainCommand;
    EXPECT_FALSE(plain.DoUpdate(&target));
    CCmdUI handled;
    handled.m_nID = kCheckedCommand;
    EXPECT_TRUE(handled.DoUpdate(&target)); // no menu: the handler runs, nothing is touched
    ::DestroyMenu(popup);
}

} // namespace
