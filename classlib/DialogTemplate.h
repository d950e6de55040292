#pragma once
#include <windows.h>

#include <vector>

// Builds a dialog template in memory (the DLGTEMPLATE layout that resource compilers
// produce), for dialogs made in code and for tests. Units are dialog units.
//
//     KvaDialogTemplate t("Setting SSID", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 250, 45);
//     t.AddControl("EDIT", "", 11098, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 7, 19, 177, 14);
//     t.AddControl("BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 193, 7, 50, 14);
//     dialog.InitModalIndirect(t.Get());
class KvaDialogTemplate {
public:
    // DS_SETFONT is added when a font is given.
    KvaDialogTemplate(const char* caption, DWORD style, short x, short y, short cx, short cy,
                      const char* fontFace = "MS Shell Dlg", WORD pointSize = 8);

    // `className` is a window class name ("BUTTON", "EDIT", "STATIC", "COMBOBOX",
    // "LISTBOX", "SysListView32", ...). WS_CHILD | WS_VISIBLE are always added.
    void AddControl(const char* className, const char* text, WORD id, DWORD style, short x, short y, short cx, short cy,
                    DWORD exStyle = 0);

    LPCDLGTEMPLATE Get() const { return reinterpret_cast<LPCDLGTEMPLATE>(m_words.data()); }

private:
    void AddText(const char* text);
    void AlignToDword();

    std::vector<WORD> m_words;
    size_t m_countAt = 0; // where the header's control count is
};
