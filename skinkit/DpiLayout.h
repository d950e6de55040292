#pragma once
#include <windows.h>

#include <vector>

#include "classlib/CString.h"

class CWnd;

// The XP edition's stored layouts for high-DPI screens. The skinned dialogs draw fixed-size
// bitmaps while their templates grow with the screen's DPI, so each of them keeps a layout in
// pixels in DpiConfig\<name> of the program folder: one line per window, the dialog first. In
// record mode a dialog writes its layout each time it initialises; in replay mode it moves and
// sizes every window to the stored rectangles, with fix-ups for the skin controls whose
// geometry or font depends on their size. The language table's switches choose the mode.

// The per-control fix-up the replay calls before it applies `target` to a window (not for the
// dialog itself); it may change the target.
using DpiFixControlProc = void (*)(CWnd* control, RECT* target);
extern DpiFixControlProc g_pfnDpiFixControl; // DpiFixControl

// Record mode lays every dialog out as on the screen the layouts are for (96 DPI), whatever the
// screen's own, so that what it records replays whole on every screen: the dialogs' units and
// fonts are then those of that screen. Called once the switches are read, before the skinned
// dialogs exist; nothing in replay mode or while the scheme is off.
void PinReferenceScreenWhileRecording();

// Called by a dialog that uses the scheme once all its windows exist. FALSE when the scheme is
// off (IDS_DPI_BE_USED "0", and always in the main edition); else TRUE after replaying
// (IDS_DPI_READY exactly "1") or recording the layout file `name`.
BOOL ApplyDpiLayout(CWnd* dialog, const CString& name);

// The dialog and all its descendants, breadth first, each window's children in Z order.
void CollectChildWindows(CWnd* root, std::vector<CWnd*>& out);

// Writes the layout of the dialog to `path` through a temporary file beside it that then takes
// its place: a failed write leaves the previous file as it was (and a trace line). TRUE when
// the file holds the new layout. The edit of a combo box, which the combo lays out for the
// screen's drop button, is written as the combo's inside at the edit's margins, and the replay
// leaves it to its combo.
BOOL SaveDpiLayout(const CString& path, CWnd* dialog);

// Applies the layout file `path` to the dialog. A file that cannot be opened changes nothing;
// a malformed file or one with another number of lines than the dialog has windows changes
// nothing either and writes one trace line with the file, the line and the reason. TRUE when
// the layout was applied.
BOOL LoadDpiLayout(const CString& path, CWnd* dialog);

// The fix-ups by control class: labels, tab captions and the check boxes and radios the system
// draws take their font at the height their page asked for, unscaled, as on the screen the
// layouts were recorded on; float buttons and float statics take their hover bitmap's size,
// signal and graph statics lay themselves out for the target size, list columns scale with the
// list's width, and the edit, combo, list and tab controls get an 11-pixel ANSI font that the
// control keeps (and replaces on a later replay only if its font changed meanwhile); a control
// whose font already shows text as that one would keeps its own.
void DpiFixControl(CWnd* control, RECT* target);
