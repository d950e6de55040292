#pragma once
// A profile (.ini) file read section by section, each section once, and looked up key by key
// with the answers the profile functions give. The language table asks for some nine hundred
// keys at start-up; each GetPrivateProfileString opens and reads the file anew, which under
// Wine cost about a quarter of a second before the first window.
#include <string>
#include <unordered_map>
#include <vector>

#include "classlib/CString.h"

class IniSectionReader {
public:
    explicit IniSectionReader(const char* path);

    // What GetPrivateProfileStringA(section, key, defaultText, <buffer of bufferSize>, path)
    // puts into its buffer: the first entry of that key (names compared without case), blanks
    // around it and one pair of enclosing quotes taken off; else the default without trailing
    // blanks; either cut to bufferSize - 1 characters.
    CString Read(const char* section, const char* key, const char* defaultText, size_t bufferSize);

private:
    struct Section {
        std::string name; // folded
        std::unordered_map<std::string, std::string> values; // by folded key
    };
    const Section& Load(const char* section);

    std::string m_path;
    std::vector<Section> m_sections;
};
