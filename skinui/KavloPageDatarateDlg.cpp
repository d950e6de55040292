/*
 * Samples the adapter's byte counters on a one-second timer and shows the growth since the last
 * reading in kbit/s. OnInitDialog lays out the window, resets the counter state and starts the
 * timer; from then on OnTimer drives Refresh, which hands the same two rates to the edits and the
 * charts. The link state comes from g_bWlanConnected, a global that the link information page
 * clears when the radio is off. OnDestroy stops the timer.
 */
#include "skinui/KavloPageDatarateDlg.h"
#include "skinui/SkinLibrary.h"

#include "base/Globals.h"
#include "base/PollBeat.h"
#include "classlib/CDC.h"
#include "classlib/CDataExchange.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/DpiLayout.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/SkinDrawing.h"
#include "skinui/KavloPageLinkInfoDlg.h"

namespace {

// A negative height asks for the character height without internal leading. lstrcpynA cuts a face
// name that is too long and still terminates it.
LOGFONTA PopupFont(const char* face, int height, int weight)
{
    LOGFONTA font = {};
    font.lfHeight = height;
    font.lfWeight = weight;
    lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    return font;
}

// The ids jump from 1007 to 1016 because 1008 to 1015 belong to other controls; id i goes with
// text i below.
const int kScaleIds[7] = {1002, 1003, 1004, 1005, 1006, 1007, 1016};
const char* const kScaleTexts[7] = {"0", "10", "100", "1000", "10000", "100000", "1000000"};

} // namespace

IMPLEMENT_DYNCREATE(CKavloPageDatarateDlg, CSkinPopup)

BEGIN_MESSAGE_MAP(CKavloPageDatarateDlg, CSkinPopup)
    ON_BN_CLICKED(1013, OnClose)
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CKavloPageDatarateDlg::CKavloPageDatarateDlg(CWnd*) : CSkinPopup(IDD) {}

void CKavloPageDatarateDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPopup::DoDataExchange(dx);
    DDX_Control(dx, 1012, m_stcTitle);
    DDX_Control(dx, 1008, m_stcTxCaption);
    DDX_Control(dx, 1010, m_stcRxCaption);
    DDX_Control(dx, 1009, m_stcTxUnit);
    DDX_Control(dx, 1011, m_stcRxUnit);
    for (int i = 0; i < 7; ++i) DDX_Control(dx, kScaleIds[i], m_stcScale[i]);
    DDX_Control(dx, 1014, m_editTx);
    DDX_Control(dx, 1015, m_editRx);
    DDX_Control(dx, 1001, m_chartTx);
    DDX_Control(dx, 1000, m_chartRx);
    DDX_Control(dx, 1013, m_btnClose);
}

void CKavloPageDatarateDlg::SetupSkin()
{
    const LOGFONTA label = PopupFont("Tahoma", -11, 800);
    for (CTransparentStatic* text : {&m_stcTxCaption, &m_stcRxCaption, &m_stcTxUnit, &m_stcRxUnit})
        text->SetFont(0x4F4F4F, &label);
    for (int i = 0; i < 7; ++i) {
        m_stcScale[i].SetFont(0x4F4F4F, &label);
        m_stcScale[i].SetText(kScaleTexts[i]);
    }
    const LOGFONTA title = PopupFont("Arial", -12, 800);
    m_stcTitle.SetFont(0xFFFFFF, &title);
    m_editTx.SetBkColor(0xFDFDFD);
    m_editRx.SetBkColor(0xFDFDFD);
    m_btnClose.SetBitmaps(1050, 1049, g_hKavloIMG, 0);
    m_btnClose.SetOptions(1, 100, 0);
    m_chartTx.SetBitmap(1101, g_hKavloIMG);
    m_chartRx.SetBitmap(1101, g_hKavloIMG);
    LoadPopupBackground(g_hKavloIMG, 1053);
    // Without a bitmap m_rcSource stays empty, and OnPaint returns before using it.
    if (m_hbmBackground) {
        BITMAP info = {};
        ::GetObjectA(m_hbmBackground, sizeof info, &info);
        m_rcSource = {0, 0, info.bmWidth, info.bmHeight};
    }
    m_stcTitle.SetText(g_LangTable.IDS_LAB_DATARATE_TITLE);
    m_stcTxCaption.SetText(g_LangTable.IDS_LAB_TRANS_RATE);
    m_stcRxCaption.SetText(g_LangTable.IDS_LAB_RECV_RATE);
    m_stcTxUnit.SetText(g_LangTable.IDS_VAL_CONTRY_KBPS);
    m_stcRxUnit.SetText(g_LangTable.IDS_VAL_CONTRY_KBPS);
}

