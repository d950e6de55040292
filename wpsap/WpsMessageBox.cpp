/*
 * Posts a close to a window with this caption, then shows the new box.
 */
#include "WpsMessageBox.h"

#include "classlib/MessageBox.h"

int ShowWpsMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    if (HWND open = ::FindWindowA(nullptr, caption)) ::PostMessageA(open, WM_CLOSE, 0, 0);
    return KvaMessageBox(owner, text, caption, type);
}
