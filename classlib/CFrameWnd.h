#pragma once
#include <windows.h>

#include <vector>

#include "CView.h"
#include "RuntimeClass.h"

class CDocument;
class CDialogBar;

// Frame styles, taken off the window style before the window is made.
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00002000L
#define FWS_STYLE_MASK (FWS_ADDTOTITLE | FWS_PREFIXTITLE | FWS_SNAPTOBARS)

// A top-level window that holds a client pane (a view or a splitter with id
// AFX_IDW_PANE_FIRST) and dialog bars docked at its edges. Frames are created dynamically
// (their run-time class) on the heap and delete themselves when their window is destroyed;
// the frame that becomes the main window ends the message loop when it goes.
class CFrameWnd : public CWnd {
public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    // Creates the frame with menu `resourceId` (when the resources hold one) and the
    // application's icon; `context` reaches OnCreateClient.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                           CCreateContext* context = nullptr);
    // Adjusts the creation parameters. Base: our window class when none is given.
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    // Makes the client pane. Base: one view of the context's view class.
    virtual BOOL OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context);
    // Creates one view of the context's view class as child `id` of the frame.
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);

    // Sends WM_INITIALUPDATE to all descendants, then shows the frame when asked.
    virtual void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
    // Lays out the dialog bars and the client pane.
    virtual void RecalcLayout();

    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* view) { m_pActiveView = view; }
    CDocument* GetActiveDocument() const { return m_pActiveView ? m_pActiveView->GetDocument() : nullptr; }

    // Dialog bars register themselves here when they are created.
    void AddControlBar(CDialogBar* bar);
    void RemoveControlBar(CDialogBar* bar);

    // Commands go to the active view, then to the frame's own map, then to the application.
    BOOL OnCmdMsg(UINT id, int code, void* extra) override;

    HMENU m_hMenuDefault = nullptr;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnClose();
    void OnDestroy();
    // A popup of the frame's menu is about to open: its items' update handlers run
    // (ON_UPDATE_COMMAND_UI, routed like commands).
    LRESULT OnInitMenuPopupMessage(WPARAM popup, LPARAM lParam);
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    CView* m_pActiveView = nullptr;
    std::vector<CDialogBar*> m_controlBars;
    bool m_creating = false;
};
