/*
 * Shows the access point's SSID and key, has the user choose the internet connection to share, and
 * sums everything up on a final page. The list page copies its rows into m_Connections, and one
 * row number then serves the list control, that table and the sharing page's m_nSelected. A choice
 * goes through Mirror to the sharing page and stays in m_nSelected, from which the name getters
 * read it. Both summary pages read their members in OnInitDialog, so these must be set before the
 * dialog opens.
 */
#include "wizards/EzsetupApSummaryPages.h"

#include <cstring>
#include <string>

#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/ShellServices.h"
#include "base/ZxAnswer.h"
#include "classlib/CWinApp.h"
#include "classlib/ListRowRoom.h"
#include "wizards/EzsetupRules.h"
#include "wpsap/SoftApPageIds.h"
#include "wpsap/WLanSoft.h"

namespace {

constexpr uint32_t kConnectionUsable = 2;
constexpr COLORREF kImageTransparent = RGB(255, 0, 255);
enum { kImageConnected = 0, kImageNotConnected = 1 };

SharingPageReader g_sharingPageReader = nullptr;

// Copies a row with both names ended inside their fields: the rows come from the sharing
// library or another page and are shown and passed on as texts.
void CopyRow(IcsConnectionEntry& to, const IcsConnectionEntry& from)
{
    std::memcpy(&to, &from, sizeof to);
    to.connectionName[sizeof to.connectionName - 1] = '\0';
    to.deviceName[sizeof to.deviceName - 1] = '\0';
}

} // namespace

WLanSoft* WizardSharingPage()
{
    if (g_sharingPageReader) return g_sharingPageReader();
    auto* page = dynamic_cast<WLanSoft*>(ClassicPage(kClassicApSharingPage));
    // The cast gives null for a page of another class as well as for no page. The window is
    // required because Mirror and ClearSharingChoice write to its controls.
    return page && page->m_hWnd ? page : nullptr;
}

SharingPageReader SetSharingPageReader(SharingPageReader reader)
{
    SharingPageReader previous = g_sharingPageReader;
    g_sharingPageReader = reader;
    return previous;
}

EzsetupApShowInfo::EzsetupApShowInfo() : EzsetupPage(IDD) {}

BOOL EzsetupApShowInfo::OnInitDialog()
{
    EzsetupPage::OnInitDialog();
    const CString name = ReadStringIni("EzsetupApShowInfo", "NetworkName", "Network Name(SSID) :");
    const CString key = ReadStringIni("EzsetupApShowInfo", "NetworkKey", "Network Key :");
    // The arrays hold pointers into the CString buffers, so the strings must outlive the
    // SummaryText call.
    const char* const labels[] = {name, key};
    const char* const values[] = {m_pszSsid ? m_pszSsid : "", m_pszKey ? m_pszKey : ""};
    SetDlgItemText(IDC_EZ_SHOWINFO_TEXT, SummaryText(labels, values, 2, false).c_str());
    // The focus on Next, so that the read-only text is not shown selected.
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_BUTTON_EZSETUP_NEXT));
    // FALSE keeps the focus set above; with TRUE the dialog manager would move it to the default
    // control.
    return FALSE;
}

BEGIN_MESSAGE_MAP(EzsetupApInetList, EzsetupPage)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

EzsetupApInetList::EzsetupApInetList() : EzsetupPage(IDD) { std::memset(m_Connections, 0, sizeof m_Connections); }

// The row must already be in m_Connections. InsertItem comes first because SetItemText can fill
// column 1 only of an existing item.
void EzsetupApInetList::AddRow(int row, int image)
{
    m_List.InsertItem(row, m_Connections[row].connectionName, image);
    m_List.SetItemText(row, 1, m_Connections[row].deviceName);
}

