/*
 * Parses a dialog template in memory and moves an existing dialog's windows to where that template
 * puts them at another DPI. KvaLayDialogOutAt drives the work: it reads the template, makes its
 * font for the wanted DPI, measures that font's base units and converts dialog units to pixels
 * with them. The parsed items are then paired with the live child windows in order.
 * KvaDialogLayoutDpi tells a caller which DPI to pass, with 0 meaning that no new layout is
 * needed.
 */
#include "DialogLayout.h"

#include <cstring>

#include "DeviceCaps.h"
#include "Gdi.h"

namespace {

// Reads the template word by word, as the dialog manager does.
class TemplateReader {
public:
    explicit TemplateReader(const void* data) : m_at(static_cast<const BYTE*>(data)) {}

    WORD Word()
    {
        WORD value;
        std::memcpy(&value, m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }
    DWORD Dword()
    {
        DWORD value;
        // Copying the bytes works at any address; reading through a DWORD pointer would need an
        // aligned one.
        std::memcpy(&value, m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }
    short Short() { return static_cast<short>(Word()); }
    BYTE Byte() { return *m_at++; }
    std::wstring String()
    {
        std::wstring text;
        for (WORD c = Word(); c; c = Word()) text += static_cast<wchar_t>(c);
        return text;
    }
    // A name or an ordinal (0xFFFF and a number); the ordinal comes back as its number.
    WORD NameOrOrdinal(std::wstring* name = nullptr)
    {
        // The first word decides the form: 0 means the field is empty, 0xFFFF announces an
        // ordinal, and anything else is already the first character of a name, so it is put back
        // in front of the rest.
        const WORD first = Word();
        if (first == 0xFFFF) return Word();
        if (first == 0) return 0;
        std::wstring text(1, static_cast<wchar_t>(first));
        text += String();
        if (name) *name = text;
        return 0;
    }
    void Skip(size_t bytes) { m_at += bytes; }
    void AlignToDword()
    {
        // Rounds the address itself up, not the offset from the template's start: one ending in 6
        // moves to 8, one ending in 8 stays. The template must therefore begin on a DWORD
        // boundary.
        const auto at = reinterpret_cast<ULONG_PTR>(m_at);
        m_at = reinterpret_cast<const BYTE*>((at + 3) & ~static_cast<ULONG_PTR>(3));
    }

private:
    const BYTE* m_at;
};

constexpr WORD kButtonOrdinal = 0x0080;
constexpr WORD kStaticOrdinal = 0x0082;

bool IsPictureStatic(WORD classOrdinal, const std::wstring& className, DWORD style)
{
    const bool isStatic = classOrdinal == kStaticOrdinal || ::lstrcmpiW(className.c_str(), L"Static") == 0;
    if (!isStatic || (style & SS_REALSIZECONTROL)) return false;
    // The static types are numbers within the mask, not separate bits, so they are compared whole.
    const DWORD type = style & SS_TYPEMASK;
    return type == SS_ICON || type == SS_BITMAP || type == SS_ENHMETAFILE;
}

// A button of the template that the system draws with a square beside its caption.
bool HasCheckSquare(WORD classOrdinal, const std::wstring& className, DWORD style)
{
    const bool isButton = classOrdinal == kButtonOrdinal || ::lstrcmpiW(className.c_str(), L"Button") == 0;
    // A push-like check box or radio button is drawn as a push button, without a square.
    if (!isButton || (style & BS_PUSHLIKE)) return false;
    const DWORD type = style & BS_TYPEMASK;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ||
           type == BS_3STATE || type == BS_AUTO3STATE;
}

// The screen's own pixels per inch, which stay what they were at the process's start.
int DpiOfScreen()
{
    // Asks the device directly, not through KvaGetDeviceCaps, so that neither a pin nor a hook
    // changes the answer. KvaDialogLayoutDpi relies on this to compare the pin with the real
    // screen.
    static const int dpi = [] {
        HDC screen = ::GetDC(nullptr);
        const int answer = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
        return answer;
    }();
    return dpi;
}

} // namespace

bool KvaReadDialogLayout(LPCDLGTEMPLATE dialogTemplate, KvaDialogLayoutTemplate& out)
{
    out = KvaDialogLayoutTemplate();
    if (!dialogTemplate) return false;
    TemplateReader reader(dialogTemplate);
    const WORD version = reader.Word();
    const WORD signature = reader.Word();
    const bool extended = version == 1 && signature == 0xFFFF;
    if (extended) {
        reader.Dword(); // help id
        reader.Dword(); // extended style
        out.style = reader.Dword();
    } else {
        // In the plain form the two words just read are the halves of the style, so reading starts
        // again from the beginning.
        reader = TemplateReader(dialogTemplate);
        out.style = reader.Dword();
        reader.Dword(); // extended style
    }
    const WORD count = reader.Word();
    out.x = reader.Short();
    out.y = reader.Short();
    out.cx = reader.Short();
    out.cy = reader.Short();
    reader.NameOrOrdinal(); // menu
    reader.NameOrOrdinal(); // class
    reader.String(); // caption
    if (out.style & DS_SETFONT) {
        out.pointSize = reader.Short();
        // 0x7FFF asks for the message box font, which has no point size of its own here.
        out.hasFont = out.pointSize != 0x7FFF;
        if (out.hasFont) {
            if (extended) {
                out.weight = reader.Word();
                out.italic = reader.Byte();
                reader.Byte(); // character set: the dialog manager asks for the default
            }
            out.face = reader.String();
        }
    }
    for (WORD i = 0; i < count; ++i) {
        // Each item begins on a DWORD boundary, while the strings and creation data before it can
        // end on any word. Without this step every later field would be read from the wrong place.
        reader.AlignToDword();
        KvaDialogLayoutItem item;
        if (extended) {
            reader.Dword(); // help id
            reader.Dword(); // extended style
            item.style = reader.Dword();
        } else {
            item.style = reader.Dword();
            reader.Dword(); // extended style
        }
        item.x = reader.Short();
        item.y = reader.Short();
        item.cx = reader.Short();
        item.cy = reader.Short();
        // The id is a DWORD in the extended form and a WORD in the plain one.
        item.id = extended ? reader.Dword() : reader.Word();
        std::wstring className;
        const WORD classOrdinal = reader.NameOrOrdinal(&className);
        reader.NameOrOrdinal(); // title
        const WORD extra = reader.Word();
        reader.Skip(extra);
        item.staticImage = IsPictureStatic(classOrdinal, className, item.style);
        item.checkSquare = HasCheckSquare(classOrdinal, className, item.style);
        out.items.push_back(item);
    }
    return true;
}

LOGFONTW KvaDialogFontAt(const KvaDialogLayoutTemplate& layout, int dpi)
{
    LOGFONTW font = {};
    // A negative height asks for the character height without internal leading. 8 points at 96 DPI
    // give 8 * 96 / 72 = 10.67, rounded to -11.
    font.lfHeight = -::MulDiv(layout.pointSize, dpi, 72);
    font.lfWeight = layout.weight;
    font.lfItalic = layout.italic;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = PROOF_QUALITY;
    font.lfPitchAndFamily = FF_DONTCARE;
    lstrcpynW(font.lfFaceName, layout.face.c_str(), LF_FACESIZE);
    return font;
}

SIZE KvaDialogBaseUnits(HFONT font)
{
    SIZE units = {0, 0};
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(screen, font);
    TEXTMETRICW metrics = {};
    SIZE alphabet = {0, 0};
    static const wchar_t kAlphabet[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The width of 52 letters is divided by 26, then halved with rounding up: 338 pixels give 13,
    // then (13 + 1) / 2 = 7.
    if (::GetTextMetricsW(screen, &metrics) && ::GetTextExtentPoint32W(screen, kAlphabet, 52, &alphabet))
        units = {(alphabet.cx / 26 + 1) / 2, metrics.tmHeight};
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    return units;
}

int KvaCheckSquareOnScreen() { return 12 * DpiOfScreen() / 96 + 1; }

RECT KvaRoomForCheckSquare(RECT rect, int square)
{
    const int height = rect.bottom - rect.top;
    if (height < square) {
        // An odd difference puts the extra pixel above: a height of 10 and a square of 13 move the
        // top up by 2 and the bottom down by 1.
        rect.top -= (square - height + 1) / 2;
        rect.bottom = rect.top + square;
    }
    if (rect.right - rect.left < square) rect.right = rect.left + square;
    return rect;
}

int KvaDialogLayoutDpi()
{
    const int pinned = KvaFixedPixelsPerInch();
    if (pinned <= 0) return 0;
    // With a pin of 96, a 144 DPI screen gives 96 and a 96 DPI screen gives 0.
    return pinned == DpiOfScreen() ? 0 : pinned;
}

bool KvaLayDialogOutAt(HWND dialog, LPCDLGTEMPLATE dialogTemplate, int dpi, CFont& font, SIZE& baseUnits)
{
    KvaDialogLayoutTemplate layout;
    // Everything that can return false comes before the first window is moved, so a failure leaves
    // the dialog and the caller's font as they were.
    if (!dialog || dpi <= 0 || !KvaReadDialogLayout(dialogTemplate, layout) || !layout.hasFont) return false;
    const LOGFONTW wanted = KvaDialogFontAt(layout, dpi);
    CFont made;
    if (!made.Attach(::CreateFontIndirectW(&wanted))) return false;
    const SIZE units = KvaDialogBaseUnits(made);
    if (units.cx <= 0 || units.cy <= 0) return false;

    // The units the dialog manager used, to find where it put the dialog before its size.
    RECT old = {0, 0, 4, 8};
    ::MapDialogRect(dialog, &old);
    // A horizontal unit is a quarter of the base width, a vertical one an eighth of the base
    // height. With base units of 6 by 13, 50 across is 75 pixels and 14 down is 22.75, rounded to
    // 23.
    const auto across = [&units](int x) { return ::MulDiv(x, units.cx, 4); };
    const auto down = [&units](int y) { return ::MulDiv(y, units.cy, 8); };

    RECT client = {}, outer = {};
    ::GetClientRect(dialog, &client);
    ::GetWindowRect(dialog, &outer);
    // SetWindowPos takes a child's position in its parent's client coordinates, but GetWindowRect
    // gives screen ones. The style is tested as well because GetParent returns the owner for a
    // popup.
    if (HWND parent = ::GetParent(dialog); parent && (layout.style & WS_CHILD))
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&outer), 2);
    // Outer size less client size is the frame, which is kept: an outer width of 306 around a
    // client width of 300 becomes 381 for a new client width of 375.
    const int width = outer.right - outer.left + across(layout.cx) - client.right;
    const int height = outer.bottom - outer.top + down(layout.cy) - client.bottom;
    // A child stands where its template puts it; a popup keeps the place the dialog manager gave
    // it (kept on the screen, and soon placed by its owner), a centred one its centre.
    int left = outer.left, top = outer.top;
    if (layout.style & WS_CHILD) {
        // Only the difference between the new and old scaled offsets is applied. With x at 20, an
        // old base width of 8 and a new one of 6, the dialog moves from 40 to 30, so left drops by
        // 10.
        left += across(layout.x) - ::MulDiv(layout.x, old.right, 4);
        top += down(layout.y) - ::MulDiv(layout.y, old.bottom, 8);
    } else if (layout.style & (DS_CENTER | DS_CENTERMOUSE)) {
        // Half the change in size goes to each side: shrinking from 400 to 300 moves the left edge
        // right by 50.
        left += (outer.right - outer.left - width) / 2;
        top += (outer.bottom - outer.top - height) / 2;
    }
    ::SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);

