/*
 * Holds start-up decisions that work mostly on plain text: reading the switch and the folder name,
 * laying out the version line, and copying a set-up file to a path named in the registry.
 * CopySetupFile alone touches the registry and the disk, and it goes on to the disk only after
 * IsSafeSetupCopyTarget has accepted the text of the path.
 */
#include "StartupRules.h"

#include <tlhelp32.h>

#include <cctype>
#include <cstring>

#include "base/AppConfig.h"
#include "base/TraceLog.h"
#include "classlib/CHandle.h"

// A one-character line needs no case of its own: its second character is the terminator, which is
// 0.
char StartSwitchOf(const char* commandLine)
{
    if (!commandLine || !commandLine[0]) return 0;
    return commandLine[1];
}

CString InstallFolderNameOf(const char* programFolder)
{
    CString folder(programFolder ? programFolder : "");
    if (folder.GetLength() && folder[folder.GetLength() - 1] == '\\') folder = folder.Left(folder.GetLength() - 1);
    // Without a backslash ReverseFind gives -1, so Mid(0) returns the whole text.
    return folder.Mid(folder.ReverseFind('\\') + 1);
}

namespace {

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 open devices whatever folder and extension they carry.
bool IsDosDeviceName(const char* name)
{
    char base[8] = {};
    size_t length = 0;
    // Copies up to the first dot and at most seven characters, so "nul.txt" is compared as "NUL".
    while (name[length] && name[length] != '.' && length < sizeof base - 1) {
        base[length] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[length])));
        ++length;
    }
    if (name[length] && name[length] != '.') return false; // longer than any device name
    while (length && base[length - 1] == ' ') base[--length] = '\0';
    for (const char* device : {"CON", "PRN", "AUX", "NUL"})
        if (std::strcmp(base, device) == 0) return true;
    if (length == 4 && (std::strncmp(base, "COM", 3) == 0 || std::strncmp(base, "LPT", 3) == 0))
        return base[3] >= '1' && base[3] <= '9';
    return false;
}

} // namespace

bool IsSafeSetupCopyTarget(const char* path)
{
    if (!path) return false;
    const size_t length = std::strlen(path);
    // The shortest path that passes is "C:\" and one character; the upper bound keeps room for the
    // terminator within MAX_PATH.
    if (length < 4 || length >= MAX_PATH) return false;
    if (!std::isalpha(static_cast<unsigned char>(path[0])) || path[1] != ':' || path[2] != '\\') return false;
    if (path[length - 1] == '\\' || path[length - 1] == '/') return false; // a folder, not a file

    const char* name = path + 3; // start of the current path element
    // Starting behind "C:\" leaves out the drive's own colon, so a further one, as in
    // "C:\a.txt:b", refuses the path.
    for (size_t i = 3; i < length; ++i) {
        const unsigned char ch = static_cast<unsigned char>(path[i]);
        if (ch < 32 || std::strchr(":*?\"<>|", ch)) return false;
        if (ch == '\\' || ch == '/') {
            if (path + i == name) return false; // empty element ("C:\\\\x")
            name = path + i + 1;
            continue;
        }
        if (path + i == name && IsDosDeviceName(name)) return false;
    }
    return true;
}

BOOL CopySetupFile(const char* programFolder, const char* valueName, const char* fileName)
{
    const CString target = ReadAppRegText(valueName, 511);
    if (target.IsEmpty()) return FALSE;
    if (!IsSafeSetupCopyTarget(target)) {
        DbgLogValue("Refused set-up copy target", target);
        return FALSE;
    }
    if (GetFileAttributesA(target) != INVALID_FILE_ATTRIBUTES) return FALSE;
    // programFolder must end with a backslash, because the file name is appended directly.
    const CString source = CString(programFolder) + fileName;
    return CopyFileA(source, target, TRUE); // TRUE: fail when the target exists
}

CString FormatVersionLine(const char* programName, WORD major, WORD minor, WORD build, WORD revision)
{
    CString line;
    line.Format("%s Version %d.%d.%d.%d\n", programName, major, minor, build, revision);
    if (line.GetLength() > 46) line.Format("%s\nVersion %d.%d.%d.%d\n", programName, major, minor, build, revision);
    return line;
}
