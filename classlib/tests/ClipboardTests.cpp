// Clipboard text through the real clipboard.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "classlib/Clipboard.h"
#include "classlib/tests/TestSupport.h"

// Needs a real window, which opens the clipboard as its owner. The sentinel shows whether a read
// touched the text: replaced on success, kept when the clipboard holds none.
TEST(Clipboard, TextWrittenIsReadBackAndAnEmptyClipboardLeavesTheTextAlone)
{
    HostWindow host(100, 50);
    ASSERT_TRUE(WriteClipboardText(host.m_hWnd, "KvaClip 00:24:01"));
    std::string text = "<sentinel>";
    ASSERT_TRUE(ReadClipboardText(host.m_hWnd, text));
    EXPECT_EQ("KvaClip 00:24:01", text);

    // Emptying works only while the clipboard is open, and it must be closed again before the read
    // can open it.
    ASSERT_TRUE(::OpenClipboard(host.m_hWnd));
    ::EmptyClipboard();
    ::CloseClipboard();
    text = "<sentinel>";
    EXPECT_FALSE(ReadClipboardText(host.m_hWnd, text));
    EXPECT_EQ("<sentinel>", text);
}
