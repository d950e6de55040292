#pragma once
// The XP edition's CCX callback table as the adapter view (shell) reaches it: the table lives
// in xp/, above the shell, so the XP program fills this slot at start-up and the view hands
// it to ZX_CCX_InitCallback after each successful adapter start. The main edition never fills
// it and never asks for it.
#include "sim/include/ZxlLib.h"

// Returns the previous table.
const CcxCallbackTable* SetCcxCallbackTableSlot(const CcxCallbackTable* table);
// The table of the slot, null while it is empty.
const CcxCallbackTable* CcxCallbackTableSlot();
