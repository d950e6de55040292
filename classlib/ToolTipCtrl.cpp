/*
 * Wraps the tool messages of the common tool-tip control. Adding, updating and reading a tip each
 * start from ToolInfo, so they name the tool by the same pair of window handles and reach the same
 * entry.
 */
#include "ToolTipCtrl.h"

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | style, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, HwndOf(parent), nullptr);
}

TTTOOLINFOA CToolTipCtrl::ToolInfo(CWnd* tool) const
{
    TTTOOLINFOA info = {};
    // The size every comctl32 version accepts (no reserved field).
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.uFlags = TTF_IDISHWND;
    // A tool with no parent or owner window takes that place itself. If its parent changed after
    // AddTool, this pair would change too and later calls would miss the tool.
    info.hwnd = ::GetParent(HwndOf(tool)) ? ::GetParent(HwndOf(tool)) : HwndOf(tool);
    info.uId = reinterpret_cast<UINT_PTR>(HwndOf(tool));
    return info;
}

BOOL CToolTipCtrl::AddTool(CWnd* tool, LPCSTR text)
{
    TTTOOLINFOA info = ToolInfo(tool);
    info.lpszText = const_cast<LPSTR>(text ? text : "");
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::UpdateTipText(LPCSTR text, CWnd* tool)
{
    TTTOOLINFOA info = ToolInfo(tool);
    info.lpszText = const_cast<LPSTR>(text ? text : "");
    SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

CString CToolTipCtrl::GetText(CWnd* tool) const
{
    // Tip texts are short labels cut for display; this buffer holds any of them whole.
    char buffer[1024] = {};
    TTTOOLINFOA info = ToolInfo(tool);
    info.lpszText = buffer;
    // The buffer starts zeroed, so a request the control does not answer reads as empty text.
    SendMessage(TTM_GETTEXTA, sizeof buffer, reinterpret_cast<LPARAM>(&info));
    return CString(buffer);
}