BOOL CKavloPageDatarateDlg::OnInitDialog()
{
    CSkinPopup::OnInitDialog(); // base, SetupSkin, centred over the main window
    // Runs before the client area is measured, so that m_rcDestination gets the size after layout.
    ApplyDpiLayout(this, "_dpiFileDataRate");
    ::GetClientRect(m_hWnd, &m_rcDestination);
    m_throughput = ThroughputState();
    // Refresh takes one tick for one second: at a period of 2000 ms its divisor would show double
    // the rate.
    kva::SetBeatFollower(m_hWnd, kRefreshTimer, kRefreshMs);
    return TRUE;
}

void CKavloPageDatarateDlg::OnTimer(UINT_PTR id)
{
    if (id == kRefreshTimer) Refresh();
}

void CKavloPageDatarateDlg::Refresh()
{
    // These zeros stand when there is no link or the adapter is unplugged, so numbers and charts
    // drop to 0 instead of keeping the last reading.
    uint32_t txKbps = 0, rxKbps = 0;
    if (g_bWlanConnected && !bIsUnplug) {
        ExtendedStatistics bytes = {};
        ZX_GetExtendedStatistics(&bytes);
        const ThroughputDeltas deltas = AdvanceThroughput(m_throughput, bytes.bytesSent, bytes.bytesReceived);
        // Bytes of the last second in kbit/s.
        txKbps = deltas.tx / 125;
        // 125 bytes are 1000 bits: 250000 bytes give 2000 kbit/s, and fewer than 125 give 0.
        rxKbps = deltas.rx / 125;
    }
    CString text;
    text.Format("%d", static_cast<int>(txKbps));
    m_editTx.SetWindowText(text);
    text.Format("%d", static_cast<int>(rxKbps));
    m_editRx.SetWindowText(text);
    m_chartTx.SetValue(txKbps);
    m_chartRx.SetValue(rxKbps);
}

void CKavloPageDatarateDlg::OnPaint()
{
    // Constructed before the early return: its BeginPaint validates the window, without which
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (!m_hbmBackground) return;
    HDC memory = ::CreateCompatibleDC(dc.m_hDC);
    // The previous bitmap is selected back before the DC is deleted, which releases the background
    // for the next paint.
    HGDIOBJ previous = ::SelectObject(memory, m_hbmBackground);
    ::StretchBlt(dc.m_hDC, m_rcDestination.left, m_rcDestination.top, m_rcDestination.right - m_rcDestination.left,
                 m_rcDestination.bottom - m_rcDestination.top, memory, m_rcSource.left, m_rcSource.top,
                 m_rcSource.right - m_rcSource.left, m_rcSource.bottom - m_rcSource.top, SRCCOPY);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
}

void CKavloPageDatarateDlg::OnClose()
{
    // Set before EndDialog, so that OnDestroy does not end the popup again with IDCANCEL.
    m_bEnded = true;
    EndDialog(0);
}

void CKavloPageDatarateDlg::OnDestroy()
{
    // A popup destroyed from outside ends as cancelled; a closed one keeps its close result.
    if (!m_bEnded) EndDialog(IDCANCEL);
    kva::KillBeatTimer(m_hWnd, kRefreshTimer);
    Default();
}
