#pragma once
#include <windows.h>

#include "CWnd.h"
#include "Gdi.h"

// A dialog box from a template: a resource (by id or name, loaded from the resource handle
// at creation time) or a DLGTEMPLATE in memory.
//  - modal: DoModal runs its own message loop (through PreTranslateMessage) with the owner
//    disabled, and returns the EndDialog result; the window is destroyed afterwards.
//  - modeless: Create/CreateIndirect; the message loop gives it its keyboard handling
//    (IsDialogMessage) through PreTranslateMessage.
// The dialog window is subclassed to our window procedure from its first message, so the
// message map, OnInitDialog and data exchange work the same in both kinds.
// In a program that pins its pixels per inch (KvaSetFixedPixelsPerInch) the dialog is laid out
// at the pinned DPI, as every other size of the program is, before OnInitDialog runs: its
// size, its controls' rectangles and their font (DialogLayout.h).
class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCSTR templateName, CWnd* parent = nullptr);
    ~CDialog() override;

    // ---- Modal ----
    virtual INT_PTR DoModal();
    // Prepares DoModal with an in-memory template (kept by the caller while DoModal runs).
    BOOL InitModalIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent = nullptr);
    void EndDialog(int result);

    // ---- Modeless ----
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL Create(LPCSTR templateName, CWnd* parent = nullptr);
    BOOL CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent = nullptr);

    // Base: UpdateData(FALSE), then TRUE (the system sets the focus to the first control).
    virtual BOOL OnInitDialog();
    // Base: UpdateData(TRUE) and, when that succeeds, EndDialog(IDOK).
    virtual void OnOK();
    // Base: EndDialog(IDCANCEL).
    virtual void OnCancel();

    BOOL PreTranslateMessage(MSG* msg) override;

    void GotoDlgCtrl(CWnd* control);
    void NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void SetDefID(UINT id) { ::SendMessageA(m_hWnd, DM_SETDEFID, id, 0); }
    void MapDialogRect(LPRECT rect) const;

    BOOL IsModal() const { return m_inModalLoop; }
    INT_PTR GetModalResult() const { return m_modalResult; }
    UINT GetTemplateId() const
    {
        return IS_INTRESOURCE(m_templateName) ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(m_templateName)) : 0;
    }

protected:
    LRESULT HandleInitDialog(WPARAM, LPARAM);
    LRESULT OnGetDialogFont(WPARAM, LPARAM);

    LPCSTR m_templateName = nullptr; // resource id (MAKEINTRESOURCE) or name
    LPCDLGTEMPLATE m_templateIndirect = nullptr;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    LPCDLGTEMPLATE FindTemplate() const;
    BOOL CreateFromTemplate(LPCDLGTEMPLATE dialogTemplate, HWND parent);
    static INT_PTR CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM);

    // The template being made, laid out at the pinned DPI when WM_INITDIALOG comes; the font
    // and base units of that layout (none when the dialog manager's stand).
    LPCDLGTEMPLATE m_layoutTemplate = nullptr;
    CFont m_pinnedFont;
    SIZE m_pinnedBaseUnits = {0, 0};

    volatile bool m_endModal = false;
    bool m_inModalLoop = false;
    INT_PTR m_modalResult = -1;
};

// ---- The modal-dialog test hook ----
// DoModal asks the hook twice (when one is set):
//  - KvaModalStage::BeforeCreate: the dialog object exists, no window yet. Return a result
//    (IDOK, IDCANCEL, ...) to have DoModal return it at once without creating anything
//    (the test may set the dialog's member fields first, as the user's input), or
//    KVA_MODAL_RUN to let the dialog run for real.
//  - KvaModalStage::Running: the window exists and OnInitDialog has run; the modal loop is
//    about to start. The test may post messages (say WM_COMMAND IDOK, which goes through
//    OnOK and the data exchange) or return a result to end the dialog with it at once;
//    KVA_MODAL_RUN just lets the loop run.
enum class KvaModalStage { BeforeCreate, Running };
constexpr INT_PTR KVA_MODAL_RUN = -0x4B56;
typedef INT_PTR (*KvaModalDialogHook)(CDialog& dialog, KvaModalStage stage);
// Sets the hook (null: modal dialogs run normally); returns the previous one.
KvaModalDialogHook KvaSetModalDialogHook(KvaModalDialogHook hook);
