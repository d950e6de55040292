/*
 * Lists the computer's connections and hands the chosen one to the sharing worker. Forced
 * refreshes read the connections into m_Entries through ReadConnections and let Rebuild decide
 * whether the rows change; FillList reads again and redraws around an existing choice. OnSelect
 * turns the selected row into m_nSelected, and OnOK passes that entry's name to StartSetPublicNic.
 * While the worker is not idle, neither a refresh nor Apply starts anything. Stale and pending
 * flags shared with other code make the next refresh skip its countdown, and kXpEdition selects
 * the edition's rules at compile time.
 */
#include "WLanSoft.h"

#include <cstring>

#include "DhcpToolCheck.h"
#include "WpsMessageBox.h"
#include "base/AppConfig.h"
#include "base/Edition.h"
#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/ShellServices.h"
#include "base/WorkerGlobals.h"
#include "base/ZxAnswer.h"
#include "classlib/CDataExchange.h"
#include "classlib/CWinApp.h"
#include "classlib/Clock.h"
#include "classlib/ListRowRoom.h"
#include "sim/include/ZxlLib.h"

BEGIN_MESSAGE_MAP(WLanSoft, CPropertyViewPage)
    ON_BN_CLICKED(IDC_ICS_SELECT, OnSelect)
END_MESSAGE_MAP()

BYTE g_bIcsPageBusy = 0;
int g_nIcsListCountdown = 1;
int g_nIcsPageTicks = 10;

namespace {

constexpr int kReadEveryForcedRefreshes = 10;
constexpr uint32_t kStatusConnected = 2;
constexpr uint32_t kNotUsableAttributes = 0x00300000u; // bits 20-21
const char kVirtualWiFiDevice[] = "Microsoft Virtual WiFi";
const char kFireWireMark[] = "1394";

// An empty or null part matches nothing. Without that test find would report an empty text at
// position 0, and an empty adapter text would hide every connection from the list.
bool Holds(const char* text, size_t size, const char* part)
{
    const std::string whole(text, strnlen(text, size));
    return part && part[0] && whole.find(part) != std::string::npos;
}

// The list is the adapter's own access point's: a WDS access point shares nothing, and the
// hosted network (adapter AP mode off) is not served here.
bool InAccessPointState()
{
    // The library is asked last, and not at all before the driver is initialised.
    return bProtocolDriverInitialized && g_nAPType != kApTypeWds && IsZxTrue(ZX_AP_GetIsAPMode());
}

CString PublicText(const IcsConnectionEntry& entry)
{
    CString text;
    // The space makes this text non-empty even for two empty names, so OnOK can take an empty
    // field to mean that nothing is chosen.
    text.Format("%s %s", entry.connectionName, entry.deviceName);
    return text;
}

HWND MainWindowHandle()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->m_hWnd : nullptr;
}

} // namespace

bool IsUsableIcsConnection(const IcsConnectionEntry& e)
{
    // Both bits must be set to rule an entry out: attributes of 0x00100000 alone still leave it
    // sharable.
    const bool sharable = !Holds(e.connectionName, sizeof e.connectionName, kFireWireMark) &&
                          (e.attributes & kNotUsableAttributes) != kNotUsableAttributes;
    // The XP edition has no hosted network beside it; it counts only connected entries.
    if constexpr (kXpEdition) return sharable && e.status == kStatusConnected;
    return sharable && !Holds(e.deviceName, sizeof e.deviceName, kVirtualWiFiDevice);
}

bool IsListedIcsConnection(const IcsConnectionEntry& e, const char* ownAdapterText)
{
    if constexpr (kXpEdition) return true; // the XP edition lists every connection
    return !Holds(e.deviceName, sizeof e.deviceName, kVirtualWiFiDevice) &&
           !Holds(e.deviceName, sizeof e.deviceName, ownAdapterText);
}

WLanSoft::WLanSoft() : CPropertyViewPage(static_cast<UINT>(IDD), 0)
{
    std::memset(m_Entries, 0, sizeof m_Entries);
    // With 1 here the first refresh that reaches the countdown lowers it to 0 and reads at once;
    // the tick count of 10 keeps the waiting branch from delaying that.
    g_nIcsListCountdown = 1;
    g_nIcsPageTicks = kReadEveryForcedRefreshes;
}

void WLanSoft::DoDataExchange(CDataExchange* dx)
{
    CPropertyViewPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_ICS_CONNECTIONS, m_List);
}

