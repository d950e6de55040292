/*
 * Creates dialog windows from templates and runs them modally or modelessly. Both kinds pass
 * through CreateFromTemplate, during which WM_INITDIALOG reaches HandleInitDialog, which applies
 * the pinned layout and then calls OnInitDialog. DoModal adds the owner handling, the test hook
 * and the message loop. EndDialog only records a result and raises m_endModal; DoModal sees the
 * flag, leaves the loop and destroys the window itself.
 */
#include "CDialog.h"

#include <atomic>

#include "CWinApp.h"
#include "DialogLayout.h"

namespace {

std::atomic<KvaModalDialogHook> g_modalHook{nullptr};

} // namespace

// Swaps in one atomic step, so a caller can keep the returned hook and put it back later.
KvaModalDialogHook KvaSetModalDialogHook(KvaModalDialogHook hook) { return g_modalHook.exchange(hook); }

// Enter and Esc end up here too, since IsDialogMessage turns them into button commands, with
// IDCANCEL for Esc.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_MESSAGE(WM_GETFONT, OnGetDialogFont)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateName(MAKEINTRESOURCEA(templateId)), m_pParentWnd(parent) {}

// Only the pointer is kept, so the name must stay valid until the template has been looked up.
CDialog::CDialog(LPCSTR templateName, CWnd* parent) : m_templateName(templateName), m_pParentWnd(parent) {}

// Setting m_createdHere makes the base destructor, which runs next, destroy the window. The map
// lookup confirms that the handle still belongs to this object.
CDialog::~CDialog()
{
    // A modeless dialog still open goes with its object (the base destructor would only
    // destroy windows made by Create/CreateEx).
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) m_createdHere = true;
}

// All dialog messages arrive through the subclassed window procedure first; the dialog
// procedure proper has nothing left to do.
INT_PTR CALLBACK CDialog::DialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

LPCDLGTEMPLATE CDialog::FindTemplate() const
{
    // A template in memory takes precedence over a resource name.
    if (m_templateIndirect) return m_templateIndirect;
    if (!m_templateName) return nullptr;
    HINSTANCE resources = AfxGetResourceHandle();
    HRSRC found = ::FindResourceA(resources, m_templateName, MAKEINTRESOURCEA(5) /* RT_DIALOG */);
    if (!found) return nullptr;
    HGLOBAL loaded = ::LoadResource(resources, found);
    return loaded ? static_cast<LPCDLGTEMPLATE>(::LockResource(loaded)) : nullptr;
}

