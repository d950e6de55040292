#pragma once
#include <windows.h>

#include <string>
#include <vector>

// One control of a dialog template. Class and title ordinals are written as
// "#<number>", except the predefined classes, which get their names ("Button", "Static", ...).
struct DialogItem {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    std::string windowClass;
    std::string title;
};

// The parts of a dialog template (DLGTEMPLATEEX or DLGTEMPLATE) the tests look at.
struct DialogTemplate {
    bool read = false; // there were bytes to read
    bool extended = false; // dlgVer 1 and signature 0xFFFF; else the older DLGTEMPLATE
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    WORD pointSize = 0;
    WORD weight = 0;
    std::string typeface;
    std::vector<DialogItem> items;

    const DialogItem* Find(DWORD id) const;
};

// Reads a template in either form; null or too few bytes come back with read false.
DialogTemplate ReadDialogTemplate(const BYTE* data, DWORD size);