BOOL WLanSoft::OnInitDialog()
{
    CPropertyViewPage::OnInitDialog();
    SetDlgItemText(IDC_ICS_TITLE, ReadStringIni("MAIN", "SetICS", "Setting Internet Connection Sharing (ICS)"));
    SetDlgItemText(IDC_ICS_PUBLIC_LABEL, ReadStringIni("SoftApPage", "PublicNetwork", "Public Network"));
    SetDlgItemText(IDC_ICS_SELECT, ReadStringIni("SoftApPage", "Select", "Select"));
    SetDlgItemText(IDOK, ReadStringIni("SoftApPage", "Apply", "Apply"));
    if (m_Images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 8, 1)) {
        HBITMAP images = static_cast<HBITMAP>(::LoadImageA(AfxGetResourceHandle(),
                                                           MAKEINTRESOURCEA(IDB_ICS_CONNECTION_IMAGES), IMAGE_BITMAP,
                                                           0, 0, LR_CREATEDIBSECTION));
        if (images) {
            // White becomes transparent. The image list keeps its own copy, so the bitmap can be
            // deleted right after. The order of the images in it must match IcsConnectionImage.
            m_Images.Add(images, RGB(255, 255, 255));
            ::DeleteObject(images);
        }
        m_List.SetImageList(&m_Images, LVSIL_SMALL);
    }
    m_List.InsertColumn(0, ReadStringIni("SoftApPage", "ConnName", "ConnName"), LVCFMT_LEFT, 150);
    m_List.InsertColumn(1, ReadStringIni("SoftApPage", "DeviceName", "Device Name"), LVCFMT_LEFT, 350);
    SetColumnsWithinRowRoom(m_List.m_hWnd, {150, 350});
    m_List.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    return TRUE;
}

BOOL WLanSoft::OnSetActive()
{
    if (m_List.m_hWnd && (m_List.GetItemCount() == 0 || m_nUsableCount < 1 || m_nSelected == -1)) {
        // Marking the list stale makes Refresh reset both counters, so a page with no rows, no
        // usable connection or no choice does not wait for the countdown.
        g_bIcsListStale = 1;
        Refresh(TRUE);
    } else {
        FillList();
    }
    CPropertyViewPage::OnSetActive();
    return TRUE;
}

void WLanSoft::EnableApply(bool enable)
{
    if (HWND apply = ::GetDlgItem(m_hWnd, IDOK)) ::EnableWindow(apply, enable ? TRUE : FALSE);
}

void WLanSoft::Refresh(BOOL force)
{
    if (!force) return;
    // Either flag sets the countdown to 1 and the ticks to 10, so this same refresh can read. As
    // long as the setup stays pending, that repeats on each forced refresh.
    if (g_bIcsListStale || g_bIcsSetupPending) {
        CheckICS();
        g_bIcsListStale = 0;
        g_nIcsPageTicks = kReadEveryForcedRefreshes;
        g_nIcsListCountdown = 1;
    }
    // While the sharing worker is at work the list is left alone and Apply stays disabled; a later
    // forced refresh that finds it idle enables Apply again.
    if (g_bIcsPageBusy || !IsIdle(SetPublicNicIdleEvent)) {
        EnableApply(false);
    } else {
        EnableApply(true);
        g_bIcsPageBusy = 1;
        if (InAccessPointState()) {
            // Applied sharing is read less often. After a read the ticks climb from 0 to 10 over
            // ten forced refreshes, then the countdown falls from 10 to 0 over ten more, so the
            // next read comes with the 20th. When sharing is not applied and nothing is pending,
            // the countdown runs alone and the 10th reads.
            if (!g_bIcsSetupPending && g_bIcsApplied && g_nIcsPageTicks < kReadEveryForcedRefreshes) {
                ++g_nIcsPageTicks;
            } else if (g_nUIType == kUiTypeHiddenCompanion) {
                // This user interface type never gets as far as reading the list here; it goes
                // straight to the worker and drops the pending mark.
                StartSetPublicNic("");
                g_bIcsSetupPending = 0;
            } else if (--g_nIcsListCountdown <= 0) {
                // The XP edition reads once; a failure waits for the countdown.
                const bool read = kXpEdition ? ReadConnections() : ReadConnectionsWithRetry();
                g_nIcsPageTicks = 0;
                // The countdown restarts after a failure too, which is the wait the XP edition
                // relies on.
                g_nIcsListCountdown = kReadEveryForcedRefreshes;
                if (read) {
                    Rebuild();
                } else if constexpr (!kXpEdition) {
                    // These flags override that countdown: the next forced refresh resets it to 1
                    // and tries again.
                    g_bIcsListStale = 1;
                    g_bIcsSetupPending = 1;
                }
            }
        }
    }
    if (m_nSelected == -1) ClearChosen();
    g_bIcsPageBusy = 0;
    if constexpr (kXpEdition) StartDhcpToolWhenServing();
}

