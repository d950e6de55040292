/*
 * Shows a set of pages in a system property sheet and runs it modally. DoModal turns the pages
 * into handles, creates a modeless sheet bound to this object, disables the owner and pumps
 * messages itself. OnCommand, called from within that loop, records the button that DoModal
 * returns. The sheet keeps plain pointers and deletes no page, so the pages must outlive the run.
 */
#include "CPropertySheet.h"

#include <atomic>

#include "CWinApp.h"
#include "ModalLoopBound.h"

namespace {

std::atomic<KvaPropertySheetHook> g_sheetHook{nullptr};

} // namespace

// Returns the previous hook so that the caller can put it back; null turns the hook off.
KvaPropertySheetHook KvaSetPropertySheetHook(KvaPropertySheetHook hook) { return g_sheetHook.exchange(hook); }

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet(LPCSTR caption, CWnd* parent, UINT selectPage)
    : m_strCaption(caption ? caption : ""), m_pParentWnd(parent), m_nStartPage(selectPage)
{}

CPropertySheet::~CPropertySheet()
{
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) ::DestroyWindow(m_hWnd);
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    if (page) m_pages.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    // The range check also takes the -1 of GetActiveIndex, so GetActivePage gives null when no
    // page is current.
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetActiveIndex() const
{
    if (!m_hWnd) return -1;
    // The sheet answers with a window, not an index. It is matched against m_hWnd, which a page
    // has only after its WM_INITDIALOG.
    LRESULT page = ::SendMessageA(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0);
    if (!page) return -1;
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i]->m_hWnd == reinterpret_cast<HWND>(page)) return static_cast<int>(i);
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }

void CPropertySheet::SetWizardButtons(DWORD flags)
{
    // Posted rather than sent, so a page can call this from OnSetActive and the sheet finishes its
    // page change before the buttons are set.
    if (m_hWnd) ::PostMessageA(m_hWnd, PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags));
}

void CPropertySheet::PressButton(int button)
{
    if (m_hWnd) ::SendMessageA(m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
}

void CPropertySheet::ClickButton(int id)
{
    HWND button = m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr;
    // The click makes the button send WM_COMMAND, so OnCommand sees it just as it sees the user's
    // own click.
    if (button) ::SendMessageA(button, BM_CLICK, 0, 0);
}

INT_PTR CPropertySheet::DoModal()
{
    if (m_hWnd || m_pages.empty()) return -1;

    std::vector<HPROPSHEETPAGE> handles;
    for (CPropertyPage* page : m_pages) {
        // A wizard's title bar shows the page's title: every page carries the sheet's caption.
        HPROPSHEETPAGE handle = page->CreateSheetPage(m_bWizard ? static_cast<const char*>(m_strCaption) : nullptr);
        if (!handle) {
            // No sheet has taken these handles over yet, so they must be freed here.
            for (HPROPSHEETPAGE made : handles) ::DestroyPropertySheetPage(made);
            return -1;
        }
        handles.push_back(handle);
    }

    // The owner: the given parent's top-level window, else the active or main window.
    HWND owner = HwndOf(m_pParentWnd);
    if (!owner) owner = ::GetActiveWindow();
    if (!owner) owner = HwndOf(AfxGetMainWnd());
    while (owner && (::GetWindowLongPtrA(owner, GWL_STYLE) & WS_CHILD)) owner = ::GetParent(owner);

    PROPSHEETHEADERA header = {};
    header.dwSize = sizeof header;
    // With PSH_MODELESS, PropertySheetA returns the sheet's window at once instead of a result.
    header.dwFlags = PSH_MODELESS | (m_bWizard ? PSH_WIZARD : 0);
    header.hwndParent = owner;
    header.hInstance = AfxGetResourceHandle();
    header.pszCaption = m_strCaption;
    header.nPages = static_cast<UINT>(handles.size());
    // An index out of range falls back to the first page: with 3 pages, a start of 3 becomes 0.
    header.nStartPage = m_nStartPage < handles.size() ? m_nStartPage : 0;
    header.phpage = handles.data();

    // An owner that was already disabled is left so afterwards, since someone else disabled it.
    const bool enableOwner = owner && ::IsWindowEnabled(owner);
    // Stays -1 unless OnCommand sees Finish or Cancel.
    m_nResult = -1;
    HWND sheet;
    {
        // The sheet window is the first one made: bind it from its first message on.
        KvaCreationScope scope(this);
        sheet = reinterpret_cast<HWND>(::PropertySheetA(&header));
    }
    if (!sheet || sheet != m_hWnd) {
        if (m_hWnd && !::IsWindow(m_hWnd)) Detach();
        return -1;
    }
    if (enableOwner) ::EnableWindow(owner, FALSE);
    ::ShowWindow(m_hWnd, SW_SHOWNORMAL);

    if (KvaPropertySheetHook hook = g_sheetHook.load()) hook(*this);

    // The system sheet, modeless, has no current page once Finish or Cancel has ended it.
    MSG msg;
    const DWORD start = ::GetTickCount();
    while (m_hWnd && ::IsWindow(m_hWnd) && ::SendMessageA(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0)) {
        BOOL got = KvaGetModalMessage(&msg, m_hWnd, start);
        // The sheet may still be open on this way out; it is destroyed below.
        if (got == -1 || got == kKvaModalOverdue) break;
        // WM_QUIT is posted again because this loop has consumed it and the outer loop must end
        // too.
        if (got == 0) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!KvaWalkPreTranslateTree(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }

    // Re-enable the owner before the sheet goes, so the activation returns to it.
    if (enableOwner) ::EnableWindow(owner, TRUE);
    if (m_hWnd) {
        if (owner && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(owner);
        DestroyWindow();
    }
    return m_nResult;
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM)
{
    // The system's own set-up runs first, so OnInitDialog finds the sheet's controls in place. Its
    // return value is not used.
    LRESULT result = Default();
    OnInitDialog();
    return result;
}

BOOL CPropertySheet::OnInitDialog() { return TRUE; }

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Finish and Cancel end the sheet (unless a page refuses): remember which one did.
    const UINT id = LOWORD(wParam);
    // Set before the pages have answered. If a page refuses Finish, the loop goes on and a later
    // Cancel overwrites the id.
    if (id == ID_WIZFINISH || id == IDCANCEL) m_nResult = id;
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg)
{
    // Only keys for the sheet or its children go to its navigation. Pages in a sheet return FALSE
    // from their own PreTranslateMessage to leave the keys to this one.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hWnd &&
        (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd)))
        return static_cast<BOOL>(::SendMessageA(m_hWnd, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(msg)));
    return FALSE;
}
