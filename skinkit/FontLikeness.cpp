#include "skinkit/FontLikeness.h"

#include <cstring>
#include <vector>

#include "classlib/CDC.h"
#include "classlib/Gdi.h"

RealizeFontProc g_pfnRealizeFont = RealizeOnScreen;

namespace {

// The descriptions up to the character set asked for; the face name compares up to its end.
bool SameBesidesCharacterSet(LOGFONTA a, LOGFONTA b)
{
    a.lfCharSet = b.lfCharSet = 0;
    if (std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) != 0) return false;
    a.lfFaceName[0] = b.lfFaceName[0] = 0;
    return std::memcmp(&a, &b, offsetof(LOGFONTA, lfFaceName)) == 0;
}

struct RememberedPair {
    RealizeFontProc probe;
    LOGFONTA current;
    BYTE wantedSet; // the rest of the wanted description is the current one's
    bool alike;
};

} // namespace

bool DrawAlike(const RealizedFont& a, const RealizedFont& b)
{
    if (a.face.empty() || a.face != b.face) return false;
    const TEXTMETRICA& x = a.metrics;
    const TEXTMETRICA& y = b.metrics;
    return x.tmCharSet == y.tmCharSet && x.tmHeight == y.tmHeight && x.tmAscent == y.tmAscent &&
           x.tmDescent == y.tmDescent && x.tmInternalLeading == y.tmInternalLeading &&
           x.tmAveCharWidth == y.tmAveCharWidth && x.tmMaxCharWidth == y.tmMaxCharWidth && x.tmWeight == y.tmWeight &&
           x.tmItalic == y.tmItalic && x.tmUnderlined == y.tmUnderlined && x.tmStruckOut == y.tmStruckOut &&
           x.tmPitchAndFamily == y.tmPitchAndFamily;
}

RealizedFont RealizeOnScreen(const LOGFONTA& font)
{
    RealizedFont realized;
    CFont made;
    CDC memory;
    if (!made.CreateFontIndirect(&font) || !memory.CreateCompatibleDC(nullptr)) return realized;
    CFont* previous = memory.SelectObject(&made);
    char face[LF_FACESIZE] = {};
    if (::GetTextFaceA(memory.m_hDC, LF_FACESIZE, face) > 0 && memory.GetTextMetrics(&realized.metrics))
        realized.face = face;
    memory.SelectObject(previous);
    return realized;
}

bool FontsShowAlike(const LOGFONTA& current, const LOGFONTA& wanted)
{
    if (!SameBesidesCharacterSet(current, wanted)) return false;
    if (current.lfCharSet == wanted.lfCharSet) return true;
    // A page set asks about the same few pairs again and again; the mapper's answer does not
    // change while the program runs (a font installed meanwhile is seen at the next start).
    static std::vector<RememberedPair> remembered;
    for (const RememberedPair& pair : remembered)
        if (pair.probe == g_pfnRealizeFont && pair.wantedSet == wanted.lfCharSet &&
            pair.current.lfCharSet == current.lfCharSet && SameBesidesCharacterSet(pair.current, current))
            return pair.alike;
    const bool alike = g_pfnRealizeFont && DrawAlike(g_pfnRealizeFont(current), g_pfnRealizeFont(wanted));
    if (remembered.size() < 64) remembered.push_back({g_pfnRealizeFont, current, wanted.lfCharSet, alike});
    return alike;
}
