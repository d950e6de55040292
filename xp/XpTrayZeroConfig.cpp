// The XP edition's tray command 32789: the Zero Config toggle. It turns the dialog bar's box
// over and lets the frame apply it, as a click on the box would.
#include "shell/MainFrame.h"
#include "shell/ShellResources.h"
#include "shell/ZxWLanView.h"

void CZxWLanView::OnTrayZeroConfig()
{
    CMainFrame* frame = MainFrame();
    if (!frame) return;
    // The frame turns the box back when the switch did not take place; one that did moves the
    // skin's configuration controls before any message opens.
    CDialogBar& bar = frame->m_wndDlgBar;
    const bool wasChecked = bar.IsDlgButtonChecked(IDC_ZERO_CONFIG) == BST_CHECKED;
    bar.CheckDlgButton(IDC_ZERO_CONFIG, wasChecked ? BST_UNCHECKED : BST_CHECKED);
    frame->OnZeroConfig();
}
