#pragma once
#include <windows.h>

#include "classlib/CFormView.h"
#include "classlib/Controls.h"

// The right pane of the hidden frame while no adapter is started: the program's icon and
// three lines of text (X432.ini may replace each of them).
class CNoAdapterView : public CFormView {
    DECLARE_DYNCREATE(CNoAdapterView)

public:
    CNoAdapterView();
    ~CNoAdapterView() override = default;

    void OnInitialUpdate() override;

    // The size the icon is drawn at: 48 x 48, or the picture's own size when it is larger.
    static CSize IconDrawSize(int imageWidth, int imageHeight);

    CStatic m_text1, m_text2, m_text3;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnPaint();

    DECLARE_MESSAGE_MAP()
};
