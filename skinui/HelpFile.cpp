#include "skinui/HelpFile.h"

#include <shellapi.h>

#include <cstring>

#include "base/TraceLog.h"
#include "classlib/SystemFolder.h"

namespace {

// The shell library is loaded from the system folder when help is first opened.
void ShellOpen(HWND owner, const char* path)
{
    static const auto execute = SystemFunction<decltype(&::ShellExecuteA)>("shell32.dll", "ShellExecuteA");
    if (!execute) {
        DbgLogValue("Shell library not loaded: help not opened", path);
        return;
    }
    execute(owner, "open", path, nullptr, nullptr, SW_SHOWDEFAULT);
}

HelpOpener g_helpOpener = ShellOpen;

bool IsPlainFileName(const CString& name)
{
    if (name.IsEmpty() || name == "." || name.Find("..") >= 0) return false;
    return std::strpbrk(name, "\\/:") == nullptr;
}

} // namespace

CString HelpFilePath(const CString& folder, const CString& name)
{
    if (!IsPlainFileName(name)) {
        DbgLogText(CString("Help file name refused = ") + name);
        return CString();
    }
    const CString path = folder + name;
    const DWORD attributes = ::GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DbgLogText(CString("Help file missing = ") + path);
        return CString();
    }
    return path;
}

void OpenHelpDocument(HWND owner, const char* path) { g_helpOpener(owner, path); }

HelpOpener SetHelpOpenerForTests(HelpOpener opener)
{
    HelpOpener previous = g_helpOpener;
    g_helpOpener = opener ? opener : ShellOpen;
    return previous;
}
