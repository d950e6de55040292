#include "MessageBox.h"

#include <atomic>

#include "CString.h"
#include "CWinApp.h"
#include "CWnd.h"

namespace {

std::atomic<KvaMessageBoxHook> g_messageBoxHook{nullptr};

} // namespace

KvaMessageBoxHook KvaSetMessageBoxHook(KvaMessageBoxHook hook) { return g_messageBoxHook.exchange(hook); }

int KvaMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    if (KvaMessageBoxHook hook = g_messageBoxHook.load()) return hook(owner, text ? text : "", caption, type);
    return ::MessageBoxA(owner, text, caption, type);
}

int AfxMessageBox(const char* text, UINT type, UINT)
{
    // Owner: the active window of this thread if there is one, else the main window, so
    // the box is modal to what the user is looking at.
    HWND owner = ::GetActiveWindow();
    if (!owner) owner = CWnd::HwndOf(AfxGetMainWnd());
    if (owner && !::IsWindowEnabled(owner)) owner = nullptr;
    return KvaMessageBox(owner, text, AfxGetAppName(), type);
}

int AfxMessageBox(UINT promptId, UINT type, UINT)
{
    CString text;
    char buffer[1024] = {};
    if (::LoadStringA(AfxGetResourceHandle(), promptId, buffer, sizeof buffer) > 0) text = buffer;
    return AfxMessageBox(text, type, 0);
}
