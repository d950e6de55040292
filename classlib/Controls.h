/*
 * Turns method calls on the standard Windows controls into their messages. Contents, selection and
 * position live in the control's window, not in these objects, so getters ask it anew at each call
 * and a window must exist first. The control's answers are handed back as they are, including
 * error values such as CB_ERR and LB_ERR (-1). Methods that yield a CString or separate address
 * bytes are in Controls.cpp and build on the simple ones here.
 */
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "CString.h"
#include "CWnd.h"

// Thin wrappers over the standard controls: each method is the control's message. Bind
// them to dialog controls with DDX_Control or SubclassDlgItem, or make them with Create.
// Owner-drawn controls override DrawItem (the parent reflects WM_DRAWITEM to them).

class CButton : public CWnd {
    // No access label follows, so the members below take the access this macro ends on.
    DECLARE_DYNAMIC(CButton)

    BOOL Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create("BUTTON", caption, style, rect, parent, id);
    }
    // Not a plain yes or no: a three-state button can also give BST_INDETERMINATE (2).
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    // The parent gets no BN_CLICKED, so code that reacts to a click must be run by the caller.
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
    // Mixes the check state with bits for pushed and focused; mask the result before comparing it
    // with a BST_ check value.
    UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
    // Only draws the button as pushed or released; it neither clicks nor checks it.
    void SetState(BOOL highlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(highlight)); }
    // The low byte holds the button's type and related BS_ bits, the rest general window styles:
    // 0x50010003 gives 3, BS_AUTOCHECKBOX.
    UINT GetButtonStyle() const { return GetStyle() & 0xFF; }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
    // Returns the image shown before. The button does not own its bitmap: the caller keeps it
    // alive while shown and deletes it afterwards. The button needs BS_BITMAP to show it without
    // text.
    HBITMAP SetBitmap(HBITMAP bitmap)
    {
        return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    }
    HICON SetIcon(HICON icon)
    {
        return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
    }
};

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        // WS_CHILD is added here, so the caller may leave it out, and the extended style gives the
        // sunken border. The other classes' Create methods pass `style` on as given.
        return CWnd::CreateEx(WS_EX_CLIENTEDGE, "EDIT", nullptr, style | WS_CHILD, rect, parent, id);
    }
    // 0 lifts the limit to the largest the control allows. The limit holds for typing and pasting,
    // not for text the program sets.
    void LimitText(int maxChars = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(maxChars)); }
    void SetLimitText(UINT maxChars) { SendMessage(EM_LIMITTEXT, maxChars); }
    UINT GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
    // 0 and -1 select the whole text; a start of -1 removes the selection.
    void SetSel(int start, int end, BOOL noScroll = FALSE)
    {
        SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
        // EM_SETSEL does not scroll, so without this the new selection could lie out of view.
        if (!noScroll) SendMessage(EM_SCROLLCARET);
    }
    void GetSel(int& start, int& end) const
    {
        DWORD s = 0, e = 0;
        // The positions are taken through the pointers because the return value packs them into 16
        // bits each, too little for text beyond 65535 characters. `end` is the position after the
        // last selected character; equal values mean a bare caret.
        SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        start = static_cast<int>(s);
        end = static_cast<int>(e);
    }
    // With nothing selected the text is inserted at the caret. `canUndo` decides whether Undo can
    // take it back.
    void ReplaceSel(LPCSTR text, BOOL canUndo = FALSE)
    {
        SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
    }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly)); }
    void SetPasswordChar(char ch)
    {
        // The cast through unsigned char stops sign extension: '\x95' is -107 as a signed char and
        // would be sent as 0x...FFFFFF95 instead of 0x95. A zero character shows the text in
        // clear.
        SendMessage(EM_SETPASSWORDCHAR, static_cast<WPARAM>(static_cast<unsigned char>(ch)));
    }
    int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
    BOOL GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
    void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, modified); }
    // Deletes the selected text only, not the whole content.
    void Clear() { SendMessage(WM_CLEAR); }
    void Copy() { SendMessage(WM_COPY); }
    void Cut() { SendMessage(WM_CUT); }
    void Paste() { SendMessage(WM_PASTE); }
    BOOL Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
};

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)

    BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF)
    {
        return CWnd::Create("STATIC", text, style, rect, parent, id);
    }
    // Needs the SS_BITMAP style. Returns the bitmap shown before, which the caller must delete if
    // it is no longer used.
    HBITMAP SetBitmap(HBITMAP bitmap)
    {
        return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    }
    HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
    HICON SetIcon(HICON icon)
    {
        // STM_SETICON takes the icon in wParam, whereas the button's BM_SETIMAGE takes it in
        // lParam.
        return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon)));
    }
};

