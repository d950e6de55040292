#include "wizards/EzsetupPage.h"

// GDI+ takes the COM and property types of the Windows headers.
#include <objidl.h>

#include <gdiplus.h>

#include <cstring>
#include <string>

#include "base/AppConfig.h"
#include "classlib/CWinApp.h"
#include "classlib/MessageBox.h"

BEGIN_MESSAGE_MAP(EzsetupPage, CDialog)
    ON_BN_CLICKED(IDC_BUTTON_EZSETUP_BACK, OnBack)
    ON_BN_CLICKED(IDC_BUTTON_EZSETUP_NEXT, OnNext)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

std::wstring Wide(const CString& text)
{
    const char* narrow = text;
    const int length = ::MultiByteToWideChar(CP_ACP, 0, narrow, -1, nullptr, 0);
    std::wstring wide(length > 0 ? length : 1, L'\0');
    if (length > 0) ::MultiByteToWideChar(CP_ACP, 0, narrow, -1, &wide[0], length);
    wide.resize(wcslen(wide.c_str()));
    return wide;
}

HWND MainWindowHandle()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->m_hWnd : nullptr;
}

// A step text in the face "system", bold. GDI+ draws only TrueType faces: where it has no such
// family the page's own dialog font stands in, so that the text is not lost. Every object is
// made per paint: GDI+'s cached generic families do not outlive a restart of GDI+.
void DrawStepText(Gdiplus::Graphics& graphics, HDC dc, HFONT pageFont, const CString& text, float points, float x,
                  float y, const Gdiplus::Brush& brush)
{
    const std::wstring wide = Wide(text);
    Gdiplus::FontFamily system(L"system");
    if (system.GetLastStatus() == Gdiplus::Ok && system.IsAvailable()) {
        Gdiplus::Font font(&system, points, Gdiplus::FontStyleBold, Gdiplus::UnitPoint);
        graphics.DrawString(wide.c_str(), -1, &font, Gdiplus::PointF(x, y), &brush);
        return;
    }
    LOGFONTA face = {};
    if (!pageFont || !::GetObjectA(pageFont, sizeof face, &face)) return;
    face.lfHeight = -::MulDiv(static_cast<int>(points), ::GetDeviceCaps(dc, LOGPIXELSY), 72);
    face.lfWidth = 0;
    face.lfWeight = FW_BOLD;
    Gdiplus::Font font(dc, &face);
    if (font.GetLastStatus() != Gdiplus::Ok) return;
    graphics.DrawString(wide.c_str(), -1, &font, Gdiplus::PointF(x, y), &brush);
}

} // namespace

CString EzsetupTitle() { return ReadStringIni("PopupMEMU", "VI-Zed", "VI-Zed"); }

CString EzsetupBoxText(const char* key, const char* defaultText)
{
    return ReadStringIni("MessageBox", key, defaultText);
}

void CloseWindowsTitled(const char* title)
{
    struct Search {
        const char* title;
    } search{title};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            char text[256] = {};
            ::GetWindowTextA(window, text, sizeof text);
            if (std::strcmp(text, reinterpret_cast<Search*>(data)->title) == 0) ::PostMessageA(window, WM_CLOSE, 0, 0);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
}

EzsetupPage::EzsetupPage(UINT templateId) : CDialog(templateId) {}

BOOL EzsetupPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(EzsetupTitle());
    struct ButtonText {
        int id;
        const char* key;
        const char* defaultText;
    };
    static const ButtonText kButtons[] = {
        {IDC_BUTTON_EZSETUP_BACK, "IDC_BUTTON_EZSETUP_BACK", "< &Back"},
        {IDC_BUTTON_EZSETUP_NEXT, "IDC_BUTTON_EZSETUP_NEXT", "&Next >"},
        {IDCANCEL, "IDCANCEL", "&Cancel"},
        {IDOK, "IDC_BUTTON_EZSETUP_FINISH", "&Finish >"},
    };
    for (const ButtonText& button : kButtons)
        if (::GetDlgItem(m_hWnd, button.id))
            SetDlgItemText(button.id, ReadStringIni("BUTTON", button.key, button.defaultText));
    return TRUE;
}

void EzsetupPage::OnBack() { EndDialog(IDC_BUTTON_EZSETUP_BACK); }

void EzsetupPage::OnNext() { EndDialog(IDC_BUTTON_EZSETUP_NEXT); }

void EzsetupPage::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    {
        Gdiplus::Graphics graphics(dc);
        const HFONT pageFont = reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
        Gdiplus::SolidBrush black(Gdiplus::Color(255, 0, 0, 0));
        if (!m_strStepName.IsEmpty()) {
            DrawStepText(graphics, dc, pageFont, m_strStepName, 12, 0, 0, black);
            OnStepTextPainted(1);
        }
        if (!m_strDescription.IsEmpty()) {
            DrawStepText(graphics, dc, pageFont, m_strDescription, 9, 15, 20, black);
            OnStepTextPainted(2);
        }
        Gdiplus::Pen blue(Gdiplus::Color(0xFF0000FF), 2);
        blue.SetStartCap(Gdiplus::LineCapFlat);
        blue.SetEndCap(Gdiplus::LineCapSquare);
        const int y = DividerY();
        graphics.DrawLine(&blue, 0, y, 500, y);
        OnDividerPainted();
    }
    ::EndPaint(m_hWnd, &paint);
}

int EzsetupPage::ShowBox(const char* text, const char* caption, UINT type, HWND owner, bool closeSameTitle)
{
    if (closeSameTitle) CloseWindowsTitled(caption);
    return KvaMessageBox(owner ? owner : MainWindowHandle(), text, caption, type);
}

void EzsetupPage::ShowError(const char* captionKey, const char* captionDefault, const CString& text)
{
    ShowBox(text, EzsetupBoxText(captionKey, captionDefault), MB_OK | MB_ICONERROR);
}

CString EzsetupPage::ItemText(int id, int maxChars) const
{
    std::string text(static_cast<size_t>(maxChars) + 1, '\0');
    ::GetDlgItemTextA(m_hWnd, id, &text[0], maxChars + 1);
    return CString(text.c_str());
}

void EzsetupPage::ShowItem(int id, bool show)
{
    if (HWND item = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

void EzsetupPage::EnableItem(int id, bool enable)
{
    if (HWND item = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(item, enable ? TRUE : FALSE);
}
