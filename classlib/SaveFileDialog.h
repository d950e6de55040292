#pragma once
#include <windows.h>

#include "classlib/CString.h"

// The common save-file dialog: a default extension, a proposed file name, OFN_* flags and a
// filter in the "Text (*.txt)|*.txt|All Files (*.*)|*.*||" form. Tests answer it through a
// hook instead of showing it, like message boxes (MessageBox.h).
class CSaveFileDialog {
public:
    CSaveFileDialog(const char* defaultExtension, const char* fileName, DWORD flags, const char* filter);

    // IDOK with the chosen path in GetPathName, or IDCANCEL.
    INT_PTR DoModal(HWND owner);
    const CString& GetPathName() const { return m_path; }

    // Answers the dialog without showing it: gets the proposed name, returns IDOK with path
    // set, or IDCANCEL. Null shows the real dialog again; returns the previous hook.
    typedef INT_PTR (*Hook)(const char* proposedName, CString& path);
    static Hook SetHook(Hook hook);

private:
    CString m_defaultExtension;
    CString m_fileName;
    DWORD m_flags;
    CString m_filter;
    CString m_path;
};
