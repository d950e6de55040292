#pragma once
// A small INI reader that keeps line numbers, so that a scenario error can name its line.
// Sections are "[name]"; entries "key = value" (both trimmed); lines starting with ';' or
// '#' and blank lines are comments. Nothing else is allowed.

#include <string>
#include <vector>

struct IniEntry {
    std::string key;
    std::string value;
    int line = 0;
};

struct IniSection {
    std::string name;
    int line = 0;
    std::vector<IniEntry> entries;
};

struct IniError {
    int line = 0;
    std::string message;
};

// Parses the whole text. Entries before the first section header are an error.
bool ParseIniText(const std::string& text, std::vector<IniSection>& sections, IniError& error);

std::string TrimText(const std::string& text);
bool EqualsNoCase(const std::string& a, const std::string& b);
std::string ToLowerText(const std::string& text);
