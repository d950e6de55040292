/*
 * Turns a folder and a file name into a checked path, and opens documents through a replaceable
 * function pointer that starts out at the shell. OpenHelpDocument checks nothing itself, so a
 * caller tests HelpFilePath's answer for empty first.
 */
#include "skinui/HelpFile.h"

#include <shellapi.h>

#include <cstring>

#include "base/TraceLog.h"

namespace {

void ShellOpen(HWND owner, const char* path) { ::ShellExecuteA(owner, "open", path, nullptr, nullptr, SW_SHOWDEFAULT); }

HelpOpener g_helpOpener = ShellOpen;

bool IsPlainFileName(const CString& name)
{
    // Two dots are refused anywhere in the name, so "a..b" fails as well.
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
    // A folder of that name counts as missing.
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
