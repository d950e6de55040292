/*
 * Puts the translated label texts on the mesh General tab and serves its two buttons. OnInitDialog
 * does the one-time setup: bar ranges, the optional hiding of the quality row, and the texts. The
 * renewal button blanks the address fields and hands the request to the driver. Config edits a
 * local copy of the mesh profile in a modal editor; only IDOK stores it, and a mesh switch then
 * starts if none is running.
 */
#include "station/WLanGeneralMeshPage.h"

#include <memory>

#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/ShellServices.h"
#include "base/TraceLog.h"
#include "classlib/CDataExchange.h"
#include "sim/include/ZxlLib.h"
#include "station/NetworkProperty.h"
#include "station/SoftApProfiles.h"
#include "station/WLanGeneralPageIds.h"

IMPLEMENT_DYNCREATE(CWLanGeneralMeshPage, CPropertyViewPage)

BEGIN_MESSAGE_MAP(CWLanGeneralMeshPage, CPropertyViewPage)
    ON_BN_CLICKED(IDC_MESH_RENEW_IP, OnRenewIp)
    ON_BN_CLICKED(IDC_MESH_CONFIG, OnConfig)
END_MESSAGE_MAP()

namespace {

const char kSection[] = "WLanGeneralPage";

// Each label carries its own section because the Config button takes its text from another page's
// section.
struct LabelText {
    int id;
    const char* section;
    const char* key;
    const char* defaultText;
};

// Ends in a plain colon like the other labels (a full-width colon of another code page would
// read as two Western characters).
const char kMeshIdDefault[] = "Mesh ID:";

const LabelText kLabels[] = {
    {IDC_MESH_STATUS_LABEL, kSection, "Status", "Status:"}, // the XP edition's template has it
    {IDC_MESH_TYPE_LABEL, kSection, "Type", "Type:"},
    {IDC_MESH_ENCRYPTION_LABEL, kSection, "Encryption", "Encryption:"},
    {IDC_MESH_ID_LABEL, kSection, "MeshID", kMeshIdDefault},
    {IDC_MESH_SIGNAL_LABEL, kSection, "SignalStrength", "Signal Strength:"},
    {IDC_MESH_QUALITY_LABEL, kSection, "LinkQuality", "Link Quality:"},
    {IDC_MESH_ADDRESS_GROUP, kSection, "NetworkAddress", "Network Address:"},
    {IDC_MESH_MAC_LABEL, kSection, "MacAddress", "Mac Address:"},
    {IDC_MESH_IP_LABEL, kSection, "IPAddress", "IP Address:"},
    {IDC_MESH_MASK_LABEL, kSection, "SubnetMask", "Subnet Mask:"},
    {IDC_MESH_GATEWAY_LABEL, kSection, "Gateway", "Gateway:"},
    {IDC_MESH_THROUGHPUT_LABEL, kSection, "Throughput", "Throughput:"},
    {IDC_MESH_RENEW_IP, kSection, "RENEWIP", "RENEWIP"},
    {IDC_MESH_CONFIG, "WLanAPGeneralPage", "Config", "Config"},
};

const int kQualityRow[] = {IDC_MESH_QUALITY_LABEL, IDC_MESH_QUALITY_PERCENT, IDC_MESH_QUALITY_BAR};

} // namespace

CWLanGeneralMeshPage::CWLanGeneralMeshPage() : CPropertyViewPage(static_cast<UINT>(IDD), 0) {}

CWLanGeneralMeshPage::~CWLanGeneralMeshPage() = default;

void CWLanGeneralMeshPage::DoDataExchange(CDataExchange* dx)
{
    CPropertyViewPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_MESH_QUALITY_BAR, m_qualityBar);
    DDX_Control(dx, IDC_MESH_SIGNAL_BAR, m_signalBar);
}

BOOL CWLanGeneralMeshPage::OnInitDialog()
{
    CPropertyViewPage::OnInitDialog();
    m_qualityBar.SetRange(0, 100);
    m_signalBar.SetRange(0, 100);
    char shown[8] = {};
    // LoadStringA returns 0 when the string is missing, so the quality row stays visible then.
    // Just the exact text "0" hides it.
    if (::LoadStringA(::GetModuleHandleA(nullptr), IDS_GENERAL_SHOW_QUALITY, shown, sizeof shown) > 0 &&
        CString(shown) == "0") {
        for (int id : kQualityRow)
            if (HWND control = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(control, SW_HIDE);
    }
    for (const LabelText& label : kLabels)
        SetDlgItemText(label.id, ReadStringIni(label.section, label.key, label.defaultText));
    return TRUE;
}

void CWLanGeneralMeshPage::OnRenewIp()
{
    // The old values go first, so that they cannot be mistaken for the result of the renewal.
    SetDlgItemText(IDC_MESH_IP, "");
    SetDlgItemText(IDC_MESH_MASK, "");
    SetDlgItemText(IDC_MESH_GATEWAY, "");
    ZX_ReNewIPAddress();
}

void CWLanGeneralMeshPage::OnConfig()
{
    // Starts zeroed, so whatever GetMeshProfile leaves unfilled reaches the editor as zero.
    ProfileRecord record = {};
    GetMeshProfile(&record);
    auto editor = std::make_unique<CNetworkProperty>(&record, TRUE, FALSE, TRUE, this);
    // The global points at the editor just for the length of the modal loop. It is cleared before
    // the editor is destroyed, so it never dangles.
    g_pNetworkProperty = editor.get();
    const INT_PTR result = editor->DoModal();
    g_pNetworkProperty = nullptr;
    editor.reset();
    if (result != IDOK) return;
    // The editor wrote the checked record back: it becomes the role's profile, and the role
    // is applied again with it, unless a mesh switch is still under way.
    SaveMeshProfile(&record);
    // The profile is already stored at this point, so leaving here skips the switch and not the
    // user's input.
    if (!IsIdle(SWtoMeshIdleEvent)) {
        DbgLogText("Mesh profile saved; a mesh switch runs, none started");
        return;
    }
    if (!StartMeshSwitch()) DbgLogText("Mesh profile saved; the mesh switch could not be started");
}
