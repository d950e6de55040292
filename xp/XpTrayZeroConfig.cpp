// The XP edition's tray command 32789: the Zero Config toggle. It turns the dialog bar's box
// over and lets the frame apply it, as a click on the box would.
#include "shell/MainFrame.h"
#include "shell/ShellResources.h"
#include "shell/ZxWLanView.h"
#include "skinui/KavloPageMainUIDlg.h"

void CZxWLanView::OnTrayZeroConfig()
{
    CMainFrame* frame = MainFrame();
    if (!frame) return;
    const BOOL wasChecked = frame->m_wndDlgBar.IsDlgButtonChecked(IDC_ZERO_CONFIG) == BST_CHECKED;
    // With Zero Config leaving, the skin's configuration controls come back, and the reverse.
    if (m_pMainUIDlg && m_pMainUIDlg->IsWindow()) m_pMainUIDlg->EnableConfigControls(wasChecked);
    frame->m_wndDlgBar.CheckDlgButton(IDC_ZERO_CONFIG, wasChecked ? BST_UNCHECKED : BST_CHECKED);
    frame->OnZeroConfig();
}