bool WLanSoft::ReadConnectionsWithRetry()
{
    if (ReadConnections()) return true;
    kva::ClockSleep(kIcsListRetryMs);
    return ReadConnections();
}

bool WLanSoft::ReadConnections()
{
    // Read into a scratch table so that a failed answer leaves the page's list whole.
    IcsConnectionEntry rows[kMaxIcsConnections];
    std::memset(rows, 0, sizeof rows);
    int count = 0;
    if (!IsZxTrue(ZxlIcs_GetConnectionList(g_szAdapterName, rows, &count, g_nUIType))) return false;
    // The library is not told the table's size: never trust its count beyond the table, and
    // end every name inside its field, since the page and the dialogs show them as texts.
    if (count < 0) count = 0;
    if (count > kMaxIcsConnections) count = kMaxIcsConnections;
    for (IcsConnectionEntry& row : rows) {
        row.connectionName[sizeof row.connectionName - 1] = 0;
        row.deviceName[sizeof row.deviceName - 1] = 0;
    }
    // The whole table is copied, so rows beyond the count are those of the zeroed scratch table
    // and not leftovers of a longer earlier read.
    std::memcpy(m_Entries, rows, sizeof rows);
    // m_nEntryCount keeps the former count until Rebuild or FillList takes this one over; Rebuild
    // needs both to see a change.
    m_nReadCount = count;
    return true;
}

void WLanSoft::ShowChosen(int entry)
{
    SetDlgItemText(IDC_ICS_PUBLIC, PublicText(m_Entries[entry]));
    if (HWND edit = ::GetDlgItem(m_hWnd, IDC_ICS_PUBLIC)) ::EnableWindow(edit, TRUE);
}

void WLanSoft::ClearChosen()
{
    SetDlgItemText(IDC_ICS_PUBLIC, "");
    if (HWND edit = ::GetDlgItem(m_hWnd, IDC_ICS_PUBLIC)) ::EnableWindow(edit, FALSE);
}

void WLanSoft::AddRow(int entry, int image)
{
    // Rows are appended and unlisted entries skipped, so a row number is not an entry index: if
    // entry 1 is left out, entry 2 stands in row 1. OnSelect therefore goes back by name.
    const int row = m_List.InsertItem(m_List.GetItemCount(), m_Entries[entry].connectionName, image);
    m_List.SetItemText(row, 1, m_Entries[entry].deviceName);
    if (entry == m_nSelected) m_List.SetSelectionMark(row);
}

namespace {
int OtherConnectionImage(const IcsConnectionEntry& entry)
{
    // The flag outranks the status: a flagged entry gets its own image even when it is connected.
    if (entry.flag) return kIcsImageFlagged;
    return entry.status == kStatusConnected ? kIcsImageUsable : kIcsImageNotUsable;
}
} // namespace

void WLanSoft::Rebuild()
{
    int usable = 0;
    for (int i = 0; i < m_nReadCount; ++i) usable += IsUsableIcsConnection(m_Entries[i]) ? 1 : 0;
    // Equal totals and equal usable counts, say 5 and 3 both times, leave rows and choice
    // untouched, provided sharing is applied and no setup is pending. Otherwise the periodic read
    // would clear the user's selection in the list each time.
    if (m_nReadCount == m_nEntryCount && usable == m_nUsableCount && !g_bIcsSetupPending && g_bIcsApplied) return;

    m_nSelected = -1;
    m_List.DeleteAllItems();
    CheckDlgButton(IDC_ICS_CHECK, BST_UNCHECKED);
    CheckDlgButton(IDC_ICS_FIREWALL, BST_UNCHECKED);
    std::memset(g_szIcsPublicName, 0, sizeof g_szIcsPublicName);
    ZxlIcs_GetDefaultPublicName(g_szIcsPublicName, sizeof g_szIcsPublicName);
    g_szIcsPublicName[sizeof g_szIcsPublicName - 1] = 0;
    for (int i = 0; i < m_nReadCount; ++i) {
        const IcsConnectionEntry& entry = m_Entries[i];
        if (!IsListedIcsConnection(entry, g_strSelectedAdapterText)) continue;
        int image = OtherConnectionImage(entry);
        // The default public connection becomes the choice again if it is connected and sharing is
        // applied; in other cases m_nSelected stays -1. The image set here replaces the one from
        // OtherConnectionImage, even for a flagged entry.
        if (std::strcmp(entry.connectionName, g_szIcsPublicName) == 0) {
            if (entry.status == kStatusConnected && g_bIcsApplied) {
                image = kIcsImageShared;
                // Must be set before AddRow, which compares against it to place the selection
                // mark.
                m_nSelected = i;
                ShowChosen(i);
            } else {
                // The default public connection is not shared yet: read again next time.
                image = entry.status == kStatusConnected ? kIcsImageUsable : kIcsImageNotUsable;
                g_bIcsSetupPending = 1;
            }
        }
        AddRow(i, image);
    }
    m_nEntryCount = m_nReadCount;
    m_nUsableCount = usable;
}