BOOL EzsetupApInetList::OnInitDialog()
{
    EzsetupPage::OnInitDialog();
    m_nCount = 0;
    m_List.Attach(::GetDlgItem(m_hWnd, IDC_EZ_INET_LIST));
    struct Images {
        CImageList& list;
        int size;
        int bitmap;
    };
    // Images holds a reference to each member list, so Create and Add work on the members
    // themselves. A list that cannot be created is passed over and the page opens without its
    // images.
    for (const Images& images :
         {Images{m_LargeImages, 32, IDB_EZ_CONNECTIONS_LARGE}, Images{m_SmallImages, 16, IDB_ICS_CONNECTION_IMAGES}}) {
        if (!images.list.Create(images.size, images.size, ILC_COLOR24 | ILC_MASK, 8, 1)) continue;
        if (HBITMAP bitmap = static_cast<HBITMAP>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(images.bitmap),
                                                               IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))) {
            // The bitmap is cut into images of the list's size: a strip 64 pixels wide gives
            // images 0 and 1 at size 32. Their order must match kImageConnected and
            // kImageNotConnected. The list keeps its own copy, so the bitmap can be deleted at
            // once.
            images.list.Add(bitmap, kImageTransparent);
            ::DeleteObject(bitmap);
        }
    }
    ::SetWindowLongPtrA(m_List.m_hWnd, GWL_STYLE,
                        (::GetWindowLongPtrA(m_List.m_hWnd, GWL_STYLE) & ~LVS_TYPEMASK) | LVS_REPORT);
    m_List.SetImageList(&m_LargeImages, LVSIL_NORMAL);
    m_List.SetImageList(&m_SmallImages, LVSIL_SMALL);
    // The device names take what the rows have beside the connection names.
    constexpr int kNameWidth = 110;
    m_List.InsertColumn(0, ReadStringIni("SoftApPage", "ConnName", "ConnName"), LVCFMT_LEFT, kNameWidth);
    // With room for 300 pixels the device column gets 190; with room for 100 the result is -10 and
    // the width becomes 0.
    const int deviceWidth = ListRowRoom(m_List.m_hWnd) - kNameWidth;
    m_List.InsertColumn(1, ReadStringIni("SoftApPage", "DeviceName", "Device Name"), LVCFMT_CENTER,
                        deviceWidth > 0 ? deviceWidth : 0);
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);

    WLanSoft* sharing = WizardSharingPage();
    if (sharing && sharing->m_nEntryCount > 0) {
        // At most the table's rows, whatever the page counts.
        m_nCount = sharing->m_nEntryCount < kMaxIcsConnections ? sharing->m_nEntryCount : kMaxIcsConnections;
        for (int row = 0; row < m_nCount; ++row) {
            CopyRow(m_Connections[row], sharing->m_Entries[row]);
            AddRow(row, -1);
        }
    } else {
        IcsConnectionEntry rows[kMaxIcsConnections];
        std::memset(rows, 0, sizeof rows);
        int count = 0;
        // If the call fails, m_nCount stays 0: the page remains open with an empty list and OnNext
        // refuses to go on.
        if (IsZxTrue(ZxlIcs_GetConnectionList(g_szAdapterName, rows, &count, g_nUIType))) {
            // The library is not told the table's size: its count is trusted only within it.
            m_nCount = count < 0 ? 0 : (count > kMaxIcsConnections ? kMaxIcsConnections : count);
            for (int row = 0; row < m_nCount; ++row) {
                CopyRow(m_Connections[row], rows[row]);
                AddRow(row, m_Connections[row].status == kConnectionUsable ? kImageConnected : kImageNotConnected);
            }
        }
    }
    // m_nCount has to be set before this, because Mirror checks the row against it. The single row
    // is taken whatever its status, without the question OnNext asks.
    if (m_nCount == 1) {
        Mirror(0);
        m_nSelected = 0;
        EndDialog(IDC_BUTTON_EZSETUP_NEXT);
    } else {
        m_nSelected = -1;
    }
    return TRUE;
}

// Does nothing without a sharing page, and the choice is then kept only in this page. A connection
// "LAN" on the device "Card" is shown there as "LAN Card".
void EzsetupApInetList::Mirror(int row)
{
    WLanSoft* sharing = WizardSharingPage();
    if (!sharing || row < 0 || row >= m_nCount) return;
    sharing->m_nSelected = row;
    CString text;
    text.Format("%s %s", m_Connections[row].connectionName, m_Connections[row].deviceName);
    ::SetDlgItemTextA(sharing->m_hWnd, IDC_ICS_PUBLIC, text);
    if (HWND edit = ::GetDlgItem(sharing->m_hWnd, IDC_ICS_PUBLIC)) ::EnableWindow(edit, TRUE);
    ::CheckDlgButton(sharing->m_hWnd, IDC_ICS_CHECK, BST_CHECKED);
}

