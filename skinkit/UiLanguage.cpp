#include "UiLanguage.h"

#include <mbstring.h>

int UiLanguageCharSet(const char* uiLanguage)
{
    static const struct {
        const char* name;
        int charSet;
    } kRows[] = {
        {"Russian", kUiLanguageRussianCharSet},
        {"POLISH", kUiLanguagePolishCharSet},
        {"TChinese", kUiLanguageTChineseCharSet},
    };
    if (!uiLanguage) return kUiLanguageNoCharSet;
    // Multibyte-aware: a lead byte never pairs with the next byte as a letter of its own.
    for (const auto& row : kRows)
        if (_mbsicmp(reinterpret_cast<const unsigned char*>(uiLanguage),
                     reinterpret_cast<const unsigned char*>(row.name)) == 0)
            return row.charSet;
    return kUiLanguageNoCharSet;
}
