#pragma once
#include <windows.h>

#include <string>
#include <vector>

class CFont;

// What the dialog manager reads of a dialog template (DLGTEMPLATE or DLGTEMPLATEEX) to lay the
// dialog out: its rectangle and font, and each control's rectangle, in dialog units.
struct KvaDialogLayoutItem {
    DWORD style = 0;
    DWORD id = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    bool staticImage = false; // a picture static, which takes its picture's size
    bool checkSquare = false; // a check box or radio button whose square the system draws
};
struct KvaDialogLayoutTemplate {
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    bool hasFont = false; // DS_SETFONT with a point size of its own
    short pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    std::wstring face;
    std::vector<KvaDialogLayoutItem> items;
};

// False for data that is not a whole template.
bool KvaReadDialogLayout(LPCDLGTEMPLATE dialogTemplate, KvaDialogLayoutTemplate& out);

// The template's font as the dialog manager makes it on a screen of `dpi` pixels per inch.
LOGFONTW KvaDialogFontAt(const KvaDialogLayoutTemplate& layout, int dpi);

// The dialog base units (average character width, line height) of a font, as the dialog manager
// measures them; {0, 0} when the font cannot be measured.
SIZE KvaDialogBaseUnits(HFONT font);

// The pixels per inch at which the program's dialogs are to be laid out when that is not the
// screen's own: the pinned answer of KvaGetDeviceCaps (DeviceCaps.h). 0 when the dialog manager
// lays them out as the program wants (nothing pinned, or the pin is the screen's).
int KvaDialogLayoutDpi();

// The side of a check box's or radio button's square as the system's button draws it on this
// screen: 13 pixels at 96 DPI, in proportion to the screen's DPI (16 at 120, 19 at 144), however
// the dialog is laid out.
int KvaCheckSquareOnScreen();

// A check box's or radio button's rectangle with room for a square of `square` pixels: a lower
// one grows to the square's height about its middle (where the button centres its square), a
// narrower one to the square's width; one with room is kept.
RECT KvaRoomForCheckSquare(RECT rect, int square);

// Lays a dialog that the dialog manager has just made from `dialogTemplate` (its controls made,
// WM_INITDIALOG not yet handled) out again at `dpi` pixels per inch: the dialog's client size
// and every control's rectangle from the template's dialog units at that DPI's base units, and
// the template's font at that DPI for every control that has the dialog's font. A check box or
// radio button keeps room for its square, which the system draws at the screen's DPI. The dialog keeps
// its frame; a child stands at its template position, a popup keeps its place (a centred one its
// centre). `font`
// receives the font (to keep while the dialog lives) and `baseUnits` its base units. False,
// with nothing changed, for a template without a font of its own.
bool KvaLayDialogOutAt(HWND dialog, LPCDLGTEMPLATE dialogTemplate, int dpi, CFont& font, SIZE& baseUnits);
