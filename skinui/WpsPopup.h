#pragma once
#include <windows.h>

#include "skinkit/FloatButton.h"
#include "skinkit/SkinPage.h"
#include "skinkit/TransparentStatic.h"

class CKavloPageWpsLinkStatusDlg;

// The fonts of the WPS popups and status page: a zeroed record, ANSI, weight 800.
LOGFONTA WpsSkinFont(const char* face, int height);

// What the three WPS popups share: the title, the Start and close buttons, the background
// (bitmap 1053 stretched over the client area), dragging by the body, centring over the main
// window (CSkinPopup) and the XP edition's stored layout for high-DPI screens (`layoutName`,
// ApplyDpiLayout). The close button ends the popup with -1 and changes nothing; Start is the
// popup's own and ends it with 0.
class CWpsPopup : public CSkinPopup {
public:
    enum { kBackgroundBitmap = 1053 };
    CWpsPopup(UINT templateId, const char* layoutName, int titleId, int startId, int closeId);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    const RECT& BackgroundRect() const { return m_rcBackground; }

    CTransparentStatic m_stcTitle;
    CFloatButton m_btnStart;
    CFloatButton m_btnClose;

protected:
    // Title in Arial, then the close and Start buttons, then the background and its rectangle:
    // the last steps of every popup's SetupSkin.
    void SetupTitleButtonsAndBackground(const char* title);
    // An instruction or label text in Tahoma, 0x4F4F4F.
    static void SetupLabel(CTransparentStatic& label, const char* text);
    // The status page that Start fills in; null when the main window has none.
    static CKavloPageWpsLinkStatusDlg* StatusPage();

    void OnPaint();
    void OnClose();
    virtual void OnStart() = 0;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    const char* const m_layoutName;
    const int m_titleId;
    const int m_startId;
    const int m_closeId;
    RECT m_rcBackground = {};
    RECT m_rcClient = {};
};