// Takes back what Mirror writes, so that a choice mirrored earlier does not stay in the sharing
// page once the user cancels the status question.
void EzsetupApInetList::ClearSharingChoice()
{
    WLanSoft* sharing = WizardSharingPage();
    if (!sharing) return;
    sharing->m_nSelected = -1;
    ::SetDlgItemTextA(sharing->m_hWnd, IDC_ICS_PUBLIC, "");
    if (HWND edit = ::GetDlgItem(sharing->m_hWnd, IDC_ICS_PUBLIC)) ::EnableWindow(edit, FALSE);
    ::CheckDlgButton(sharing->m_hWnd, IDC_ICS_CHECK, BST_UNCHECKED);
}

void EzsetupApInetList::OnNext()
{
    // Searching from -1 includes row 0, and the result is -1 when nothing is selected. The list
    // index is used as the table index, so the list must keep the order of insertion.
    const int row = m_List.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || row >= m_nCount) {
        ShowError("Msg8_Title", "Connection", EzsetupBoxText("Msg9_Value", "No internet connection is selected!"));
        m_nSelected = -1;
        return;
    }
    if (m_Connections[row].status != kConnectionUsable) {
        CString question;
        question.Format("Check '%s' connection status!\n", m_Connections[row].deviceName);
        // OK accepts the connection despite its status, while any other answer keeps the page
        // open. The false argument leaves other windows titled "Connection" alone, which ShowBox
        // would otherwise ask to close.
        if (ShowBox(question, "Connection", MB_OKCANCEL, m_hWnd, false) != IDOK) {
            ClearSharingChoice();
            m_nSelected = -1;
            return;
        }
    }
    Mirror(row);
    m_nSelected = row;
    EndDialog(IDC_BUTTON_EZSETUP_NEXT);
}

// Still answers after the dialog has ended, since OnDestroy leaves the table, the count and the
// selection as they are.
CString EzsetupApInetList::ChosenConnectionName() const
{
    return m_nSelected >= 0 && m_nSelected < m_nCount ? CString(m_Connections[m_nSelected].connectionName) : CString();
}

CString EzsetupApInetList::ChosenDeviceName() const
{
    return m_nSelected >= 0 && m_nSelected < m_nCount ? CString(m_Connections[m_nSelected].deviceName) : CString();
}

void EzsetupApInetList::OnDestroy()
{
    // The image lists are taken from the control before they are deleted, so that it never holds a
    // destroyed list and does not destroy them itself. Detach then frees m_List for the Attach of
    // the next show.
    m_List.SetImageList(nullptr, LVSIL_NORMAL);
    m_List.SetImageList(nullptr, LVSIL_SMALL);
    m_LargeImages.DeleteImageList();
    m_SmallImages.DeleteImageList();
    m_List.Detach();
    EzsetupPage::OnDestroy();
}

EzsetupApFin::EzsetupApFin() : EzsetupPage(IDD) {}

BOOL EzsetupApFin::OnInitDialog()
{
    EzsetupPage::OnInitDialog();
    const CString name = ReadStringIni("EzsetupApFin", "NetworkName", "Network Name(SSID) :");
    const CString key = ReadStringIni("EzsetupApFin", "NetworkKey", "Network Key :");
    const CString connection = ReadStringIni("EzsetupApFin", "TheInternetConnection", "The internet connection :");
    const char* const labels[] = {name, key, connection};
    // Values pair with labels by position, and the 3 passed below must match the length of both
    // arrays.
    const char* const values[] = {m_strSsid, m_strKey, m_strConnection};
    SetDlgItemText(IDC_EZ_FIN_TEXT, SummaryText(labels, values, 3, true).c_str());
    ::SetFocus(::GetDlgItem(m_hWnd, IDOK));
    return FALSE;
}
