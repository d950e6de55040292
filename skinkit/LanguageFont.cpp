/*
 * When the UI language is Russian, remakes a control's current font with another character set and
 * leaves other languages alone.
 */
#include "LanguageFont.h"

#include "skinkit/LanguageTable.h"
#include "skinkit/SkinDrawing.h"
#include "skinkit/UiLanguage.h"

BOOL ApplyRussianFont(CWnd& control, CFont& held, BYTE charSet)
{
    if (UiLanguageCharSet(g_LangTable.IDS_UI_LANGUAGE) != kUiLanguageRussianCharSet) return FALSE;
    LOGFONTA font = {};
    HFONT current = reinterpret_cast<HFONT>(control.SendMessage(WM_GETFONT));
    // WM_GETFONT answers null for a control that draws with the system font.
    if (!current) current = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
    ::GetObjectA(current, sizeof font, &font);
    font.lfCharSet = charSet;
    ReplaceControlFont(control, held, font);
    return TRUE;
}
