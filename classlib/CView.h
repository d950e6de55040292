#pragma once
#include <windows.h>

#include "CWnd.h"
#include "RuntimeClass.h"

class CDC;
class CDocument;
class CDocTemplate;
class CFrameWnd;
class CView;

// Sent to every window of a frame once its views exist; views answer with OnInitialUpdate.
#define WM_INITIALUPDATE 0x0364
// Control ids of a frame's client panes (a view or a splitter fills AFX_IDW_PANE_FIRST).
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF

// What a frame needs to create its views: the view class and the document they show.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// A child window that shows a document inside a frame. Views are created dynamically (their
// run-time class) on the heap and delete themselves when their window is destroyed.
class CView : public CWnd {
public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The frame that holds the view (the nearest ancestor that is a frame), or null.
    CFrameWnd* GetParentFrame() const;

    // Creates the view's window; `context` (a CCreateContext*, may be null) names its document.
    BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                LPVOID context = nullptr) override;

    // Once, after the frame has made all its views. Base: OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // The document changed. Base: repaint.
    virtual void OnUpdate(CView* sender, LPARAM hint, CCmdTarget* hintObject);
    // Paints the view. Base: nothing.
    virtual void OnDraw(CDC* dc);

    // Commands go to the view's map, then to its document's.
    BOOL OnCmdMsg(UINT id, int code, void* extra) override;

    CDocument* m_pDocument = nullptr;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);
    void PostNcDestroy() override;

    // Joins the document of a creation context (done by OnCreate).
    void JoinContext();

    CCreateContext* m_pCreateContext = nullptr; // valid while the window is being created
    bool m_creating = false;

    DECLARE_MESSAGE_MAP()
};
