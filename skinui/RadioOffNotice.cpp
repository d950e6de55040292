/*
 * Picks the link page's text for a radio that is off, and refuses an action with a warning
 * meanwhile.
 */
#include "skinui/RadioOffNotice.h"

#include "skinkit/LanguageTable.h"
#include "skinkit/WarningMessage.h"

CString LinkInfoRadioOffText(RadioState state, const CLanguageTable& texts)
{
    switch (state) {
    case RadioState::HardwareOff:
        return texts.IDS_HW_RADIO_OFF;
    case RadioState::SoftwareOff:
        return texts.IDS_SW_RADIO_OFF;
    case RadioState::On:
        break;
    }
    return CString();
}

bool RefusedWhileRadioOff()
{
    // True means the user has already been warned, so the caller need only stop.
    if (!IsRadioOff()) return false;
    ShowWarningMessage(g_LangTable.IDS_INVAILDRADIOOFF);
    return true;
}