class CComboBox : public CWnd {
    // The free function ComboBoxItems calls the methods below without an access label here, so the
    // macro must end on public.
    DECLARE_DYNAMIC(CComboBox)

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create("COMBOBOX", nullptr, style, rect, parent, id);
    }
    // Returns the new item's index, which in a sorting combo box depends on the text. Use it for
    // SetItemData rather than assuming the end of the list.
    int AddString(LPCSTR text)
    {
        return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    // Does not sort, even in a sorting combo box. Index -1 appends.
    int InsertString(int index, LPCSTR text)
    {
        return static_cast<int>(
            SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
    }
    // Returns how many items are left, not the deleted index.
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    // -1 clears the selection. The parent gets no CBN_SELCHANGE, so dependent controls must be
    // updated by the caller.
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
    // Counts characters without the terminating zero; CB_ERR for a bad index, which GetLBText
    // tests for.
    int GetLBTextLen(int index) const
    {
        return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
    }
    // The text of item `index` (empty for an index out of range).
    void GetLBText(int index, CString& text) const;
    // A bad index gives CB_ERR, that is all bits set, so this value is a poor choice for real
    // data.
    DWORD_PTR GetItemData(int index) const
    {
        return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    int SetItemData(int index, DWORD_PTR data)
    {
        return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
    // Matches the start of an item, ignoring case. The search begins after `startAfter` and wraps
    // round to the top; -1 searches from the first item.
    int FindString(int startAfter, LPCSTR text) const
    {
        return static_cast<int>(
            SendMessage(CB_FINDSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
    }
    // The whole text must match, though case is still ignored.
    int FindStringExact(int startAfter, LPCSTR text) const
    {
        return static_cast<int>(
            SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
    }
    // Matches by beginning as FindString does: "COM1" selects "COM10" if that comes first. For a
    // whole match use FindStringExact and SetCurSel.
    int SelectString(int startAfter, LPCSTR text)
    {
        return static_cast<int>(
            SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
    }
    BOOL LimitText(int maxChars) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(maxChars))); }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }
    BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
    // Index -1 sets the height of the selection field instead of the list items.
    int SetItemHeight(int index, UINT height)
    {
        return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), height));
    }
};

// The texts of a combo box's items, in list order.
std::vector<CString> ComboBoxItems(const CComboBox& combo);
// `to` takes the items of `from` in place of its own, and the same selection (none when `from`
// has none).
void CopyComboBoxItems(const CComboBox& from, CComboBox& to);

// The list box control. It works like the combo box's list but may allow several selected items,
// which GetSel, SetSel and GetSelCount serve.
class CListBox : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create("LISTBOX", nullptr, style, rect, parent, id);
    }
    int AddString(LPCSTR text)
    {
        return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    int InsertString(int index, LPCSTR text)
    {
        return static_cast<int>(
            SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
    }
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    // Meant for single selection; in a multiple-selection list box it gives the item with the
    // focus, selected or not.
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
    int GetSel(int index) const { return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(index))); }
    // The index goes in lParam here, unlike in GetSel. It is for multiple-selection list boxes,
    // where index -1 changes all items.
    int SetSel(int index, BOOL select = TRUE) { return static_cast<int>(SendMessage(LB_SETSEL, select, index)); }
    // LB_ERR in a single-selection list box.
    int GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }
    int GetTextLen(int index) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index))); }
    void GetText(int index, CString& text) const;
    DWORD_PTR GetItemData(int index) const
    {
        return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    int SetItemData(int index, DWORD_PTR data)
    {
        return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
    int FindString(int startAfter, LPCSTR text) const
    {
        return static_cast<int>(
            SendMessage(LB_FINDSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
    }
    int SetTopIndex(int index) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index))); }
};

class CScrollBar : public CWnd {
public:
    // The scroll-bar-like control a WM_HSCROLL/WM_VSCROLL comes from (a scroll bar,
    // slider or spin control), as the handler parameter: compare it with your control
    // objects or ask its id; null for a window's own scroll bars.
    static CScrollBar* FromHandle(HWND hwnd) { return reinterpret_cast<CScrollBar*>(CWnd::FromHandle(hwnd)); }
    // SB_CTL says that m_hWnd is itself the scroll bar, not a window that has one along its edge.
    int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
    int SetScrollPos(int pos, BOOL redraw = TRUE) { return ::SetScrollPos(m_hWnd, SB_CTL, pos, redraw); }
    void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE)
    {
        ::SetScrollRange(m_hWnd, SB_CTL, minPos, maxPos, redraw);
    }
};

class CProgressCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(PROGRESS_CLASSA, nullptr, style, rect, parent, id);
    }
    // Packs both limits into 16 bits each; larger ranges need SetRange32.
    void SetRange(short lower, short upper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(lower, upper)); }
    void SetRange32(int lower, int upper) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
    void GetRange(int& lower, int& upper) const
    {
        PBRANGE range = {};
        // The structure receives both limits, so the return value, which is just one of them, is
        // not used.
        SendMessage(PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
        lower = range.iLow;
        upper = range.iHigh;
    }
    int GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
    int SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos))); }
    // Moves by `delta` and stops at the limits, whereas StepIt starts over.
    int OffsetPos(int delta) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta))); }
    int SetStep(int step) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step))); }
    // Advances by the amount from SetStep and wraps past the upper limit: in a range of 0 to 100,
    // a step of 30 from 90 does not stay at 100 but starts over.
    int StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
    // Has no effect while the control is drawn with visual styles.
    COLORREF SetBarColor(COLORREF color)
    {
        return static_cast<COLORREF>(SendMessage(PBM_SETBARCOLOR, 0, static_cast<LPARAM>(color)));
    }
    COLORREF SetBkColor(COLORREF color)
    {
        return static_cast<COLORREF>(SendMessage(PBM_SETBKCOLOR, 0, static_cast<LPARAM>(color)));
    }
};

class CSliderCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(TRACKBAR_CLASSA, nullptr, style, rect, parent, id);
    }
    void SetRange(int minPos, int maxPos, BOOL redraw = FALSE)
    {
        // The first message does not redraw, so the slider is never painted with one new and one
        // old limit.
        SendMessage(TBM_SETRANGEMIN, FALSE, minPos);
        SendMessage(TBM_SETRANGEMAX, redraw, maxPos);
    }
    int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
    int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
    int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
    // Moves the thumb and redraws. The parent gets no WM_HSCROLL or WM_VSCROLL, so its handler
    // does not run.
    void SetPos(int pos) { SendMessage(TBM_SETPOS, TRUE, pos); }
    // Works only with the TBS_AUTOTICKS style.
    void SetTicFreq(int frequency) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(frequency)); }
    int SetPageSize(int size) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, size)); }
    int SetLineSize(int size) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, size)); }
    void ClearTics(BOOL redraw = FALSE) { SendMessage(TBM_CLEARTICS, redraw); }
    BOOL SetTic(int pos) { return static_cast<BOOL>(SendMessage(TBM_SETTIC, 0, pos)); }
};

class CIPAddressCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(WC_IPADDRESSA, nullptr, style, rect, parent, id);
    }
    void SetAddress(DWORD address) { SendMessage(IPM_SETADDRESS, 0, static_cast<LPARAM>(address)); }
    void SetAddress(BYTE f0, BYTE f1, BYTE f2, BYTE f3)
    {
        SetAddress(static_cast<DWORD>(MAKEIPADDRESS(f0, f1, f2, f3)));
    }
    // The number of fields that are not blank.
    int GetAddress(DWORD& address) const
    {
        // Blank fields read as 0 in `address`, so only a result of 4 means the user filled in a
        // complete address.
        return static_cast<int>(SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)));
    }
    int GetAddress(BYTE& f0, BYTE& f1, BYTE& f2, BYTE& f3) const;
    void ClearAddress() { SendMessage(IPM_CLEARADDRESS); }
    // TRUE only when all four fields are blank; a partly filled address shows in the count from
    // GetAddress.
    BOOL IsBlank() const { return static_cast<BOOL>(SendMessage(IPM_ISBLANK)); }
    // Fields count from 0 to 3. A larger number picks the first blank field, or the first field if
    // none is blank.
    void SetFieldFocus(WORD field) { SendMessage(IPM_SETFOCUS, field); }
    void SetFieldRange(int field, BYTE lower, BYTE upper)
    {
        // The lower limit goes in the low byte and the upper in the high byte: 1 to 254 is 0xFE01.
        SendMessage(IPM_SETRANGE, static_cast<WPARAM>(field), MAKEIPRANGE(lower, upper));
    }
};
