#pragma once
// What a key of the language table reads when the language file lacks it: the shipped English
// text, as the program folder's Lang0409.ini holds it (the build copies dist/ next to the test
// programs), else the key's default. Read here through the profile functions, apart from the
// table's own readers.

#include <windows.h>

#include <string>

#include "skinkit/LanguageTable.h"

inline std::string ShippedEnglishFilePath()
{
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, sizeof self);
    std::string folder(self);
    folder.resize(folder.rfind('\\') + 1);
    return folder + "Languages\\Lang0409.ini";
}

inline std::string ShippedEnglishText(const LanguageKeyInfo& info)
{
    static const char kMissing[] = "\x01 missing";
    char text[CLanguageTable::kBufferSize] = {};
    ::GetPrivateProfileStringA(info.section, info.key, kMissing, text, sizeof text, ShippedEnglishFilePath().c_str());
    return std::string(text) == kMissing ? std::string(info.defaultText) : std::string(text);
}