BOOL CDialog::CreateFromTemplate(LPCDLGTEMPLATE dialogTemplate, HWND parent)
{
    // An object holds one window at a time, so a second creation is refused while the first
    // exists.
    if (m_hWnd || !dialogTemplate) return FALSE;
    HWND hwnd;
    {
        // Messages arrive before the creation call returns, so the object and m_layoutTemplate
        // must be in place beforehand. Clearing the template afterwards covers a creation that
        // never got as far as WM_INITDIALOG.
        KvaCreationScope scope(this);
        m_layoutTemplate = dialogTemplate;
        hwnd = ::CreateDialogIndirectParamA(AfxGetResourceHandle(), dialogTemplate, parent, &CDialog::DialogProc, 0);
        m_layoutTemplate = nullptr;
    }
    // A handle other than m_hWnd means that the window was not bound to this object or is already
    // gone. A dead handle is detached so that the object can be used for another try.
    if (!hwnd || hwnd != m_hWnd) {
        if (m_hWnd && !::IsWindow(m_hWnd)) Detach();
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) { return Create(MAKEINTRESOURCEA(templateId), parent); }

BOOL CDialog::Create(LPCSTR templateName, CWnd* parent)
{
    m_templateName = templateName;
    // Otherwise FindTemplate would prefer a template left by InitModalIndirect to this name.
    m_templateIndirect = nullptr;
    if (parent) m_pParentWnd = parent;
    return CreateFromTemplate(FindTemplate(), HwndOf(m_pParentWnd));
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent)
{
    if (parent) m_pParentWnd = parent;
    return CreateFromTemplate(dialogTemplate, HwndOf(m_pParentWnd));
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent)
{
    m_templateIndirect = dialogTemplate;
    if (parent) m_pParentWnd = parent;
    return dialogTemplate != nullptr;
}

INT_PTR CDialog::DoModal()
{
    // Loaded once, so both stages ask the same hook even if another is set while the dialog is
    // being created.
    KvaModalDialogHook hook = g_modalHook.load();
    if (hook) {
        INT_PTR answer = hook(*this, KvaModalStage::BeforeCreate);
        if (answer != KVA_MODAL_RUN) return answer;
    }

    LPCDLGTEMPLATE dialogTemplate = FindTemplate();
    if (!dialogTemplate) return -1;

    // The owner: the given parent's top-level window, else the active or main window.
    HWND owner = HwndOf(m_pParentWnd);
    if (!owner) owner = ::GetActiveWindow();
    if (!owner) owner = HwndOf(AfxGetMainWnd());
    while (owner && (::GetWindowLongPtrA(owner, GWL_STYLE) & WS_CHILD)) owner = ::GetParent(owner);
    // An owner that was already disabled, say by an outer modal dialog, must stay disabled when
    // this one ends.
    bool enableOwner = owner && ::IsWindowEnabled(owner);

    // Reset on each run, or a second DoModal on the same object would end at once. The result of
    // -1 is what the caller gets if creation fails.
    m_endModal = false;
    m_modalResult = -1;
    // Set before creation so that EndDialog called from OnInitDialog raises m_endModal instead of
    // just hiding the window.
    m_inModalLoop = true;
    if (enableOwner) ::EnableWindow(owner, FALSE);

    if (CreateFromTemplate(dialogTemplate, owner)) {
        // If OnInitDialog called EndDialog(7), the flag is already up: the hook and the loop are
        // both skipped and DoModal returns 7.
        if (hook && !m_endModal) {
            INT_PTR answer = hook(*this, KvaModalStage::Running);
            if (answer != KVA_MODAL_RUN) EndDialog(static_cast<int>(answer));
        }
        if (!m_endModal) {
            ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
            KvaRunModalLoop(&m_endModal, m_hWnd);
        }
    }

    // Re-enable the owner before the dialog goes, so the activation returns to it.
    if (enableOwner) ::EnableWindow(owner, TRUE);
    if (m_hWnd) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        if (owner && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(owner);
        DestroyWindow();
    }
    m_inModalLoop = false;
    return m_modalResult;
}

void CDialog::EndDialog(int result)
{
    // Stored before the flag goes up, so the result is in place when the loop ends. The window
    // stays alive here because a handler such as OnOK may still be running on it.
    m_modalResult = result;
    if (m_inModalLoop) {
        m_endModal = true;
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0); // wake the modal loop
    } else if (m_hWnd) {
        // A modeless dialog is only hidden; its owner destroys it.
        ::ShowWindow(m_hWnd, SW_HIDE);
    }
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    // The object can be created more than once, so the layout of an earlier window is dropped
    // first. Base units of zero tell MapDialogRect to use the system's conversion.
    m_pinnedFont.DeleteObject();
    m_pinnedBaseUnits = {0, 0};
    if (const int dpi = m_layoutTemplate ? KvaDialogLayoutDpi() : 0)
        KvaLayDialogOutAt(m_hWnd, m_layoutTemplate, dpi, m_pinnedFont, m_pinnedBaseUnits);
    m_layoutTemplate = nullptr;
    Default();
    return OnInitDialog();
}

// The dialog's font is the one its controls were given at the pinned DPI.
LRESULT CDialog::OnGetDialogFont(WPARAM, LPARAM)
{
    if (m_pinnedFont.m_hObject) return reinterpret_cast<LRESULT>(m_pinnedFont.m_hObject);
    return Default();
}

void CDialog::MapDialogRect(LPRECT rect) const
{
    // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
    // base height. With base units 8 by 16, a right edge of 50 becomes 50 * 8 / 4 = 100 and a
    // bottom edge of 14 becomes 14 * 16 / 8 = 28.
    if (!m_pinnedBaseUnits.cx) {
        ::MapDialogRect(m_hWnd, rect);
        return;
    }
    rect->left = ::MulDiv(rect->left, m_pinnedBaseUnits.cx, 4);
    rect->right = ::MulDiv(rect->right, m_pinnedBaseUnits.cx, 4);
    rect->top = ::MulDiv(rect->top, m_pinnedBaseUnits.cy, 8);
    rect->bottom = ::MulDiv(rect->bottom, m_pinnedBaseUnits.cy, 8);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // When a check fails the dialog stays open, so the user can correct the input.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// TRUE means that IsDialogMessage has already processed the message; the caller must not translate
// or dispatch it again.
BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    // Keyboard navigation (Tab, arrows, Enter, Esc, mnemonics) of the dialog's controls.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hWnd &&
        (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd)))
        return ::IsDialogMessageA(m_hWnd, msg);
    return FALSE;
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    // The 1 in lParam says that wParam is a window handle; with 0 it would mean next or previous
    // control.
    if (control) ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), 1);
}
