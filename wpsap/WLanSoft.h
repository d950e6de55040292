#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"
#include "classlib/CommonControls.h"
#include "classlib/Controls.h"
#include "sim/include/ZxlICS.h"
#include "wpsap/SoftApPageIds.h"

// The internet connection sharing page of the access-point view: the computer's connections
// as the sharing library lists them, and the one whose connection the adapter's own access
// point shares. The sharing itself is the frame's sharing worker's (StartSetPublicNic).
class WLanSoft : public CPropertyViewPage {
public:
    enum { IDD = IDD_WLAN_SOFT };

    WLanSoft();
    ~WLanSoft() override = default;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    // Apply: shares the chosen connection.
    void OnOK() override;

    // The page refresh of the adapter view's timer; only a forced one does anything. Reads
    // the connections at most every tenth forced refresh (at once when the list is stale),
    // and only while the adapter itself is the access point and the driver runs; a failed
    // read is tried once more after 1 s and then leaves the list as it was. The XP edition
    // reads once, leaves a failure to the countdown, and ends every forced refresh with the
    // DHCP tool's check (StartDhcpToolWhenServing).
    void Refresh(BOOL force);
    // Reads the connections again and lists them with the chosen one marked.
    void FillList();
    // Takes the list's selected row as the chosen connection (asks first when it is not
    // connected).
    void OnSelect();

    // The rows of the last read; m_nEntryCount of them are valid.
    IcsConnectionEntry m_Entries[kMaxIcsConnections];
    int m_nEntryCount = 0;
    // The chosen (shared) connection, an index into m_Entries; -1 when none.
    int m_nSelected = -1;
    // Usable connections counted at the last rebuild.
    int m_nUsableCount = 0;

    CListCtrl m_List;

protected:
    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()

private:
    bool ReadConnections();
    bool ReadConnectionsWithRetry();
    void Rebuild();
    void AddRow(int entry, int image);
    void ShowChosen(int entry);
    void ClearChosen();
    void EnableApply(bool enable);

    CImageList m_Images;
    int m_nReadCount = 0; // rows of the last successful read, before the rebuild takes them
};

// Pause before the second try of a failed list read.
constexpr DWORD kIcsListRetryMs = 1000;

// The images of the connection list (bitmap 170).
enum IcsConnectionImage {
    kIcsImageUsable = 0,
    kIcsImageNotUsable = 1,
    kIcsImageFlagged = 2,
    kIcsImageShared = 3,
};

// Counted as usable for sharing: not a FireWire ("1394") connection, not marked unusable by
// its attributes (bits 20-21), and not the hosted network's virtual adapter (main edition) or
// connected (status 2, XP edition).
bool IsUsableIcsConnection(const IcsConnectionEntry& entry);
// Never listed in the main edition: the hosted network's virtual adapter and the utility's own
// adapter (its tree text `ownAdapterText` inside the device name). The XP edition lists all.
bool IsListedIcsConnection(const IcsConnectionEntry& entry, const char* ownAdapterText);

// State of the sharing page that outlives one refresh.
extern BYTE g_bIcsPageBusy; // a refresh runs
extern int g_nIcsListCountdown; // forced refreshes left before the connections are read again
extern int g_nIcsPageTicks; // forced refreshes since the last read (counted up to 10)
