#include "wizards/EzsetupPage.h"

// GDI+ takes the COM and property types of the Windows headers.
#include <objidl.h>

#include <gdiplus.h>

#include <cstring>
#include <string>

#include "base/AppConfig.h"
#include "classlib/CWinApp.h"
#include "classlib/DeviceCaps.h"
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

// A step text in the face "system", bold, drawn with `brush` (or only measured, without one);
// where it lies. GDI+ draws only TrueType faces: where it has no such family the page's own
// dialog font stands in, so that the text is not lost. Every object is made per paint: GDI+'s
// cached generic families do not outlive a restart of GDI+. The points are taken at the pixels
// per inch the program lays its pages out at (KvaGetDeviceCaps, which may answer 96 on any
// screen), so that the text keeps its size beside the page's controls.
Gdiplus::RectF StepText(Gdiplus::Graphics& graphics, HDC dc, HFONT pageFont, const CString& text, float points, float x,
                        float y, const Gdiplus::Brush* brush)
{
    const std::wstring wide = Wide(text);
    const float pixels = points * static_cast<float>(KvaGetDeviceCaps(dc, LOGPIXELSY)) / 72.0f;
    const Gdiplus::PointF at(x, y);
    Gdiplus::RectF bounds(x, y, 0, 0);
    const auto drawWith = [&](const Gdiplus::Font& font) {
        graphics.MeasureString(wide.c_str(), -1, &font, at, &bounds);
        if (brush) graphics.DrawString(wide.c_str(), -1, &font, at, brush);
    };
    Gdiplus::FontFamily system(L"system");
    if (system.GetLastStatus() == Gdiplus::Ok && system.IsAvailable()) {
        drawWith(Gdiplus::Font(&system, pixels, Gdiplus::FontStyleBold, Gdiplus::UnitPixel));
        return bounds;
    }
    LOGFONTA face = {};
    if (!pageFont || !::GetObjectA(pageFont, sizeof face, &face)) return bounds;
    face.lfHeight = -static_cast<LONG>(pixels + 0.5f);
    face.lfWidth = 0;
    face.lfWeight = FW_BOLD;
    Gdiplus::Font font(dc, &face);
    if (font.GetLastStatus() == Gdiplus::Ok) drawWith(font);
    return bounds;
}

// The step texts' sizes and places (points; pixels from the page's top left on the reference
// screen, in proportion to the pixels per inch the page is laid out at: `LayoutScale`).
struct StepTextPlace {
    float points, x, y;
};
float LayoutScale(HDC dc) { return static_cast<float>(KvaGetDeviceCaps(dc, LOGPIXELSY)) / 96.0f; }
constexpr StepTextPlace kStepNamePlace = {12, 0, 0};
constexpr StepTextPlace kDescriptionPlace = {9, 15, 20};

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
        const float scale = LayoutScale(dc);
        if (!m_strStepName.IsEmpty()) {
            StepText(graphics, dc, pageFont, m_strStepName, kStepNamePlace.points, kStepNamePlace.x * scale,
                     kStepNamePlace.y * scale, &black);
            OnStepTextPainted(1);
        }
        if (!m_strDescription.IsEmpty()) {
            StepText(graphics, dc, pageFont, m_strDescription, kDescriptionPlace.points, kDescriptionPlace.x * scale,
                     kDescriptionPlace.y * scale, &black);
            OnStepTextPainted(2);
        }
        Gdiplus::Pen blue(Gdiplus::Color(0xFF0000FF), 2 * scale);
        blue.SetStartCap(Gdiplus::LineCapFlat);
        blue.SetEndCap(Gdiplus::LineCapSquare);
        const int y = static_cast<int>(static_cast<float>(DividerY()) * scale + 0.5f);
        graphics.DrawLine(&blue, 0, y, static_cast<int>(500 * scale), y);
        OnDividerPainted();
    }
    ::EndPaint(m_hWnd, &paint);
}

RECT EzsetupPage::StepTextRect(int which) const
{
    const CString& text = which == 1 ? m_strStepName : m_strDescription;
    const StepTextPlace& place = which == 1 ? kStepNamePlace : kDescriptionPlace;
    RECT rect = {0, 0, 0, 0};
    if (text.IsEmpty()) return rect;
    HDC dc = ::GetDC(m_hWnd);
    {
        Gdiplus::Graphics graphics(dc);
        const HFONT pageFont = reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
        const float scale = LayoutScale(dc);
        const Gdiplus::RectF bounds =
            StepText(graphics, dc, pageFont, text, place.points, place.x * scale, place.y * scale, nullptr);
        rect = {static_cast<LONG>(bounds.X), static_cast<LONG>(bounds.Y),
                static_cast<LONG>(bounds.X + bounds.Width + 0.999f),
                static_cast<LONG>(bounds.Y + bounds.Height + 0.999f)};
    }
    ::ReleaseDC(m_hWnd, dc);
    return rect;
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
