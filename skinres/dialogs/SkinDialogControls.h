// Control shapes shared by the skin's dialog templates (resource compiler only).
#pragma once

// Predefined window classes by ordinal, as the dialog manager knows them (the resource
// compiler would otherwise store the class names as text).
#define SKIN_CLASS_BUTTON 0x80
#define SKIN_CLASS_STATIC 0x82
#define SKIN_CLASS_COMBOBOX 0x85

// Bullet before a label: shows bitmap 315 of the module the template is created from.
#define SKIN_BULLET(id, x, y) CONTROL "#315", id, SKIN_CLASS_STATIC, SS_BITMAP, x, y, 7, 5
#define SKIN_BULLET_HIDDEN(id, x, y) CONTROL "#315", id, SKIN_CLASS_STATIC, SS_BITMAP | NOT WS_VISIBLE, x, y, 7, 5

// Picture push button of 66 x 21 pixels (the skin draws only its bitmap).
#define SKIN_BUTTON(caption, id, x, y) PUSHBUTTON caption, id, x, y, 44, 11

#define SKIN_DROPLIST(id, x, y, w) CONTROL "", id, SKIN_CLASS_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, x, y, w, 80
#define SKIN_DROPCOMBO(id, x, y, w) \
    CONTROL "", id, SKIN_CLASS_COMBOBOX, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, x, y, w, 80

#define SKIN_EDIT(id, x, y, w) EDITTEXT id, x, y, w, 12, ES_AUTOHSCROLL
// The same, starting a group: the first control after a group of radios.
#define SKIN_EDIT_GROUP(id, x, y, w) EDITTEXT id, x, y, w, 12, ES_AUTOHSCROLL | WS_GROUP
// A box for a key, pass phrase or password: the text is masked on screen.
#define SKIN_SECRET_EDIT(id, x, y, w) EDITTEXT id, x, y, w, 12, ES_PASSWORD | ES_AUTOHSCROLL

// Owner-data report list of one selection.
#define SKIN_REPORT_STYLE LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDATA | WS_BORDER | WS_TABSTOP

// The three wizard buttons at the lower right of a page.
#define SKIN_WIZARD_X_BACK 224
#define SKIN_WIZARD_X_NEXT 276
#define SKIN_WIZARD_X_EXIT 328
#define SKIN_WIZARD_Y 135

#define SKIN_PAGE_STYLE DS_SETFONT | WS_CHILD
#define SKIN_POPUP_STYLE DS_SETFONT | WS_POPUP
