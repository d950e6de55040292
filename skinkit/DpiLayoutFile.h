#pragma once
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

// The text of a stored dialog layout: one line per window, "left,top,right,bottom" in pixels,
// each line ended by CR LF.

// The line of one rectangle, CR LF included.
std::string FormatDpiLayoutLine(const RECT& rect);

// One line (without its line end): exactly four integers separated by commas, spaces and tabs
// allowed around each, every value within -32768..32767, right not left of left and bottom not
// above top. False with the reason when the line is anything else.
bool ParseDpiLayoutLine(const char* line, RECT& out, const char*& reason);

// Why a layout file was refused: the 1-based line and the reason; line 0 when it is none.
struct DpiLayoutFault {
    int line = 0;
    std::string reason;
};

// Reads the rectangles of an open layout file that must describe exactly `windowCount` windows.
// It reads no more than one line past that count. False, with the fault, for a malformed line
// or a line count that differs; `out` then holds what was read before the fault.
bool ReadDpiLayout(std::FILE* file, size_t windowCount, std::vector<RECT>& out, DpiLayoutFault& fault);