    // The controls stand in the template's order; one the dialog manager could not make
    // (DS_NOFAILCREATE) is passed over by its id.
    const HFONT dialogFont = reinterpret_cast<HFONT>(::SendMessage(dialog, WM_GETFONT, 0, 0));
    HWND control = ::GetWindow(dialog, GW_CHILD);
    for (const KvaDialogLayoutItem& item : layout.items) {
        // The search starts after the last control matched, so items sharing an id pair with
        // successive controls instead of all finding the first. When nothing matches, the starting
        // point stays put for the next item.
        HWND match = control;
        while (match && static_cast<DWORD>(::GetDlgCtrlID(match)) != item.id) match = ::GetWindow(match, GW_HWNDNEXT);
        if (!match) continue;
        UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
        if (item.staticImage) flags |= SWP_NOSIZE;
        // Position and size are rounded separately, so controls with equal template sizes get
        // equal pixel sizes wherever they stand.
        RECT rect = {across(item.x), down(item.y), across(item.x) + across(item.cx), down(item.y) + down(item.cy)};
        if (item.checkSquare) rect = KvaRoomForCheckSquare(rect, KvaCheckSquareOnScreen());
        ::SetWindowPos(match, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, flags);
        // A control whose font differs from the dialog's old one keeps it.
        if (reinterpret_cast<HFONT>(::SendMessage(match, WM_GETFONT, 0, 0)) == dialogFont)
            ::SendMessage(match, WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(made)), FALSE);
        control = ::GetWindow(match, GW_HWNDNEXT);
    }
    // The caller's previous font is given up only now, once the controls have been switched.
    // Detach hands the new handle over, so the local object no longer owns the font in use.
    font.DeleteObject();
    font.Attach(made.Detach());
    baseUnits = units;
    return true;
}