void WLanSoft::FillList()
{
    if (!ReadConnectionsWithRetry()) return;
    m_nEntryCount = m_nReadCount;
    // A shorter read can leave the choice beyond the end: index 4 is dropped when just 4 entries
    // remain.
    if (m_nSelected >= m_nEntryCount) m_nSelected = -1;
    // With nothing chosen the rows stay as they are, although the entries and their count have
    // already been taken over.
    if (m_nSelected == -1) return;
    m_List.DeleteAllItems();
    for (int i = 0; i < m_nEntryCount; ++i) {
        if (!IsListedIcsConnection(m_Entries[i], g_strSelectedAdapterText)) continue;
        if (i == m_nSelected) {
            ShowChosen(i);
            // The choice alone decides this image; status and flag are not looked at, unlike in
            // Rebuild.
            AddRow(i, kIcsImageShared);
        } else {
            AddRow(i, OtherConnectionImage(m_Entries[i]));
        }
    }
}

void WLanSoft::OnSelect()
{
    const CString title = ReadStringIni("MessageBox", "Msg8_Title", "Connection");
    const int row = m_List.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        ShowWpsMessageBox(MainWindowHandle(),
                          ReadStringIni("MessageBox", "Msg9_Value", "No internet connection is selected!"), title,
                          MB_ICONERROR);
        m_nSelected = -1;
        CheckDlgButton(IDC_ICS_CHECK, BST_UNCHECKED);
        return;
    }
    // The box is ticked as soon as a row is selected, before the entry is found, so OnOK also
    // tests m_nSelected.
    CheckDlgButton(IDC_ICS_CHECK, BST_CHECKED);
    const CString name = m_List.GetItemText(row, 0);
    m_nSelected = -1;
    for (int i = 0; i < m_nEntryCount; ++i) {
        // Case is ignored, and of several entries with the same name the first is taken.
        if (name.CompareNoCase(m_Entries[i].connectionName) == 0) {
            m_nSelected = i;
            break;
        }
    }
    // A row that no longer matches a read connection chooses nothing.
    if (m_nSelected < 0) {
        ClearChosen();
        return;
    }
    const IcsConnectionEntry& entry = m_Entries[m_nSelected];
    if (entry.status != kStatusConnected) {
        CString question;
        question.Format("%s \" %s \" %s \n", static_cast<const char*>(ReadStringIni("MessageBox", "Msg8_Value1", "Check")),
                        entry.deviceName,
                        static_cast<const char*>(ReadStringIni("MessageBox", "Msg8_Value2", "connection status!")));
        // OK keeps an unconnected entry as the choice; any other answer drops it and empties the
        // public field.
        if (ShowWpsMessageBox(m_hWnd, question, title, MB_TOPMOST | MB_ICONINFORMATION | MB_OKCANCEL) != IDOK) {
            m_nSelected = -1;
            ClearChosen();
            return;
        }
    }
    ShowChosen(m_nSelected);
}

void WLanSoft::OnOK()
{
    if (g_bIcsPageBusy || !IsIdle(SetPublicNicIdleEvent)) {
        EnableApply(false);
        return;
    }
    EnableApply(true);
    // Takes the row selected now, so Apply works without a press of Select and replaces an earlier
    // choice.
    OnSelect();
    // Just the first character is tested, so a text cut to 7 characters and a terminator is
    // enough.
    char chosen[8] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_ICS_PUBLIC, chosen, sizeof chosen);
    if (IsDlgButtonChecked(IDC_ICS_CHECK) == BST_CHECKED && chosen[0] && m_nEntryCount > 0 && m_nSelected >= 0) {
        EnableApply(false);
        // Comes before FillList, which overwrites m_Entries and may drop m_nSelected.
        StartSetPublicNic(m_Entries[m_nSelected].connectionName);
    }
    FillList();
}
