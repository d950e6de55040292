#include "wizards/EasySetupWizard.h"

#include "base/Globals.h"
#include "base/TraceLog.h"

void RunEasySetupWizard()
{
    g_bEasySetupOnly = 1;
    // The wizard's pages run here, modally over the hidden frame, titled
    // String.ini [PopupMEMU] VI-Zed.
    g_bEasySetupOnly = 0;
}
