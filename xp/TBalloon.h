#pragma once
#include <windows.h>

#include "classlib/CString.h"
#include "classlib/CWnd.h"
#include "classlib/Geometry.h"
#include "skinkit/Gradient.h"

// A small borderless topmost popup that slides up out of the bottom right corner of the work
// area, stands for its shown time, slides back down and deletes itself. Several can stand at
// once; each new one stands 10 pixels left of the one before. Made with new, never owned by
// its caller. UI thread only.
class CTBalloon : public CWnd {
public:
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 100;
    static constexpr UINT_PTR kTimerId = 16;
    static constexpr UINT kTickMs = 20;
    static constexpr int kStepPixels = 5;
    static constexpr int kRightMargin = 10; // from the work area's right edge, plus 10 per balloon on screen

    CTBalloon();
    ~CTBalloon() override;

    void SetText(const CString& text) { m_text = text; }
    const CString& Text() const { return m_text; }
    void SetShowTime(UINT milliseconds) { m_showTime = milliseconds; }
    // Creates the window (hidden, zero height) and starts its timer. FALSE when it cannot be made.
    BOOL Show();

    // One timer step: 20 ms more, up or down 5 pixels, the focus handed back. After the last
    // step down the window is destroyed and the object deleted.
    void OnTimer(UINT_PTR id);

    // The window's rectangle while it slides (screen coordinates).
    const CRect& CurrentRect() const { return m_current; }
    bool IsSlidingUp() const { return m_direction == 1; }
    // Balloons on screen in this process.
    static int OnScreenCount() { return s_onScreen; }

protected:
    void OnPaint();
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    CRect m_current;
    CRect m_workArea;
    UINT m_elapsed = 0;
    UINT m_showTime = 3000;
    int m_direction = 1; // 1 up or standing, 0 down
    CString m_text;
    CGradient m_gradient;

    static int s_onScreen;
};

// The balloon ShowBalloon made last; null again once that balloon has deleted itself.
extern CTBalloon* g_pBalloon;
