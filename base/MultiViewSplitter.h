#pragma once
#include <windows.h>

#include <map>

#include "classlib/CSplitterWnd.h"

// A static splitter that keeps several views per pane and shows one of them at a time. Each
// view gets an id (1, 2, 3, ... in AddView order). The view shown in a pane carries the
// pane's control id; the hidden ones carry 0, so the splitter's layout leaves them alone.
class AW_CMultiViewSplitter : public CSplitterWnd {
public:
    AW_CMultiViewSplitter() = default;
    ~AW_CMultiViewSplitter() override;

    // Creates a view in pane (row, column) and shows it there; the new id, or -1 when the
    // view cannot be made (the pane then shows what it showed before).
    int AddView(int row, int column, const CRuntimeClass* viewClass, CCreateContext* context);
    // Shows view `viewId` in its pane in place of the pane's current view.
    void ShowView(int viewId);
    CWnd* GetView(int viewId) const;
    // The view shown in a pane and its id, or null (the id is then left as it is).
    CWnd* GetCurrentView(int row, int column, int* viewId) const;
    // Hides a pane's current view; its id, or -1 when the pane has none.
    int HideCurrentView(int row, int column);
    void SetCurrentView(int row, int column, int viewId);
    // The packed pane (column << 16 | row) of a view; FALSE for an unknown id.
    BOOL GetViewPane(int viewId, int* pane) const;

private:
    static int PackPane(int row, int column) { return column << 16 | row; }

    std::map<int, int> m_viewPane; // view id -> packed pane
    std::map<int, int> m_paneCurrent; // packed pane -> view id shown there
    std::map<int, CWnd*> m_views; // view id -> view window
    int m_nextViewId = 1;
};
