/*
 * Shows the supplicant's switches and the transmit power on a dialog page and carries the user's
 * changes back. OnInitDialog decides whether the power controls appear and fills the check boxes;
 * OnSetActive then reads the driver's range and power. Slider and edit box meet in ShowPower, and
 * the edit box's text is what both OnSetPower and OnApply parse and send. Slider positions are
 * driver powers plus m_nPowerOffset, so code that crosses between the two has to add or subtract
 * it.
 */
#include "xp/WLanCCX.h"

#include "base/AppConfig.h"
#include "base/TraceLog.h"
#include "classlib/CDataExchange.h"
#include "classlib/MessageBox.h"
#include "sim/include/ZxlLib.h"
#include "xp/CcxSwitches.h"
#include "xp/CcxTxPower.h"

IMPLEMENT_DYNCREATE(CWLanCCX, CPropertyViewPage)

BEGIN_MESSAGE_MAP(CWLanCCX, CPropertyViewPage)
    ON_BN_CLICKED(IDC_XP_CCX_APPLY, OnClickedApply)
    ON_BN_CLICKED(IDC_XP_CCX_SET_POWER, OnSetPower)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_XP_CCX_TXPOWER_SLIDER, OnSliderDraw)
END_MESSAGE_MAP()

namespace {

// The check box of each switch, in the order of kCcxSwitches.
const int kSwitchBoxes[5] = {IDC_XP_CCX_ERROR_MESSAGE, IDC_XP_CCX_DISABLE_SSO, IDC_XP_CCX_AUTO_PROVISION_MESSAGE,
                             IDC_XP_CCX_AID_ERROR_MESSAGE, IDC_XP_CCX_AUTO_PROVISION_WO_PAC};

// Shown or hidden as one group by OnInitDialog; a power control missing here would not follow
// CCXTxPower_SHOW.
const int kPowerControls[] = {IDC_XP_CCX_TXPOWER_LABEL,  IDC_XP_CCX_TXPOWER_VALUE, IDC_XP_CCX_TXPOWER_UNIT,
                              IDC_XP_CCX_TXPOWER_SLIDER, IDC_XP_CCX_TXPOWER_MIN,   IDC_XP_CCX_TXPOWER_MAX,
                              IDC_XP_CCX_TXPOWER_EDIT,   IDC_XP_CCX_SET_POWER};

CString Number(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

} // namespace

CWLanCCX::CWLanCCX() : CPropertyViewPage(IDD, 0) {}

void CWLanCCX::DoDataExchange(CDataExchange* dx)
{
    CPropertyViewPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_XP_CCX_TXPOWER_SLIDER, m_Slider);
    DDX_Control(dx, IDC_XP_CCX_TXPOWER_EDIT, m_PowerEdit);
}

BOOL CWLanCCX::OnInitDialog()
{
    CPropertyViewPage::OnInitDialog();
    m_Slider.SetRange(1, 100);
    // Anything but exactly "1" hides the power controls, and OnSetActive and OnApply then leave
    // the driver's power alone.
    g_bCcxTxPowerShown = ReadUIConfig("CCXTxPower_SHOW") == "1" ? 1 : 0;
    for (int id : kPowerControls) {
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(g_bCcxTxPowerShown ? SW_SHOW : SW_HIDE);
    }
    // Has to run before the loop below, which ticks the boxes from the values held in
    // kCcxSwitches.
    ReadCcxSwitches();
    SetDlgItemText(IDC_XP_CCX_APPLY, ReadStringIni("WLanAdvancedPage", "APPLY", "Apply"));
    for (int i = 0; i < 5; ++i) CheckDlgButton(kSwitchBoxes[i], kCcxSwitches[i].value->load() ? BST_CHECKED : 0);
    CheckDlgButton(IDC_XP_CCX_FAST_V1A, ZX_GetEapFastVersion(0) != 0 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

BOOL CWLanCCX::OnSetActive()
{
    if (g_bCcxTxPowerShown) {
        int minimum = 0, maximum = 0;
        // On failure the earlier limits and offset stay in use, at first -1 to 20 dBm and 0.
        if (ZX_CCX_GetTxPowerRange(&minimum, &maximum)) {
            const CcxTxPowerScale scale = ScaleForTxPowerRange(minimum, maximum);
            m_nMinimumDbm = minimum;
            m_nMaximumDbm = maximum;
            m_nPowerOffset = scale.offset;
            m_Slider.SetRange(scale.sliderMin, scale.sliderMax, TRUE);
            SetDlgItemText(IDC_XP_CCX_TXPOWER_MIN, Number(minimum));
            SetDlgItemText(IDC_XP_CCX_TXPOWER_MAX, Number(maximum));
        }
        const int power = ZX_CCX_GetTpower();
        // Set after the range, because a trackbar clamps its position to the range it has. With an
        // offset of 1, a power of 5 dBm stands at position 6, and OnSliderDraw turns 6 back into
        // 5.
        m_Slider.SetPos(power + m_nPowerOffset);
        ShowPower(power);
    }
    return CPropertyViewPage::OnSetActive();
}

void CWLanCCX::ShowPower(int dbm)
{
    SetDlgItemText(IDC_XP_CCX_TXPOWER_EDIT, Number(dbm));
    SetDlgItemText(IDC_XP_CCX_TXPOWER_VALUE, Number(dbm));
}

void CWLanCCX::OnSliderDraw(NMHDR*, LRESULT* result)
{
    // Only the user's dragging changes the texts, not a repaint.
    if (m_Slider.m_hWnd && ::GetFocus() == m_Slider.m_hWnd) ShowPower(m_Slider.GetPos() - m_nPowerOffset);
    *result = 0;
}

bool CWLanCCX::Checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }

void CWLanCCX::OnSetPower()
{
    char text[16] = {};
    GetDlgItemText(IDC_XP_CCX_TXPOWER_EDIT, text, sizeof text);
    int dbm = 0;
    if (!ParseTxPowerInRange(text, m_nMinimumDbm, m_nMaximumDbm, &dbm)) {
        CString message;
        message.Format("Tx power must be a number from %d to %d dBm.", m_nMinimumDbm, m_nMaximumDbm);
        KvaMessageBox(m_hWnd, message, "Wireless configuration", MB_OK | MB_ICONERROR);
        return;
    }
    ZX_CCX_SetTpower(dbm);
    // Reads range and power back, so the page shows what the driver now reports rather than what
    // was typed.
    OnSetActive();
}

void CWLanCCX::OnClickedApply() { OnApply(); }

BOOL CWLanCCX::OnApply()
{
    WriteCcxSwitch(kCcxSwitches[0], Checked(kSwitchBoxes[0]));
    // Sent on every Apply: the library keeps no memory of the choice.
    ZX_SetEapFastVersion(Checked(IDC_XP_CCX_FAST_V1A) ? 1 : 0);
    for (int i = 1; i < 5; ++i) WriteCcxSwitch(kCcxSwitches[i], Checked(kSwitchBoxes[i]));
    // An unusable power is logged without a message box, and the switches written above stay
    // written.
    if (g_bCcxTxPowerShown) {
        char text[16] = {};
        GetDlgItemText(IDC_XP_CCX_TXPOWER_EDIT, text, sizeof text);
        int dbm = 0;
        if (ParseTxPowerInRange(text, m_nMinimumDbm, m_nMaximumDbm, &dbm))
            ZX_CCX_SetTpower(dbm);
        else
            DbgLogValue("CCX page: Tx power out of the driver's range, not sent", text);
    }
    return CPropertyViewPage::OnApply();
}
