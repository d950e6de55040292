#pragma once
#include <windows.h>

#include <string>

// Whether two font descriptions show text alike, so that a control drawing with one need not be
// given the other. Sending a control a font is not free: a drop-down list lays its field and its
// list out again for each one, and the XP edition's layouts give dozens of controls a font that
// differs from the language font they have only in the character set asked for.

// What the font mapper made of a description: the face it chose and the metrics it drew with.
struct RealizedFont {
    std::string face;
    TEXTMETRICA metrics = {};
};

// Two realized fonts draw alike when the mapper chose the same face in the same character set
// with the same metrics.
bool DrawAlike(const RealizedFont& a, const RealizedFont& b);

// What the screen's font mapper makes of `font`; its face is empty when it made nothing.
using RealizeFontProc = RealizedFont (*)(const LOGFONTA& font);
extern RealizeFontProc g_pfnRealizeFont; // RealizeOnScreen
RealizedFont RealizeOnScreen(const LOGFONTA& font);

// True for the same description; for descriptions that differ in the character set asked for
// and nothing else, true when both are realized alike (the answer is remembered for the pair);
// false for any other difference.
bool FontsShowAlike(const LOGFONTA& current, const LOGFONTA& wanted);
