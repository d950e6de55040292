#pragma once
#include <windows.h>

// The diagnostic trace: one line per event to the debugger output and, appended, to
// ZxWlan.LOG in the program folder. On only after DbgLogOpen (X432.ini [WLan Utility] Debug).
// Never pass a key, passphrase, PMK or password: use DbgLogSecret, which writes only its length.

extern BYTE g_bTraceOn;
extern char g_szTraceLogPath[MAX_PATH];

enum { kTraceLogRestartSize = 51200, kTraceLineMax = 1023 };

// Opens the log in the program folder: a file larger than 51200 bytes is started afresh;
// writes the dated header (no line end after it). Returns 1, or 0 when the file cannot be opened
// (tracing then stays off).
int DbgLogOpen();
// The same in another folder (ending with a backslash); the program uses DbgLogOpen.
int DbgLogOpenIn(const char* folder);

// Turns tracing on when the [WLan Utility] Debug key of the given X432.ini is not empty.
int DbgLogStartFromConfig(const char* uiConfigIniPath);

int DbgLogText(const char* text);
int DbgLogValue(const char* name, const char* text);
int DbgLogNumber(const char* name, long value);
int DbgLogKeyValue(const char* name, const char* key, const char* text);
int DbgLogKeyNumber(const char* name, const char* key, long value);
// A secret's name and length, as "name = (hidden, N characters)".
int DbgLogSecret(const char* name, const char* secret);

// Seam for tests: the clock the line stamps come from (nullptr restores GetLocalTime).
using TraceClock = void (*)(SYSTEMTIME* now);
void SetTraceClock(TraceClock clock);
// Seam for tests: stops tracing and forgets the path, as at program start.
void DbgLogReset();
