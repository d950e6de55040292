#include "classlib/SaveFileDialog.h"

#include <commdlg.h>

#include <vector>

#include "classlib/SystemFolder.h"

namespace {
CSaveFileDialog::Hook g_hook = nullptr;

// The dialog's library is loaded when a dialog is first shown, not at every start of the program:
// Wine takes some 50 ms to load it and what it brings in. It stays loaded for the process.
using GetSaveFileNameFn = BOOL(WINAPI*)(OPENFILENAMEA*);
GetSaveFileNameFn SaveFileNameFunction()
{
    static const GetSaveFileNameFn function = SystemFunction<GetSaveFileNameFn>("comdlg32.dll", "GetSaveFileNameA");
    return function;
}
} // namespace

CSaveFileDialog::CSaveFileDialog(const char* defaultExtension, const char* fileName, DWORD flags, const char* filter)
    : m_defaultExtension(defaultExtension ? defaultExtension : ""), m_fileName(fileName ? fileName : ""),
      m_flags(flags), m_filter(filter ? filter : "")
{
}

CSaveFileDialog::Hook CSaveFileDialog::SetHook(Hook hook)
{
    Hook previous = g_hook;
    g_hook = hook;
    return previous;
}

INT_PTR CSaveFileDialog::DoModal(HWND owner)
{
    if (g_hook) {
        CString path;
        const INT_PTR answer = g_hook(m_fileName, path);
        if (answer == IDOK) m_path = path;
        return answer;
    }
    // The system takes the filter's parts separated by NULs and ended by two NULs.
    std::vector<char> filter;
    for (const char* p = m_filter; *p; ++p) filter.push_back(*p == '|' ? '\0' : *p);
    filter.push_back('\0');
    filter.push_back('\0');

    char path[MAX_PATH] = {};
    lstrcpynA(path, m_fileName, sizeof path);
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.data();
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrDefExt = m_defaultExtension.IsEmpty() ? nullptr : static_cast<const char*>(m_defaultExtension);
    ofn.Flags = m_flags | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    const GetSaveFileNameFn getSaveFileName = SaveFileNameFunction();
    if (!getSaveFileName || !getSaveFileName(&ofn)) return IDCANCEL;
    m_path = path;
    return IDOK;
}
