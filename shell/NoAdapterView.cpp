/*
 * Shows a form with three lines of text and the program's icon. OnInitialUpdate may replace each
 * line from the UI configuration INI. OnPaint loads the icon file again at each paint and centres
 * the picture by the width of the first line's control.
 */
#include "NoAdapterView.h"

#include "ShellResources.h"
#include "base/AppConfig.h"
#include "base/Globals.h"
#include "classlib/CDC.h"
#include "classlib/CDataExchange.h"
#include "classlib/ImageFile.h"

IMPLEMENT_DYNCREATE(CNoAdapterView, CFormView)

BEGIN_MESSAGE_MAP(CNoAdapterView, CFormView)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CNoAdapterView::CNoAdapterView() : CFormView(IDD_NO_ADAPTER) {}

void CNoAdapterView::DoDataExchange(CDataExchange* dx)
{
    CFormView::DoDataExchange(dx);
    DDX_Control(dx, IDC_NO_ADAPTER_TEXT1, m_text1);
    DDX_Control(dx, IDC_NO_ADAPTER_TEXT2, m_text2);
    DDX_Control(dx, IDC_NO_ADAPTER_TEXT3, m_text3);
}

void CNoAdapterView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    const struct {
        const char* key;
        CStatic* text;
    } lines[] = {{"NO_Adapter_TEXT1", &m_text1}, {"NO_Adapter_TEXT2", &m_text2}, {"NO_Adapter_TEXT3", &m_text3}};
    // An empty or absent entry keeps the text the control already has.
    for (const auto& line : lines) {
        char path[kIniPathSize];
        const CString value(ReadIniString(CopyIniPath(path, g_strUIConfigIni), "WLan Utility", line.key, ""));
        if (!value.IsEmpty() && line.text->m_hWnd) line.text->SetWindowText(value);
    }
}

CSize CNoAdapterView::IconDrawSize(int imageWidth, int imageHeight)
{
    // One side above 48 is enough to keep the picture's own size: 64 x 32 stays as it is, while 32
    // x 32 grows to 48 x 48.
    if (imageWidth > 48 || imageHeight > 48) return CSize(imageWidth, imageHeight);
    return CSize(48, 48);
}

void CNoAdapterView::OnPaint()
{
    CPaintDC dc(this);
    const CImageFile icon(GetAppDirectory() + "ZxWLan.ico");
    if (!icon.IsLoaded()) return; // a missing picture leaves the place empty
    const CSize size = IconDrawSize(icon.Width(), icon.Height());
    int x = 0;
    if (HWND text = ::GetDlgItem(m_hWnd, IDC_NO_ADAPTER_TEXT1)) {
        CRect rect;
        ::GetWindowRect(text, &rect);
        ScreenToClient(&rect);
        // Half of the width left over: a text 300 wide and an icon 48 wide give x = 126.
        x = (rect.Width() - size.cx) / 2;
    }
    icon.DrawRgb24(dc, x, 50, size.cx, size.cy);
}
