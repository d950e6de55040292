#pragma once

// The UI-language rule: the character set that some skin controls give their font for the
// language named by [Language] IDS_UI_LANGUAGE. The whole text is compared with "Russian",
// "POLISH" and "TChinese" in that order, in any case; which controls apply which result is
// each control's own business.
enum {
    kUiLanguageNoCharSet = -1, // no match: the control keeps its template's font
    kUiLanguageRussianCharSet = 204,
    kUiLanguagePolishCharSet = 238,
    kUiLanguageTChineseCharSet = 136,
};

int UiLanguageCharSet(const char* uiLanguage);
