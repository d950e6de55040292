#pragma once
#include <windows.h>

#include "classlib/CDialog.h"
#include "classlib/Controls.h"

// The classic About box: the program's icon, its name and file version, and a second line
// that X432.ini may replace.
class CAboutDlg : public CDialog {
public:
    enum { IDD = 100 };

    CAboutDlg();

    BOOL OnInitDialog() override;

    // The version line of the program file at `modulePath`: its name and file version,
    // on two lines when one would be longer than 46 characters. Empty when the file has no
    // readable version resource.
    static CString VersionLineOf(const char* modulePath);

    CStatic m_version; // 1168
    CStatic m_text; // 1243

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnPaint();

    DECLARE_MESSAGE_MAP()
};

// The About command of the tray menu and of the frame's menu: one box at a time, so an open
// one (found by its title) is closed before the new one runs.
void ShowAboutBox();
