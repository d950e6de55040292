#pragma once
// A dialog template laid out for a tab (a child without caption) can also be run as a dialog
// of its own: this makes a copy whose style is a captioned, movable popup.

#include <cstddef>
#include <vector>

// Copy of a DLGTEMPLATE or DLGTEMPLATEEX with WS_CHILD and DS_CONTROL taken out and WS_POPUP,
// WS_CAPTION, WS_SYSMENU and DS_MODALFRAME put in. Empty when the data is too short to be a
// template.
std::vector<unsigned char> PopupFormOfDialogTemplate(const void* data, size_t size);
