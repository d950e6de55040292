/*
 * Fills the About box as it opens, taking one text from the UI ini file and the version line from
 * the running program's own version resource. The message map sends WM_PAINT to OnPaint, which
 * loads and draws the icon anew at each paint. ShowAboutBox runs the box modally from a local
 * object, so the dialog lives only as long as that call.
 */
#include "AboutDlg.h"

#include <vector>

#include "ShellResources.h"
#include "StartupRules.h"
#include "base/AppConfig.h"
#include "base/Globals.h"
#include "classlib/CDC.h"
#include "classlib/CDataExchange.h"
#include "classlib/ImageFile.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(static_cast<UINT>(IDD)) {}

void CAboutDlg::DoDataExchange(CDataExchange* dx)
{
    // The DDX calls tie the members to their controls; OnInitDialog's writes to m_text and
    // m_version depend on this.
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ABOUT_TEXT, m_text);
    DDX_Control(dx, IDC_ABOUT_VERSION, m_version);
}

CString CAboutDlg::VersionLineOf(const char* modulePath)
{
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(modulePath, &ignored);
    if (size == 0) return CString();
    std::vector<char> info(size, 0);
    if (!::GetFileVersionInfoA(modulePath, 0, size, info.data())) return CString();
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    // The root block is not copied: `fixed` points into `info`, which must stay alive until the
    // version numbers are read.
    if (!::VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize) || !fixed ||
        fixedSize < sizeof(VS_FIXEDFILEINFO))
        return CString();

    // The file's name without folder and extension.
    CString name(modulePath);
    // Without a backslash ReverseFind gives -1, so Mid starts at 0 and keeps the whole text.
    name = name.Mid(name.ReverseFind('\\') + 1);
    const int dot = name.ReverseFind('.');
    if (dot > 0) name = name.Left(dot);
    // Each DWORD holds two parts, high word first: 0x00010002 in the MS half gives 1 and 2.
    return FormatVersionLine(name, HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                             HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    char path[kIniPathSize];
    const CString text(ReadIniString(CopyIniPath(path, g_strUIConfigIni), "WLan Utility", "NO_Adapter_TEXT3", ""));
    if (!text.IsEmpty()) m_text.SetWindowText(text);
    SetWindowText(ReadStringIni("PopupMEMU", "About", "About"));

    // The zeroed last byte is kept from the call, so a path cut short still ends with a NUL.
    char module[512] = {};
    ::GetModuleFileNameA(nullptr, module, sizeof module - 1);
    const CString line = VersionLineOf(module);
    if (!line.IsEmpty()) m_version.SetWindowText(line); // else the template's text stays
    return TRUE;
}

void CAboutDlg::OnPaint()
{
    CPaintDC dc(this);
    const CImageFile icon(GetAppDirectory() + "ZxWLan.ico");
    icon.DrawRgb24(dc, 15, 20, icon.Width(), icon.Height());
}

void ShowAboutBox()
{
    const CString title = ReadStringIni("PopupMEMU", "About", "About");
    // The search works because OnInitDialog sets its title from the same ini entry. The close is
    // posted, so this call does not wait for it.
    if (HWND open = ::FindWindowA(nullptr, title)) ::PostMessageA(open, WM_CLOSE, 0, 0);
    CAboutDlg about;
    about.DoModal();
}
