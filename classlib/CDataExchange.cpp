/*
 * Moves values between a dialog's controls and the variables behind them, and checks what the user
 * typed. A DDX function has the exchange object look up its control, which also records it as the
 * last one used, then reads or writes it by window calls as m_bSaveAndValidate says. The DDV
 * functions rely on that record, so they must follow the DDX call for the same value. Refused
 * input ends in Fail, which throws, so nothing after it in the pass runs.
 */
#include "CDataExchange.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "CWnd.h"
#include "MessageBox.h"
#include "Trace.h"

HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    if (!control) {
        // A template without the control: a programming error, which the trace names.
        KvaTrace("Data exchange: window %p has no control with id %d", static_cast<void*>(m_pDlgWnd->m_hWnd), id);
        Fail();
    }
    // Remembered so that a check failing later can send the focus back to this control.
    m_lastControl = control;
    m_lastIsEdit = false;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND control = PrepareCtrl(id);
    // Must come after PrepareCtrl, which clears the flag for controls of other kinds.
    m_lastIsEdit = true;
    return control;
}

void CDataExchange::Fail()
{
    // The focus moves only while saving; on load there is no user input to correct.
    if (m_bSaveAndValidate && m_lastControl) {
        ::SetFocus(m_lastControl);
        // 0 to -1 selects the whole text, so the user's next keystroke replaces the refused value.
        if (m_lastIsEdit) ::SendMessageA(m_lastControl, EM_SETSEL, 0, -1);
    }
    throw Failure();
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // Tested before PrepareCtrl, so a later pass over a bound control does not change the last
    // control on record.
    if (control.m_hWnd) return;
    HWND item = dx->PrepareCtrl(id);
    if (!control.SubclassWindow(item)) dx->Fail();
}

namespace {

CString ControlText(HWND control)
{
    CString text;
    // The length leaves out the terminating null, hence length + 1 as the copy limit below.
    // Windows may report more than the text really has, so the buffer is released only after the
    // copy.
    int length = ::GetWindowTextLengthA(control);
    ::GetWindowTextA(control, text.GetBufferSetLength(length), length + 1);
    text.ReleaseBuffer();
    return text;
}

// Parses a whole decimal number in [low, high]; surrounding blanks are allowed.
bool ParseNumber(const CString& text, long long low, long long high, long long& out)
{
    CString t(text);
    t.Trim();
    if (t.IsEmpty()) return false;
    // strtoll sets errno on overflow but does not clear it on success; a value left by an earlier
    // call would make a good number look bad.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(t, &end, 10);
    // The parse must stop at the terminator: "12a" stops at the a and "1.5" at the point, so both
    // are refused, as is a lone "-". `out` is written only on success.
    if (errno != 0 || !end || *end != '\0' || v < low || v > high) return false;
    out = v;
    return true;
}

// Shared by the numeric DDX_Text overloads. The limits do the refusing: with `low` 0, "-1" parses
// but is out of range. `isSigned` only picks the message and the print format.
template <typename T>
void ExchangeNumber(CDataExchange* dx, int id, T& value, long long low, long long high, bool isSigned)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        long long v = 0;
        if (!ParseNumber(ControlText(control), low, high, v)) {
            AfxMessageBox(isSigned ? "Please enter an integer." : "Please enter a positive integer.",
                          MB_ICONEXCLAMATION);
            dx->Fail();
        }
        // The range check has kept v within T, so the cast loses nothing. Refused input never gets
        // here because Fail throws, and the variable keeps its old value.
        value = static_cast<T>(v);
    } else {
        char text[32];
        if (isSigned)
            std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
        else
            std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(value));
        ::SetWindowTextA(control, text);
    }
}

} // namespace

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = ControlText(control);
    else
        ::SetWindowTextA(control, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) { ExchangeNumber(dx, id, value, INT_MIN, INT_MAX, true); }
void DDX_Text(CDataExchange* dx, int id, UINT& value) { ExchangeNumber(dx, id, value, 0, UINT_MAX, false); }
void DDX_Text(CDataExchange* dx, int id, long& value) { ExchangeNumber(dx, id, value, LONG_MIN, LONG_MAX, true); }
// On Windows an unsigned long has 32 bits, so its maximum, 4294967295, still fits the long long
// limit.
void DDX_Text(CDataExchange* dx, int id, DWORD& value) { ExchangeNumber(dx, id, value, 0, ULONG_MAX, false); }

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
    } else {
        // A value outside 0 to 2 is shown as unchecked, so -1 and 3 both become 0; the variable
        // itself is not changed.
        int state = (value < 0 || value > 2) ? 0 : value;
        ::SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(state), 0);
    }
}

void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    HWND control = dx->PrepareCtrl(id);
    // Stays -1 when the loop finds no checked button.
    if (dx->m_bSaveAndValidate) value = -1;
    // The group runs from this control up to the next control with WS_GROUP.
    int index = 0;
    for (HWND button = control; button; button = ::GetWindow(button, GW_HWNDNEXT), ++index) {
        // The first control is exempt because it normally carries WS_GROUP itself, and the loop
        // would otherwise end at once.
        if (button != control && (::GetWindowLongPtrA(button, GWL_STYLE) & WS_GROUP)) break;
        // Asks the control itself whether it is a radio button; others among the siblings are
        // neither read nor changed.
        if ((::SendMessageA(button, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) == 0) continue;
        if (dx->m_bSaveAndValidate) {
            if (::SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
        } else {
            ::SendMessageA(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

// CB_ERR is -1, so no translation is needed: reading a combo box without a selection gives -1, and
// sending -1 clears the selection.
void DDX_CBIndex(CDataExchange* dx, int id, int& index)
{
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageA(control, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value)
{
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = ControlText(control);
        return;
    }
    // Select the matching item; a combo with an edit field shows the text even without one.
    LRESULT found =
        ::SendMessageA(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
    // CB_SELECTSTRING compares beginnings and ignores case, so "ab" can select "About"; CB_ERR
    // means that no item starts with the value.
    if (found == CB_ERR) ::SetWindowTextA(control, value);
}

// LB_ERR is also -1, so "no selection" passes through both ways. LB_SETCURSEL works on
// single-selection list boxes only.
void DDX_LBIndex(CDataExchange* dx, int id, int& index)
{
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageA(control, LB_GETCURSEL, 0, 0));
    else
        ::SendMessageA(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars)
{
    if (dx->m_bSaveAndValidate) {
        // The limit itself is allowed: with maxChars 8, eight characters pass and nine are
        // refused. DDX_Text has stored the value by now, and a refusal does not undo that.
        if (value.GetLength() > maxChars) {
            CString message;
            message.Format("Enter no more than %d characters.", maxChars);
            AfxMessageBox(message, MB_ICONEXCLAMATION);
            dx->Fail();
        }
    } else if (dx->LastControl()) {
        // On load the edit control gets the same limit, so the user cannot type more.
        ::SendMessageA(dx->LastControl(), EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
    }
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue)
{
    // Both bounds are allowed: with 1 and 10, 10 passes and 11 is refused. Nothing is checked on
    // load, so a variable outside the range is still shown.
    if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue)) {
        CString message;
        message.Format("Please enter an integer between %d and %d.", minValue, maxValue);
        AfxMessageBox(message, MB_ICONEXCLAMATION);
        dx->Fail();
    }
}
