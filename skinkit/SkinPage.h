#pragma once
#include <windows.h>

#include "classlib/CDialog.h"
#include "classlib/Gdi.h"
#include "classlib/MessageMap.h"
#include "classlib/RuntimeClass.h"

class CDC;

// Switches the class library's resource handle (from which templates are found) for one
// scope: skin pages and popups are built from the skin library's templates.
class ScopedResourceHandle {
public:
    explicit ScopedResourceHandle(HINSTANCE resources);
    ~ScopedResourceHandle();
    ScopedResourceHandle(const ScopedResourceHandle&) = delete;
    ScopedResourceHandle& operator=(const ScopedResourceHandle&) = delete;

private:
    HINSTANCE m_saved;
};

// Base of every page of the skin main window: the page lives inside the main window, which
// paints the background, so the page erases nothing; Enter and Esc must not end the page
// (it is a modeless dialog that would hide itself). OnInitDialog binds the controls, then
// the page's SetupSkin gives them fonts, colours, texts and bitmaps.
class CSkinPage : public CDialog {
public:
    explicit CSkinPage(UINT templateId) : CDialog(templateId, nullptr) {}

    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual void SetupSkin() {}
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

    DECLARE_MESSAGE_MAP()
};

// Paints `bitmap` from its origin into the client area of `window` on `dc`, as far as both
// reach; nothing without a bitmap.
void PaintSkinBackground(HWND window, HDC dc, HBITMAP bitmap);

// Base of the skin's popups (borderless, built from the skin library with the resource
// handle switched): dragged by any point of the client area, centred over the main window,
// painted with a background bitmap of their own.
class CSkinPopup : public CSkinPage {
public:
    explicit CSkinPopup(UINT templateId) : CSkinPage(templateId) {}

    BOOL OnInitDialog() override;

protected:
    // The popup's own background (null when it could not be loaded): loaded by the popup's
    // SetupSkin through LoadPopupBackground and freed with the popup.
    HBITMAP m_hbmBackground = nullptr;
    void LoadPopupBackground(HMODULE module, UINT id);

    void CenterOverMainWindow();
    void OnPaint();
    LRESULT OnNcHitTest(CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_ownedBackground;
};
