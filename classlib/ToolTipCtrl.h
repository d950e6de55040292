#pragma once
#include <windows.h>

#include <commctrl.h>

#include "CString.h"
#include "CWnd.h"

// The common tool-tip control. The tips here are one per window: a tool is identified by its
// window's handle and covers the whole window. The owner feeds it the mouse messages through
// RelayEvent (the control does not subclass the tool's window).
class CToolTipCtrl : public CWnd {
public:
    // A top-most pop-up owned by `parent`; `style` adds TTS_* styles.
    BOOL Create(CWnd* parent, DWORD style = 0);

    void Activate(BOOL active) { SendMessage(TTM_ACTIVATE, active); }
    // Registers `tool` with this text (LPSTR_TEXTCALLBACK-free: null = no text yet).
    BOOL AddTool(CWnd* tool, LPCSTR text = nullptr);
    void UpdateTipText(LPCSTR text, CWnd* tool);
    // The tool's current text (empty when there is none).
    CString GetText(CWnd* tool) const;
    int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
    // `which` is TTDT_AUTOMATIC, TTDT_INITIAL, TTDT_AUTOPOP or TTDT_RESHOW.
    void SetDelayTime(DWORD which, int milliseconds) { SendMessage(TTM_SETDELAYTIME, which, milliseconds); }
    int GetDelayTime(DWORD which) const { return static_cast<int>(SendMessage(TTM_GETDELAYTIME, which)); }
    void RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }

private:
    TTTOOLINFOA ToolInfo(CWnd* tool) const;
};
