#pragma once
#include <windows.h>

#include "CString.h"

class CWnd;

// One pass of dialog data exchange: DoDataExchange moves values between member variables
// and the dialog's controls, in the direction m_bSaveAndValidate says (TRUE: controls to
// members). A DDX/DDV function that finds bad input tells the user (a message box through
// the test hook), puts the focus on the control and calls Fail(), which ends the pass:
// UpdateData then returns FALSE and members not yet reached keep their values.
class CDataExchange {
public:
    struct Failure {}; // thrown by Fail, caught by UpdateData only

    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    // The control `id` of the dialog (remembered for Fail's focus); fails when missing.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    [[noreturn]] void Fail();
    HWND LastControl() const { return m_lastControl; }

private:
    HWND m_lastControl = nullptr;
    bool m_lastIsEdit = false;
};

// Binds control `id` to a control object (subclassing it) the first time; later passes
// leave the binding as it is.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, CString& value);
// Whole decimal numbers only; anything else is refused with a message.
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, DWORD& value);
// Check box state: 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* dx, int id, int& value);
// Index of the checked button in the radio group starting at `id`, -1 for none.
void DDX_Radio(CDataExchange* dx, int id, int& value);
// Combo/list box selection index (-1 for none) and combo box text.
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);

// Validation, placed right after the DDX_Text of the same member.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
