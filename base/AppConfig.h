#pragma once
#include <windows.h>

#include "classlib/CString.h"

// The program's three configuration sources: the registry key Software\ZxWLan (with one
// subkey per install folder), the feature-switch file X432.ini and the text file String.ini.

// Folder of the running program, with its trailing backslash.
CString GetAppDirectory();
// The same for a folder path of any length the system gives: false, with `folder` empty, when
// the program's path cannot be had whole (never a cut path).
bool ReadProgramFolder(CString& folder);

// Reads one REG_SZ value of HKEY_LOCAL_MACHINE. For "Software\ZxWLan" the install-folder
// subkey is tried first and the key itself is the fall-back. *size: buffer size on entry,
// bytes read on return. out is empty when neither place holds the value.
void ReadAppRegString(const char* key, const char* valueName, char* out, DWORD* size);

// Writes one REG_SZ value; for "Software\ZxWLan" into the install-folder subkey when it
// exists, else into the key itself. Never creates a key: with neither present nothing is written.
void WriteAppRegString(const char* key, const char* valueName, const char* text);

// Reads a text value of the program's key ("Software\ZxWLan") through a buffer of the given
// size (at most 512 bytes): a value that does not fit reads as empty, as with ReadAppRegString.
CString ReadAppRegText(const char* valueName, DWORD bufferSize = 100);

// ReadAppRegText for the values other programs leave for the polling timer (a restart
// request, a profile to link): the last answer stands while nothing below the program's key
// changed. Another program's change shows as soon as the system has reported it, a moment
// after the write; one made through WriteAppRegString shows at once.
CString ReadAppRegTextPolled(const char* valueName, DWORD bufferSize = 100);

// Reads a numeric registry value of the program's key (decimal text); fallback when missing.
int ReadAppRegInt(const char* valueName, int fallback);
void WriteAppRegInt(const char* valueName, int value);

extern const char kAppRegKey[]; // "Software\ZxWLan"

enum { kIniPathSize = 255, kIniResultSize = 512 };

// Zero-fills the 255-byte buffer and copies the path into it (cut to 254 characters).
char* CopyIniPath(char buffer[kIniPathSize], const char* path);

// One INI value into the shared 512-byte buffer (at most 511 characters), which is returned.
// Callers copy the text at once: the next call overwrites it.
char* ReadIniString(const char* pathBuffer, const char* section, const char* key, const char* defaultText);

// Convenience over ReadIniString for the two files of the program folder.
CString ReadStringIni(const char* section, const char* key, const char* defaultText);
CString ReadUIConfig(const char* key, const char* defaultText = "");
// A feature switch counts as on only for the exact text "1".
bool IsUIConfigOn(const char* key, const char* defaultText = "");
