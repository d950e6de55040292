#pragma once
// What the skin pages say while the adapter's radio is off: the link information names the
// switch that holds it off, the site survey says it finds nothing for it, and an action that
// needs the radio refuses in the skin's warning box and changes nothing.
#include "classlib/CString.h"
#include "station/RadioState.h"

class CLanguageTable;

// The link information's line for the state ("Software Radio Off", "Hardware Radio Off");
// empty while the radio is on.
CString LinkInfoRadioOffText(RadioState state, const CLanguageTable& texts);

// Asked by an action that needs the radio: while the radio is off, the warning box "Invalid
// While The Radio Is Off" and true, and the caller stops; false while it is on.
bool RefusedWhileRadioOff();
