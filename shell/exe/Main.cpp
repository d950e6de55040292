#include <windows.h>

#include "AppConfig.h"
#include "Globals.h"
#include "TraceLog.h"

// Start-up skeleton: program folder, configuration files and the trace log. The application
// object, frame and views take over from here as they are built.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const CString folder = GetAppDirectory();
    g_strUIConfigIni = folder + "X432.ini";
    g_strStringIni = folder + "String.ini";
    DbgLogStartFromConfig(g_strUIConfigIni);
    DbgLogText("KVA4410 start");
    return 0;
}
