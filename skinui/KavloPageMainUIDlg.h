#pragma once
#include <windows.h>

#include "CDialog.h"

// The skinned main window: the program's visible window. The adapter tree view owns it and
// creates its window (template 1027 of the skin library) once an adapter has started.
class CKavloPageMainUIDlg : public CDialog {
public:
    enum { IDD = 1027 };

    explicit CKavloPageMainUIDlg(CWnd* parent = nullptr);
    ~CKavloPageMainUIDlg() override;

    BOOL OnInitDialog() override;
};

// The skinned main window once its window exists; null before and after.
extern CKavloPageMainUIDlg* g_pMainUIDlg;
