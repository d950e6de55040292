/*
 * Sends trace lines to the debugger output and to a log file that is opened and closed again for
 * each line. DbgLogOpenIn builds the path, starts an oversized file afresh and writes a header;
 * after that the DbgLog calls format through EmitStamped, which puts the time in front and passes
 * the line to Emit. While g_bTraceOn is 0 those calls write nothing and return 0. Switch, path and
 * clock are plain globals without a lock.
 */
#include "TraceLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "AppConfig.h"
#include "classlib/CHandle.h"

BYTE g_bTraceOn = 0;
char g_szTraceLogPath[MAX_PATH] = {};

namespace {

TraceClock g_clock = GetLocalTime;

// Appends a formatted text to the debugger output and the log file (a text-mode append, so
// each line ends with CR LF on disk). Each line opens and
// closes the file: no handle stays open, and lines of other threads interleave freely.
void Emit(const char* line)
{
    OutputDebugStringA(line);
    FILE* file = std::fopen(g_szTraceLogPath, "a+");
    // The debugger has its copy by now, so a failed open loses the line from the file only.
    if (!file) return;
    std::fseek(file, 0, SEEK_END);
    std::fputs(line, file);
    std::fclose(file);
}

// Callers pass their text as arguments, never as the format, so a percent sign in it prints as it
// is.
int EmitStamped(const char* format, ...)
{
    if (!g_bTraceOn) return 0;
    SYSTEMTIME now;
    g_clock(&now);
    char line[kTraceLineMax + 1];
    int used = std::snprintf(line, sizeof line, "(%02i:%02i:%02i) ", now.wHour, now.wMinute, now.wSecond);
    va_list args;
    va_start(args, format);
    // The result is the length the whole body would have had. The stamp takes 11 of the 1024
    // bytes, so a body of 1013 characters or more was cut; the newline then goes to index 1022,
    // just before the null.
    int body = std::vsnprintf(line + used, sizeof line - used, format, args);
    va_end(args);
    // A line cut at the limit still ends as a line.
    if (body >= 0 && used + body >= static_cast<int>(sizeof line)) line[sizeof line - 2] = '\n';
    Emit(line);
    return 1;
}

const char* Safe(const char* text) { return text ? text : "(null)"; }

} // namespace

int DbgLogOpenIn(const char* folder)
{
    g_bTraceOn = 1;
    SYSTEMTIME now;
    g_clock(&now);
    std::snprintf(g_szTraceLogPath, sizeof g_szTraceLogPath, "%sZxWlan.LOG", folder);

    // OPEN_ALWAYS keeps an existing log, so that its size can be judged below.
    CHandle file(CreateFileA(g_szTraceLogPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) {
        g_bTraceOn = 0;
        return 0;
    }
    DWORD size = GetFileSize(file, nullptr);
    // 51200 bytes stay, 51201 start afresh. INVALID_FILE_SIZE is the largest DWORD, so without its
    // own test a failed size query would empty the log.
    if (size != INVALID_FILE_SIZE && size > kTraceLogRestartSize) {
        // The handle shares reading only: while it is open, the second open for writing would
        // fail.
        file.Close();
        file.Attach(CreateFileA(g_szTraceLogPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    file.Close(); // before the header goes in: the handle lets others read only

    char header[kTraceLineMax + 1];
    std::snprintf(header, sizeof header,
                  "============== %02i Month %02i Day (%02i:%02i:%02i) Log FileName=%s ==============", now.wMonth,
                  now.wDay, now.wHour, now.wMinute, now.wSecond, g_szTraceLogPath);
    Emit(header);
    return 1;
}

int DbgLogOpen() { return DbgLogOpenIn(GetAppDirectory()); }

int DbgLogStartFromConfig(const char* uiConfigIniPath)
{
    char path[kIniPathSize];
    // A missing file, section or key reads as empty, the default given here. Other text turns
    // tracing on, "0" included.
    if (!ReadIniString(CopyIniPath(path, uiConfigIniPath), "WLan Utility", "Debug", "")[0]) return 0;
    return DbgLogOpen();
}

int DbgLogText(const char* text) { return EmitStamped("<<<*** %s ***>>>\n", Safe(text)); }

int DbgLogValue(const char* name, const char* text) { return EmitStamped("%s = %s\n", Safe(name), Safe(text)); }

int DbgLogNumber(const char* name, long value) { return EmitStamped("%s = %ld\n", Safe(name), value); }

int DbgLogKeyValue(const char* name, const char* key, const char* text)
{
    return EmitStamped("%s -> %s= %s\n", Safe(name), Safe(key), Safe(text));
}

int DbgLogKeyNumber(const char* name, const char* key, long value)
{
    return EmitStamped("%s -> %s= %ld\n", Safe(name), Safe(key), value);
}

int DbgLogSecret(const char* name, const char* secret)
{
    // A null secret counts as 0 characters, like an empty one.
    char text[48];
    std::snprintf(text, sizeof text, "(hidden, %u characters)",
                  secret ? static_cast<unsigned>(std::strlen(secret)) : 0u);
    return DbgLogValue(name, text);
}

void SetTraceClock(TraceClock clock) { g_clock = clock ? clock : GetLocalTime; }

// The clock stays as SetTraceClock left it.
void DbgLogReset()
{
    g_bTraceOn = 0;
    g_szTraceLogPath[0] = '\0';
}
